#pragma once

#include <array>
#include <string_view>
#include <type_traits>
#include <variant>

#include "sys/text/string.h"

namespace quillmark::qmkit::sys {

/// One argument of `format`: a number, a pointer or a text of either width.
class format_arg_c {
public:
    using value_t = std::variant<i64, double, std::string_view, std::wstring_view>;

    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T> format_arg_c(T number) : value(static_cast<i64>(number)) {}
    format_arg_c(double number) : value(number) {}
    format_arg_c(const void* pointer) : value(reinterpret_cast<std::intptr_t>(pointer)) {}
    format_arg_c(const char* text) : value(std::string_view(text ? text : "")) {}
    format_arg_c(const wchar_t* text) : value(std::wstring_view(text ? text : L"")) {}
    format_arg_c(std::string_view text) : value(text) {}
    format_arg_c(std::wstring_view text) : value(text) {}

    value_t value;
};

/// printf-style formatting that no pattern or argument can overrun, the same in every locale. It differs from printf:
/// - "%s" takes a text of either width and ignores flags, width and precision;
/// - integers count with their low 32 bits, and length modifiers mean nothing;
/// - a conversion that is unfinished, is "%n", holds "*" or lacks a fitting argument appears as it was written.
template <class... Args>
string_c format(std::string_view pattern, const Args&... args) {
    return string_c::xstring_c_format(pattern, std::array<format_arg_c, sizeof...(args)>{format_arg_c(args)...});
}

template <class... Args>
wstring_c format(std::wstring_view pattern, const Args&... args) {
    return wstring_c::xstring_c_format(pattern, std::array<format_arg_c, sizeof...(args)>{format_arg_c(args)...});
}

/// Decimal with "." between groups of three digits, right-aligned in `width`. Values are capped at 10^18.
string_c format_grouped(u64 value, size_t width = 0);

// These read the number that starts a text, after any white space, from at most 64 characters and in no locale.
// A text without one gives 0.

/// Saturates at the limits of 32 bits.
i32 xatoi(std::string_view text);
i32 xatoi(std::wstring_view text);

float xatof(std::string_view text);
float xatof(std::wstring_view text);

}  // namespace quillmark::qmkit::sys
