#include <algorithm>
#include <array>
#include <string>

#include "sys/io/vfile.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr u8 padding = 0x40;  // its six value bits are zero
constexpr u8 foreign = 0xFF;

constexpr auto digit_values = [] {
    std::array<u8, 256> values{};
    values.fill(foreign);
    for (u8 value = 0; const char digit : alphabet) values[static_cast<u8>(digit)] = value++;
    values['='] = padding;
    return values;
}();

template <class C>
size_t decode(std::span<u8> out, std::basic_string_view<C> text) {
    size_t position = 0;
    const auto next_digit = [&] {
        while (position < text.size()) {
            const u8 value = digit_values[static_cast<u8>(text[position++])];
            if (value != foreign) return value;
        }
        return padding;
    };

    size_t written = 0;
    while (written < out.size() && position < text.size()) {
        const std::array<u8, 4> digits{next_digit(), next_digit(), next_digit(), next_digit()};
        u32 bits = 0;
        for (const u8 digit : digits) bits = bits << 6 | (digit & 63u);
        for (size_t i = 1; i < 4 && digits[i] != padding && written < out.size(); ++i)
            out[written++] = static_cast<u8>(bits >> (24 - 8 * i));
    }
    return written;
}

}  // namespace

string_c vfile_c::base64_encode(std::span<const u8> bytes, size_t line_length, std::string_view prefix) {
    std::string text;
    size_t column = 0;
    for (size_t at = 0; at < bytes.size(); at += 3) {
        if (column == 0) text.append(at == 0 ? "" : "\n").append(prefix);

        const size_t count = std::min<size_t>(3, bytes.size() - at);
        u32 bits = 0;
        for (size_t i = 0; i < 3; ++i) bits = bits << 8 | (i < count ? bytes[at + i] : 0u);
        for (size_t i = 0; i < 4; ++i) text += i <= count ? alphabet[bits >> (18 - 6 * i) & 63] : '=';

        column += 4;
        if (line_length != 0 && column >= line_length) column = 0;
    }
    return string_c(text);
}

size_t vfile_c::base64_decode(std::span<u8> out, std::string_view text) { return decode(out, text); }

size_t vfile_c::base64_decode(std::span<u8> out, std::wstring_view text) { return decode(out, text); }

}  // namespace quillmark::qmkit::sys
