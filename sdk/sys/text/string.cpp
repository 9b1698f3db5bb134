#include "sys/text/string.h"

#include <bit>

namespace quillmark::qmkit::sys {
namespace {

template <class C>
std::basic_string_view<C> up_to_nul(std::basic_string_view<C> text) {
    return text.substr(0, text.find(C{}));
}

}  // namespace

// Clang 14 instantiates even the members whose constraint fails; `if constexpr` keeps them well-formed there.

template <character C>
xstring_c<C> xstring_c<C>::xstring_c_from_narrow(std::string_view latin1) requires std::same_as<C, wchar_t> {
    xstring_c result;
    if constexpr (std::same_as<C, wchar_t>) result.append_narrow(latin1);
    return result;
}

template <character C>
xstring_c<C> xstring_c<C>::xstring_c_from_wide(std::wstring_view text) requires std::same_as<C, char> {
    xstring_c result;
    for (const wchar_t unit : up_to_nul(text)) result += static_cast<char>(narrow_char(unit));
    return result;
}

template <character C>
xstring_c<C> xstring_c<C>::xstring_c_utf8(std::wstring_view text) requires std::same_as<C, char> {
    xstring_c result;
    char bytes[utf8_max_bytes];
    if constexpr (std::same_as<C, char>)
        for (const wchar_t unit : up_to_nul(text)) result += view_t(bytes, utf8_encode_char(bytes, char_code(unit)));
    return result;
}

template <character C>
xstring_c<C>& xstring_c<C>::assign_n(view_t text, size_t n) {
    // A new block, because the text may lie in the present one.
    units_t units;
    units.set_capacity(n + 1);
    units.append(up_to_nul(text.substr(0, n)));
    units.push_back(0);
    units_t::swap(units);
    return *this;
}

template <character C>
bool xstring_c<C>::assign_utf8(std::string_view bytes) requires std::same_as<C, wchar_t> {
    clear();
    while (!bytes.empty()) {
        u32 code;
        const size_t used = utf8_decode_char(code, bytes);
        if (used == 0) return false;
        if constexpr (std::same_as<C, wchar_t>) append_code_point(*this, code);
        bytes.remove_prefix(used);
    }
    return true;
}

template <character C>
xstring_c<C>& xstring_c<C>::append_n(view_t text, size_t n) {
    text = up_to_nul(text.substr(0, n));
    const bool own = std::less_equal<>()(begin(), text.data()) && std::less<>()(text.data(), end());
    const std::ptrdiff_t offset = own ? text.data() - begin() : 0;

    units_t::reserve(length() + n + 1);
    if (own) text = {begin() + offset, text.size()};
    units_t::resize(length());
    units_t::append(text);
    units_t::push_back(0);
    return *this;
}

template <character C>
xstring_c<C>& xstring_c<C>::append_narrow(std::string_view latin1) requires std::same_as<C, wchar_t> {
    for (const char byte : up_to_nul(latin1)) *this += static_cast<wchar_t>(char_code(byte));
    return *this;
}

template <character C>
xstring_c<C>& xstring_c<C>::operator+=(C unit) {
    if (unit == 0) return *this;
    const size_t index = length();
    units_t::resize(index + 2);
    units_t::data()[index] = unit;
    return *this;
}

template <character C>
void xstring_c<C>::truncate(size_t length) {
    units_t::resize(std::min(length, this->length()));
    units_t::push_back(0);
}

template <character C>
xstring_c<C>& xstring_c<C>::trim_right(view_t set) {
    const size_t last = view().find_last_not_of(set);
    truncate(last == npos ? 0 : last + 1);
    return *this;
}

template <character C>
xstring_c<C>& xstring_c<C>::replace(view_t what, view_t with) {
    if (what.empty()) return *this;
    xstring_c result;
    result.set_capacity(std::max<size_t>(capacity(), 1));
    view_t rest = view();
    for (size_t found; (found = rest.find(what)) != npos; rest.remove_prefix(found + what.size())) {
        result.append(rest.substr(0, found)).append(with);
    }
    return *this = std::move(result.append(rest));
}

template <character C>
i64 xstring_c<C>::next_token(view_t source, size_t position, const C* separators) {
    static constexpr C white_space[] = {' ', '\t', '\r', '\n', 0};
    if (!separators) separators = white_space;
    // The terminator belongs to the set: a NUL in the source separates too.
    const view_t set(separators, view_t(separators).size() + 1);

    const size_t start = source.find_first_not_of(set, position);
    if (start == npos) {
        clear();
        return -1;
    }
    const size_t stop = std::min(source.find_first_of(set, start), source.size());
    const size_t next = std::min(source.find_first_not_of(set, stop), source.size());
    assign(source.substr(start, stop - start));
    return static_cast<i64>(next);
}

template class xstring_c<char>;
template class xstring_c<wchar_t>;

size_t utf8_decode_char(u32& code, std::string_view bytes, bool utf8) {
    code = 0;
    if (bytes.empty()) return 0;
    const auto lead = static_cast<u8>(bytes[0]);
    if (!utf8 || lead < 0x80) {
        code = lead;
        return 1;
    }
    const auto size = static_cast<size_t>(std::countl_one(lead));
    if (size < 2 || size > utf8_max_bytes || size > bytes.size()) return 0;
    code = lead & (0x7Fu >> size);
    for (const char byte : bytes.substr(1, size - 1)) code = (code << 6) + (char_code(byte) - 0x80);
    return size;
}

size_t utf8_encode_char(std::span<char, utf8_max_bytes> out, u32 code, bool utf8) {
    if (!utf8 || code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    // A sequence of n bytes carries 5n + 1 bits.
    const size_t size = (static_cast<size_t>(std::bit_width(code)) + 3) / 5;
    if (size > utf8_max_bytes) return 0;
    for (size_t i = size - 1; i > 0; --i, code >>= 6) out[i] = static_cast<char>(0x80 | (code & 0x3F));
    out[0] = static_cast<char>(0xFF00u >> size | code);
    return size;
}

void append_code_point(wstring_c& text, u32 code) {
    if (code > 0x10FFFF) code = 0xFFFD;
    if (code > 0xFFFF) {
        text += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
        code = 0xDC00 + (code & 0x3FF);
    }
    text += static_cast<wchar_t>(code);
}

}  // namespace quillmark::qmkit::sys
