#pragma once

#include "sys/dag/codes.h"

namespace quillmark::qmkit::sys::dag::attr {
struct desc_t;
}

/// Attribute declarations as the rows of a constant table:
///
///     using namespace sys::dag::decl;
///
///     constexpr row_c attributes[] = {
///         boolean(attr::ibl_use, L"On"),
///         real(attr::ibl_power, L"Power", 10).range(0.01, 10000).unit(L"kcd/m²"),
///         choice(attr::ibl_mode, L"Mode", L"Stochastic sampling|Importance Sampling", 1),
///         link(attr::ibl_color_map, L"Color map", type_t::filetex_link).key(L"ibl_map"),
///     };
///
///     void xibl_c<float>::declare_attributes() { node().add_attrs(attributes); }
namespace quillmark::qmkit::sys::dag::decl {

using dag::type_t;

class row_c {
    // Clang 14 can evaluate this at compile time only if it stands before its callers.
    template <class T>
    constexpr row_c with(T row_c::*member, T value) const {
        row_c row = *this;
        row.*member = value;
        return row;
    }

public:
    constexpr row_c(u32 id, const wchar_t* label, type_t type, double value = 0)
        : id_(id), type_(type), label_(label), value_(value) {}

    /// Without one the key follows from the label.
    constexpr row_c key(const wchar_t* text) const { return with(&row_c::key_, text); }
    constexpr row_c unit(const wchar_t* text) const { return with(&row_c::unit_, text); }
    constexpr row_c range(double min, double max) const { return with(&row_c::min_, min).with(&row_c::max_, max); }
    constexpr row_c step(double size) const { return with(&row_c::step_, size); }
    /// The choices, with "|" between them. One that follows a blank belongs to the text.
    constexpr row_c items(const wchar_t* list) const { return with(&row_c::items_, list); }
    constexpr row_c default_text(const wchar_t* text) const { return with(&row_c::text_, text); }

    constexpr row_c hidden() const { return flagged(plug_flag::hidden); }
    constexpr row_c not_loaded() const { return flagged(plug_flag::not_loaded); }
    constexpr row_c not_saved() const { return flagged(plug_flag::not_saved); }
    constexpr row_c multi() const { return flagged(plug_flag::multi); }
    /// A value that the node's `update` computes and publishes.
    constexpr row_c computed() const { return flagged(plug_flag::output | plug_flag::hidden); }
    constexpr row_c flagged(u32 bits) const { return with(&row_c::flags_, flags_ | bits); }

    constexpr u32 id() const { return id_; }
    constexpr u32 flags() const { return flags_; }
    attr::desc_t describe() const;

private:
    u32 id_;
    u32 flags_ = 0;
    type_t type_;
    const wchar_t* label_;
    const wchar_t* key_ = nullptr;
    const wchar_t* unit_ = L"";
    const wchar_t* items_ = L"";
    const wchar_t* text_ = L"";
    double value_;
    double min_ = 0, max_ = 0, step_ = 1;
};

/// A push button.
constexpr row_c action(u32 id, const wchar_t* label) { return {id, label, type_t::action}; }

constexpr row_c boolean(u32 id, const wchar_t* label, bool value = false) {
    return row_c(id, label, type_t::boolean, value);
}

constexpr row_c integer(u32 id, const wchar_t* label, i32 value = 0) {
    return row_c(id, label, type_t::integer, value);
}

/// A whole number of percent, from 0 to 100 unless given another range.
constexpr row_c percent(u32 id, const wchar_t* label, i32 value = 0) {
    return integer(id, label, value).range(0, 100).unit(L"%");
}

/// An index into `items`, which has "|" between them.
constexpr row_c choice(u32 id, const wchar_t* label, const wchar_t* items, i32 value = 0) {
    return integer(id, label, value).items(items);
}

constexpr row_c real(u32 id, const wchar_t* label, double value = 0) { return {id, label, type_t::real, value}; }

/// Three reals that share their default and their range.
constexpr row_c vector(u32 id, const wchar_t* label, double value = 0) { return {id, label, type_t::vector, value}; }

/// The default is packed as 0x00BBGGRR.
constexpr row_c color(u32 id, const wchar_t* label, u32 value = 0) { return row_c(id, label, type_t::color, value); }

constexpr row_c text(u32 id, const wchar_t* label, const wchar_t* value = L"") {
    return row_c(id, label, type_t::text).default_text(value);
}

/// `type` is `folder` or one of the `..._path` types.
constexpr row_c path(u32 id, const wchar_t* label, type_t type) { return {id, label, type}; }

/// An input for other nodes; `type` is one of the `..._link` types.
constexpr row_c link(u32 id, const wchar_t* label, type_t type) { return {id, label, type}; }

/// The plug by which the node feeds the links of others.
constexpr row_c output(u32 id) { return row_c(id, L"Output", type_t::link).key(L"out").flagged(plug_flag::output); }

}  // namespace quillmark::qmkit::sys::dag::decl
