#pragma once

#include <compare>
#include <concepts>
#include <string_view>

#include "sys/integers.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys {

class format_arg_c;

template <class C>
concept character = std::same_as<C, char> || std::same_as<C, wchar_t>;

/// A NUL-terminated text without inner NULs: Latin-1 in `char`, UTF-16 units in `wchar_t` (however wide that is).
/// Assigning fits the block to the text, appending doubles it. A null pointer counts as the empty text.
template <character C>
class xstring_c : private xvector_c<C> {
    using units_t = xvector_c<C>;

public:
    using view_t = std::basic_string_view<C>;
    static constexpr size_t npos = view_t::npos;

    xstring_c() { units_t::push_back(0); }
    xstring_c(const C* text) : xstring_c() { append(text); }
    explicit xstring_c(view_t text) : xstring_c() { append(text); }

    static xstring_c xstring_c_from_text(view_t text) { return xstring_c(text); }
    static xstring_c xstring_c_from_narrow(std::string_view latin1) requires std::same_as<C, wchar_t>;
    /// Units above 255 become "?".
    static xstring_c xstring_c_from_wide(std::wstring_view text) requires std::same_as<C, char>;
    /// Each unit is encoded by itself, so a surrogate pair becomes two three-byte forms.
    static xstring_c xstring_c_utf8(std::wstring_view text) requires std::same_as<C, char>;
    /// See `format`.
    static xstring_c xstring_c_format(view_t pattern, std::span<const format_arg_c> args);

    /// The units held, the terminator included.
    using units_t::capacity;
    using units_t::count;

    // A string that was moved from has no block and reads as empty.
    size_t length() const { return count() ? count() - 1 : 0; }
    const C* c_str() const { return count() ? units_t::data() : &terminator; }
    bool empty() const { return length() == 0; }
    view_t view() const { return {c_str(), length()}; }
    operator view_t() const { return view(); }

    const C* begin() const { return c_str(); }
    const C* end() const { return c_str() + length(); }
    C operator[](size_t index) const { return assert(index <= length()), c_str()[index]; }

    xstring_c& assign(view_t text) { return assign_n(text, text.size()); }
    xstring_c& assign(const C* text) { return assign(view_of(text)); }
    /// Takes at most `n` units of the text, in a block for exactly `n`.
    xstring_c& assign_n(view_t text, size_t n);
    /// Decodes UTF-8. At a bad sequence it answers false and keeps what came before.
    bool assign_utf8(std::string_view bytes) requires std::same_as<C, wchar_t>;

    xstring_c& append(view_t text) { return append_n(text, text.size()); }
    xstring_c& append(const C* text) { return append(view_of(text)); }
    /// Appends at most `n` units of the text, making room for `n`.
    xstring_c& append_n(view_t text, size_t n);
    xstring_c& append_narrow(std::string_view latin1) requires std::same_as<C, wchar_t>;

    xstring_c& operator=(view_t text) { return assign(text); }
    xstring_c& operator=(const C* text) { return assign(text); }
    xstring_c& operator+=(view_t text) { return append(text); }
    xstring_c& operator+=(C unit);

    void clear() { truncate(0); }
    /// Keeps the first `length` units, and the block.
    void truncate(size_t length);
    /// Drops the trailing units that are in `set`.
    xstring_c& trim_right(view_t set);
    /// Replaces the occurrences of `what` from left to right; replaced text is not searched again.
    xstring_c& replace(view_t what, view_t with = {});

    /// The index of the first unit from `start` on that is in `set`, or `npos`.
    size_t find_first_of(view_t set, size_t start = 0) const { return view().find_first_of(set, start); }

    /// Becomes the first token of `source` from `position` on, and returns where the next one starts (the source's
    /// length after the last). When no token is left it becomes empty and returns -1. Null separators are white space.
    i64 next_token(view_t source, size_t position, const C* separators = nullptr);

    friend bool operator==(const xstring_c& a, const xstring_c& b) { return a.view() == b.view(); }
    friend bool operator==(const xstring_c& a, view_t b) { return a.view() == b; }
    friend bool operator==(const xstring_c& a, const C* b) { return a.view() == view_of(b); }
    friend auto operator<=>(const xstring_c& a, const xstring_c& b) { return a.view() <=> b.view(); }
    friend xstring_c operator+(xstring_c a, view_t b) { return std::move(a.append(b)); }

private:
    static constexpr C terminator = 0;
    static view_t view_of(const C* text) { return text ? text : view_t(); }
};

using string_c = xstring_c<char>;
using wstring_c = xstring_c<wchar_t>;

extern template class xstring_c<char>;
extern template class xstring_c<wchar_t>;

inline wstring_c widen(std::string_view latin1) { return wstring_c::xstring_c_from_narrow(latin1); }
inline string_c narrow(std::wstring_view text) { return string_c::xstring_c_from_wide(text); }
inline string_c to_utf8(std::wstring_view text) { return string_c::xstring_c_utf8(text); }

/// The value of a character, never negative.
template <character C>
constexpr u32 char_code(C c) {
    return static_cast<std::make_unsigned_t<C>>(c);
}

/// The Latin-1 code of a character, or that of "?".
template <character C>
constexpr int narrow_char(C c) {
    return char_code(c) < 256 ? static_cast<int>(char_code(c)) : '?';
}

/// The longest UTF-8 sequence; the old five- and six-byte forms count.
inline constexpr size_t utf8_max_bytes = 6;

/// Reads the first character of `bytes` (as Latin-1 unless `utf8`) and returns the bytes it took, 0 on failure.
/// Continuation bytes are not checked and overlong forms pass.
size_t utf8_decode_char(u32& code, std::string_view bytes, bool utf8 = true);

/// Writes one character (its low byte unless `utf8`) and returns the bytes written, 0 for a code of 2^31 or more.
size_t utf8_encode_char(std::span<char, utf8_max_bytes> out, u32 code, bool utf8 = true);

/// Appends a code point as one unit or as a surrogate pair. 0 adds nothing; a code beyond Unicode adds U+FFFD.
void append_code_point(wstring_c& text, u32 code);

}  // namespace quillmark::qmkit::sys
