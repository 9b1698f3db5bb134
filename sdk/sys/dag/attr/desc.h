#pragma once

#include <string_view>

#include "sys/dag/codes.h"
#include "sys/text/string.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys::dag::attr {

/// The declaration of one attribute. Node classes write theirs as the table rows of "sys/dag/decl.h".
struct desc_t {
    wstring_c label = L"Attr";
    wstring_c key = L"attr";  ///< The short caption beside a connector.
    wstring_c unit;
    kind_t kind = kind_t::none;
    type_t type = type_t::action;
    xvector_c<u32> classes;  ///< What a link accepts.
    i64 def_i = 0, min_i = 0, max_i = 0, step_i = 1;
    xvector_c<wstring_c> items;  ///< The choices of an integer.
    double def_r = 0, min_r = 0, max_r = 0, step_r = 1;
    wstring_c def_text;

    void reset() { *this = {}; }

    /// Starts afresh. The key is the label in lower case with "_" for blanks.
    void define(std::wstring_view new_label, type_t new_type);
    void define_with_key(std::wstring_view new_label, std::wstring_view new_key, type_t new_type);

    void set_unit(std::wstring_view text) { unit = text; }
    void set_default_text(std::wstring_view text) { def_text = text; }
    void add_item(std::wstring_view text) { items.push_back(wstring_c(text)); }

    // Each of these sets both the integer and the real form.
    void set_default_int(i32 value) { set_default_real(value); }
    void set_default_uint(u32 value) { set_default_real(value); }
    void set_default_real(double value) { def_i = saturate_cast<i64>(def_r = value); }
    void set_min_int(i32 value) { set_min_real(value); }
    void set_min_real(double value) { min_i = saturate_cast<i64>(min_r = value); }
    void set_max_int(i32 value) { set_max_real(value); }
    void set_max_real(double value) { max_i = saturate_cast<i64>(max_r = value); }
    void set_step_int(i32 value) { set_step_real(value); }
    void set_step_real(double value) { step_i = saturate_cast<i64>(step_r = value); }
};

}  // namespace quillmark::qmkit::sys::dag::attr
