#include "sys/dag/attr/data.h"

#include <cmath>

#include "sys/dag/attr/desc.h"
#include "sys/text/format.h"
#include "sys/text/vec_text.h"

namespace quillmark::qmkit::sys::dag::attr {
namespace {

/// Unlike std::clamp this turns NaN into the maximum, and takes an empty range for none.
template <class T>
T limited(T value, T min, T max) {
    if (!(min < max)) return value;
    return value < max ? std::max(min, value) : max;
}

/// Stores a value, lets its owner clamp it, and answers whether the result differs from what was there.
template <class T>
bool store(data_c& owner, T& stored, T value) {
    const T before = std::exchange(stored, value);
    owner.clamp();
    return stored != before;
}

wstring_c integer_text(i32 value) { return format(L"%d", value); }

/// Three decimals, halves rounded away from zero. A negative value keeps its sign even as "-0.000".
wstring_c real_text(float value) {
    if (!(std::abs(value) < 0x1p31f)) return format(L"%.3f", value);
    const auto thousandths = static_cast<i64>(std::floor(std::abs(double{value}) * 1000 + 0.5));
    return format(L"%s%d.%03d", value < 0 ? "-" : "", thousandths / 1000, thousandths % 1000);
}

wstring_c vector_text(vec3_t v) { return real_text(v.x) + L"," + real_text(v.y) + L"," + real_text(v.z); }

vec3_t unpack_color(i64 packed) {
    const auto component = [packed](int shift) { return static_cast<float>((packed >> shift & 0xFF) / 255.0); };
    return {component(0), component(8), component(16)};
}

}  // namespace

owned<data_c> make_value(const desc_t& desc) {
    switch (desc.kind) {
    case kind_t::boolean: return make_owned<TYPE_BOOL_c>(desc);
    case kind_t::integer: return make_owned<TYPE_INT32_c>(desc);
    case kind_t::real: return make_owned<TYPE_REAL32_c>(desc);
    case kind_t::text:
    case kind_t::path: return make_owned<TYPE_TSTRING_c>(desc);
    case kind_t::color: return make_owned<TYPE_RGB32_c>(desc);
    case kind_t::vector:
        return make_owned<TYPE_REAL32_3_c>(vec3_t::all(static_cast<float>(desc.def_r)), static_cast<float>(desc.min_r),
                                           static_cast<float>(desc.max_r));
    default: return nullptr;
    }
}

TYPE_BOOL_c::TYPE_BOOL_c(const desc_t& desc) : value_(desc.def_i != 0), default_(value_) {}

bool TYPE_BOOL_c::set_text(std::wstring_view text) { return set_int(xatoi(text)); }
wstring_c TYPE_BOOL_c::get_text() const { return integer_text(value_); }
wstring_c TYPE_BOOL_c::default_text() const { return integer_text(default_); }

TYPE_INT32_c::TYPE_INT32_c(const desc_t& desc) {
    const bool is_choice = !desc.items.empty();
    limits_.min = is_choice ? 0 : saturate_cast<i32>(desc.min_i);
    limits_.max = is_choice ? saturate_cast<i32>(desc.items.count() - 1) : saturate_cast<i32>(desc.max_i);
    limits_.step = saturate_cast<i32>(desc.step_i);
    value_ = limits_.initial = limited(saturate_cast<i32>(desc.def_i), limits_.min, limits_.max);
}

void TYPE_INT32_c::clamp() { value_ = limited(value_, limits_.min, limits_.max); }
bool TYPE_INT32_c::set_int(i32 value) { return store(*this, value_, value); }
bool TYPE_INT32_c::set_text(std::wstring_view text) { return set_int(xatoi(text)); }
wstring_c TYPE_INT32_c::get_text() const { return integer_text(value_); }
wstring_c TYPE_INT32_c::default_text() const { return integer_text(limits_.initial); }

TYPE_REAL32_c::TYPE_REAL32_c(const desc_t& desc) {
    limits_.min = static_cast<float>(desc.min_r);
    limits_.max = static_cast<float>(desc.max_r);
    limits_.step = static_cast<float>(desc.step_r);
    value_ = limits_.initial = limited(static_cast<float>(desc.def_r), limits_.min, limits_.max);
}

void TYPE_REAL32_c::clamp() { value_ = limited(value_, limits_.min, limits_.max); }
bool TYPE_REAL32_c::set_real(float value) { return store(*this, value_, value); }
bool TYPE_REAL32_c::set_text(std::wstring_view text) { return set_real(xatof(text)); }
wstring_c TYPE_REAL32_c::get_text() const { return real_text(value_); }
wstring_c TYPE_REAL32_c::default_text() const { return real_text(limits_.initial); }

TYPE_TSTRING_c::TYPE_TSTRING_c(const desc_t& desc) : value_(desc.def_text), default_(desc.def_text) {}

bool TYPE_TSTRING_c::set_int(i32 value) { return set_text(integer_text(value)); }
bool TYPE_TSTRING_c::set_real(float value) { return set_text(real_text(value)); }
bool TYPE_TSTRING_c::set_text(std::wstring_view text) { return store(*this, value_, wstring_c(text)); }
i32 TYPE_TSTRING_c::get_int() const { return xatoi(value_); }
float TYPE_TSTRING_c::get_real() const { return xatof(value_); }

TYPE_REAL32_3_c::TYPE_REAL32_3_c(vec3_t value, float min, float max) : value_(value), min_(min), max_(max) {
    TYPE_REAL32_3_c::clamp();
    default_ = value_;
}

void TYPE_REAL32_3_c::clamp() {
    for (size_t axis = 0; axis < 3; ++axis) value_[axis] = limited(value_[axis], min_, max_);
}

bool TYPE_REAL32_3_c::set_text(std::wstring_view text) { return set_vec3(parse_vector(narrow(text))); }
bool TYPE_REAL32_3_c::set_vec3(vec3_t value) { return store(*this, value_, value); }
wstring_c TYPE_REAL32_3_c::get_text() const { return vector_text(value_); }
wstring_c TYPE_REAL32_3_c::default_text() const { return vector_text(default_); }

TYPE_RGB32_c::TYPE_RGB32_c(const desc_t& desc) : xclass_c(unpack_color(desc.def_i), 0, 1) {}

bool TYPE_RGB32_c::set_int(i32 packed) { return set_vec3(unpack_color(packed)); }

i32 TYPE_RGB32_c::get_int() const {
    const auto byte = [](float component) { return saturate_cast<u8>(component * 255 + 0.5); };
    const vec3_t color = get_vec3();
    return byte(color.x) | byte(color.y) << 8 | byte(color.z) << 16;
}

}  // namespace quillmark::qmkit::sys::dag::attr
