#include "sys/dag/plug_ref.h"

#include "sys/dag/node.h"
#include "sys/dag/node_ref.h"

namespace quillmark::qmkit::sys::dag {
namespace {

using attr::data_c;

data_c* value_of(const plug_c* plug) { return plug ? plug->entry().value.get() : nullptr; }

template <class T>
T get_value(const plug_c* plug, T (data_c::*getter)() const) {
    const data_c* const value = value_of(plug);
    return value ? (value->*getter)() : T{};
}

template <class... Args>
bool change_value(const plug_c* plug, bool (data_c::*setter)(Args...), Args... args) {
    data_c* const value = value_of(plug);
    if (!value || !(value->*setter)(args...)) return false;
    if (!plug->is_output()) plug->owner().invalidate();
    return true;
}

attr::xlimits_t<i32> int_limits(const plug_c* plug) {
    const auto* const value = object_cast<attr::TYPE_INT32_c>(value_of(plug));
    return value ? value->limits() : attr::xlimits_t<i32>();
}

attr::xlimits_t<float> real_limits(const plug_c* plug) {
    const auto* const value = object_cast<attr::TYPE_REAL32_c>(value_of(plug));
    return value ? value->limits() : attr::xlimits_t<float>();
}

}  // namespace

plug_ref_c::plug_ref_c(object_c object, status_t* status) : plug_(object.as<plug_c>()) {
    report(status, plug_ ? status_t::ok : status_t::wrong_object);
}

plug_ref_c::operator object_c() const { return plug_; }

node_ref_c plug_ref_c::owner() const { return plug_ ? &plug_->owner() : nullptr; }
u32 plug_ref_c::id() const { return plug_ ? plug_->entry().id : 0; }
kind_t plug_ref_c::kind() const { return plug_ ? plug_->entry().kind : kind_t::none; }
type_t plug_ref_c::type() const { return plug_ ? plug_->entry().type : type_t::action; }
const wchar_t* plug_ref_c::label() const { return plug_ ? plug_->entry().label.c_str() : L""; }
const wchar_t* plug_ref_c::key() const { return plug_ ? plug_->entry().key.c_str() : L""; }
const wchar_t* plug_ref_c::unit() const { return plug_ ? plug_->entry().unit.c_str() : L""; }
u32 plug_ref_c::flags() const { return plug_ ? plug_->entry().flags : 0; }

std::span<const u32> plug_ref_c::classes() const {
    if (!plug_) return {};
    return plug_->entry().classes;
}

std::span<const wstring_c> plug_ref_c::items() const {
    if (!plug_) return {};
    return plug_->entry().items;
}

category_t plug_ref_c::link_category() const {
    switch (type()) {
    case type_t::filetex_link: return category_t::file_texture;
    case type_t::fresnel_link:
    case type_t::photometric_link: return category_t::data_map;
    case type_t::material_link: return category_t::material;
    case type_t::object_link: return category_t::object;
    case type_t::mesh_link: return category_t::mesh;
    default: return category_t::map;
    }
}

xvector_c<plug_ref_c> plug_ref_c::get_connections() const {
    xvector_c<plug_ref_c> peers;
    for (size_t i = 0; i < connection_count(); ++i) peers.push_back(connection_at(i));
    return peers;
}

size_t plug_ref_c::connection_count() const { return plug_ ? plug_->links().size() : 0; }

plug_ref_c plug_ref_c::connection_at(size_t index) const {
    return index < connection_count() ? plug_->links()[index].peer : nullptr;
}

bool plug_ref_c::is_connected(plug_ref_c peer) const { return plug_ && peer && plug_->is_connected(*peer.plug_); }

status_t plug_ref_c::disconnect(plug_ref_c input) const {
    return plug_ && input ? plug_->disconnect(*input.plug_) : status_t::wrong_object;
}

bool plug_ref_c::reset() const { return change_value(plug_, &data_c::reset); }
bool plug_ref_c::step(i32 count) const { return count != 0 && change_value(plug_, &data_c::step, count); }
bool plug_ref_c::set_bool(bool value) const { return change_value(plug_, &data_c::set_bool, value); }
bool plug_ref_c::set_int(i32 value) const { return change_value(plug_, &data_c::set_int, value); }
bool plug_ref_c::set_real(float value) const { return change_value(plug_, &data_c::set_real, value); }
bool plug_ref_c::set_text(std::wstring_view text) const { return change_value(plug_, &data_c::set_text, text); }
bool plug_ref_c::set_vec3(vec3_t value) const { return change_value(plug_, &data_c::set_vec3, value); }

bool plug_ref_c::get_bool() const { return get_value(plug_, &data_c::get_bool); }
i32 plug_ref_c::get_int() const { return get_value(plug_, &data_c::get_int); }
float plug_ref_c::get_real() const { return get_value(plug_, &data_c::get_real); }
wstring_c plug_ref_c::get_text() const { return get_value(plug_, &data_c::get_text); }
vec3_t plug_ref_c::get_vec3() const { return get_value(plug_, &data_c::get_vec3); }
bool plug_ref_c::is_default() const { return get_text() == get_value(plug_, &data_c::default_text); }

bool plug_ref_c::default_bool() const {
    const auto* const value = object_cast<attr::TYPE_BOOL_c>(value_of(plug_));
    return value && value->default_value();
}

i32 plug_ref_c::default_int() const { return int_limits(plug_).initial; }
i32 plug_ref_c::min_int() const { return int_limits(plug_).min; }
i32 plug_ref_c::max_int() const { return int_limits(plug_).max; }
i32 plug_ref_c::step_int() const { return int_limits(plug_).step; }
float plug_ref_c::default_real() const { return real_limits(plug_).initial; }
float plug_ref_c::min_real() const { return real_limits(plug_).min; }
float plug_ref_c::max_real() const { return real_limits(plug_).max; }
float plug_ref_c::step_real() const { return real_limits(plug_).step; }

}  // namespace quillmark::qmkit::sys::dag
