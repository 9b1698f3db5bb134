#include "sys/text/format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "sys/text/text.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr std::string_view conversion_characters = "cdieEfgGosuxXpn%";
constexpr size_t longest_number = 64;

/// Widths and precisions are capped, so that a pattern cannot ask for gigabytes.
constexpr int largest_field = 4096;

/// What stands between "%" and the conversion character.
struct field_t {
    std::string_view flags;
    int width = 0;
    std::optional<int> precision;

    bool has(char flag) const { return flags.find(flag) != flags.npos; }
};

int take_count(std::string_view& text) {
    int count = 0;
    for (; !text.empty() && is_digit(text[0]); text.remove_prefix(1)) {
        count = std::min(count * 10 + (text[0] - '0'), largest_field);
    }
    return count;
}

std::optional<field_t> parse_field(std::string_view text) {
    field_t field;
    field.flags = text.substr(0, text.find_first_not_of("-+ #0"));
    text.remove_prefix(field.flags.size());
    field.width = take_count(text);
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        field.precision = take_count(text);
    }
    const bool only_length_modifier = text.find_first_not_of("hlLjztI3264") == text.npos;
    return only_length_modifier ? std::optional(field) : std::nullopt;
}

std::string_view sign_of(bool negative, const field_t& field) {
    return negative ? "-" : field.has('+') ? "+" : field.has(' ') ? " " : "";
}

std::string justify(std::string_view prefix, std::string body, const field_t& field, bool may_pad_with_zeros) {
    const auto missing = static_cast<size_t>(std::max<i64>(field.width - std::ssize(prefix) - std::ssize(body), 0));
    if (field.has('-')) return body.insert(0, prefix).append(missing, ' ');
    if (field.has('0') && may_pad_with_zeros) return body.insert(0, missing, '0').insert(0, prefix);
    return body.insert(0, prefix).insert(0, missing, ' ');
}

std::string digits_of(u64 value, int base, int least) {
    char buffer[24];
    std::string digits(buffer, value ? std::to_chars(buffer, std::end(buffer), value, base).ptr : buffer);
    return digits.insert(0, static_cast<size_t>(std::max<i64>(least - std::ssize(digits), 0)), '0');
}

std::string integer_text(i64 argument, char conversion, const field_t& field) {
    const bool is_signed = conversion == 'd' || conversion == 'i';
    const i64 value = is_signed ? i64{static_cast<i32>(argument)} : i64{static_cast<u32>(argument)};
    const int base = conversion == 'x' ? 16 : conversion == 'o' ? 8 : 10;
    std::string digits = digits_of(static_cast<u64>(std::abs(value)), base, field.precision.value_or(1));

    std::string_view prefix = is_signed ? sign_of(value < 0, field) : "";
    if (field.has('#') && base == 16 && value != 0) prefix = "0x";
    if (field.has('#') && base == 8 && !digits.starts_with('0')) prefix = "0";
    return justify(prefix, std::move(digits), field, !field.precision);
}

std::string real_text(double value, char conversion, const field_t& field) {
    using enum std::chars_format;
    const int precision = field.precision.value_or(6);
    const auto style = conversion == 'f' ? fixed : conversion == 'e' ? scientific : general;

    std::string digits(static_cast<size_t>(std::numeric_limits<double>::max_exponent10 + precision + 8), 0);
    const char* end =
        std::to_chars(digits.data(), digits.data() + digits.size(), std::abs(value), style, precision).ptr;
    digits.resize(static_cast<size_t>(end - digits.data()));
    return justify(sign_of(std::signbit(value), field), std::move(digits), field, std::isfinite(value));
}

std::optional<std::string> number_text(const format_arg_c& argument, char conversion, const field_t& field) {
    const i64* integer = std::get_if<i64>(&argument.value);
    const double* real = std::get_if<double>(&argument.value);
    if (!integer && !real) return std::nullopt;
    const i64 whole = integer ? *integer : saturate_cast<i32>(*real);

    const char lower = to_lower(conversion);
    std::string text;
    switch (lower) {
    case 'c': text = justify("", std::string(1, static_cast<char>(whole)), field, false); break;
    case 'p': text = justify("", digits_of(static_cast<u64>(whole), 16, 16), field, false); break;
    case 'e':
    case 'f':
    case 'g': text = real_text(real ? *real : static_cast<double>(whole), lower, field); break;
    default: text = integer_text(whole, lower, field); break;
    }
    if (conversion != lower) {
        for (char& c : text) c = is_letter(c) ? static_cast<char>(to_lower(c) - 'a' + 'A') : c;
    }
    return text;
}

void append_text(string_c& out, std::string_view text) { out += text; }
void append_text(string_c& out, std::wstring_view text) { out += narrow(text); }
void append_text(wstring_c& out, std::string_view text) { out.append_narrow(text); }
void append_text(wstring_c& out, std::wstring_view text) { out += text; }

/// Appends one conversion, given without its "%", and takes its argument off `args`. False when it cannot be made.
template <class C>
bool append_conversion(xstring_c<C>& out, std::string_view written, std::span<const format_arg_c>& args) {
    const char conversion = written.back();
    if (conversion == '%') return out += C{'%'}, true;

    const auto field = parse_field(written.substr(0, written.size() - 1));
    if (!field || conversion == 'n' || args.empty()) return false;
    const format_arg_c& argument = args.front();
    args = args.subspan(1);

    if (conversion != 's') {
        const auto text = number_text(argument, conversion, *field);
        if (text) append_text(out, *text);
        return text.has_value();
    }
    const auto* narrow_text = std::get_if<std::string_view>(&argument.value);
    const auto* wide_text = std::get_if<std::wstring_view>(&argument.value);
    if (narrow_text) append_text(out, *narrow_text);
    if (wide_text) append_text(out, *wide_text);
    return narrow_text || wide_text;
}

/// What `std::from_chars` should see of a text: it takes neither white space nor "+".
std::string_view number_start(std::string_view text) {
    text = text.substr(0, longest_number);
    while (!text.empty() && is_space(text[0])) text.remove_prefix(1);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return text;
}

}  // namespace

template <character C>
xstring_c<C> xstring_c<C>::xstring_c_format(view_t pattern, std::span<const format_arg_c> args) {
    xstring_c out;
    for (size_t percent; (percent = pattern.find('%')) != npos;) {
        out += pattern.substr(0, percent);
        pattern.remove_prefix(percent);

        std::string written;
        for (const C unit : pattern.substr(1)) {
            written += static_cast<char>(unit);
            if (conversion_characters.find(written.back()) != npos) break;
        }
        if (written.find_first_of(conversion_characters) == npos) break;

        if (!append_conversion(out, written, args)) out += pattern.substr(0, written.size() + 1);
        pattern.remove_prefix(written.size() + 1);
    }
    return std::move(out += pattern);
}

template string_c xstring_c<char>::xstring_c_format(std::string_view, std::span<const format_arg_c>);
template wstring_c xstring_c<wchar_t>::xstring_c_format(std::wstring_view, std::span<const format_arg_c>);

string_c format_grouped(u64 value, size_t width) {
    std::string text = digits_of(std::min<u64>(value, 1'000'000'000'000'000'000), 10, 1);
    for (size_t group = text.size(); group > 3;) text.insert(group -= 3, 1, '.');
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return string_c(text);
}

i32 xatoi(std::string_view text) {
    text = number_start(text);
    i32 value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc::result_out_of_range)
        return value;
    return text.starts_with('-') ? std::numeric_limits<i32>::min() : std::numeric_limits<i32>::max();
}

float xatof(std::string_view text) {
    text = number_start(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // So few digits leave the range of a double only through their exponent.
        const bool tiny = std::string_view(text.data(), end).find('-', 1) != text.npos;
        value = std::copysign(tiny ? 0.0 : HUGE_VAL, text.starts_with('-') ? -1.0 : 1.0);
    }
    return static_cast<float>(value);
}

i32 xatoi(std::wstring_view text) { return xatoi(narrow(text.substr(0, longest_number))); }

float xatof(std::wstring_view text) { return xatof(narrow(text.substr(0, longest_number))); }

}  // namespace quillmark::qmkit::sys
