#pragma once

#include <algorithm>
#include <string_view>

#include "sys/text/string.h"

namespace quillmark::qmkit::sys {

// Character classes and case folding know ASCII only, whatever the host's locale.

constexpr bool is_digit(character auto c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(character auto c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool is_space(character auto c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <character C>
constexpr C to_lower(C c) {
    return c >= 'A' && c <= 'Z' ? static_cast<C>(c - 'A' + 'a') : c;
}

/// Orders the first `n` characters: -1, 0 or 1, or without case the difference of the first unequal pair.
template <character C>
constexpr int xstrncmp(const C* a, const C* b, size_t n, bool case_sensitive) {
    for (size_t i = 0; i < n && (a[i] || b[i]); ++i) {
        const auto x = static_cast<int>(char_code(case_sensitive ? a[i] : to_lower(a[i])));
        const auto y = static_cast<int>(char_code(case_sensitive ? b[i] : to_lower(b[i])));
        if (x != y) return case_sensitive ? std::clamp(x - y, -1, 1) : x - y;
    }
    return 0;
}

template <character C>
constexpr int xstrcmp(const C* a, const C* b, bool case_sensitive) {
    return xstrncmp(a, b, ~size_t{0}, case_sensitive);
}

constexpr bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && xstrncmp(a.data(), b.data(), a.size(), false) == 0;
}

constexpr bool equals_ignoring_case(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && xstrncmp(a.data(), b.data(), a.size(), false) == 0;
}

/// Fills a buffer of `size` characters with as much of `source` as fits beside the terminator; false when there is no
/// buffer. A null source is empty. Wide units keep their low byte in a narrow buffer.
template <character To, character From>
constexpr bool copy_string(To* destination, const From* source, size_t size) {
    if (!destination || size == 0) return false;
    size_t i = 0;
    for (; source && source[i] && i + 1 < size; ++i) destination[i] = static_cast<To>(char_code(source[i]));
    destination[i] = 0;
    return true;
}

inline constexpr auto copy_string_a = copy_string<char, char>;
inline constexpr auto copy_string_w = copy_string<wchar_t, wchar_t>;
inline constexpr auto copy_string_w_to_a = copy_string<char, wchar_t>;
inline constexpr auto copy_string_a_to_w = copy_string<wchar_t, char>;

}  // namespace quillmark::qmkit::sys
