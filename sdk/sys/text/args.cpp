#include "sys/text/args.h"

#include "sys/os/process.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr size_t npos = std::wstring_view::npos;

/// A token's units; `end` is npos when nothing ends it.
struct extent_t {
    size_t begin, end;
};

size_t option_end(std::wstring_view text, size_t start) {
    const size_t name_end = text.find_first_of(L" :\"", start);
    if (name_end == npos || text[name_end] != L':') return name_end;
    if (!text.substr(name_end).starts_with(L":\"")) return text.find(L' ', name_end);

    const size_t closing_quote = text.find(L'"', name_end + 2);
    return closing_quote == npos ? npos : closing_quote + 1;
}

extent_t token_at(std::wstring_view text, size_t start) {
    switch (text[start]) {
    case L'-': return {start, option_end(text, start)};
    case L'"': return {start + 1, text.find(L'"', start + 1)};
    default: return {start, text.find(L' ', start)};
    }
}

}  // namespace

args_c args_c::args_c_from_command_line(std::span<const wchar_t* const> values) {
    if (values.empty()) return args_c(os_command_line());

    wstring_c text;
    for (const wchar_t* value : values) text.append(text.empty() ? L"\"" : L" \"").append(value).append(L"\"");
    return args_c(text);
}

void args_c::parse(std::wstring_view text) {
    whole_ = wstring_c(text);
    rest_.clear();
    tokens_.clear();

    const std::wstring_view whole = whole_;
    for (size_t start = whole.find_first_not_of(L' '); start != npos;) {
        if (tokens_.count() == 1) rest_ = whole.substr(start);
        const auto [begin, end] = token_at(whole, start);
        if (end != begin) tokens_.push_back(wstring_c(whole.substr(begin, end - begin)).replace(L"\""));
        start = end == npos ? npos : whole.find_first_not_of(L' ', end + 1);
    }
}

}  // namespace quillmark::qmkit::sys
