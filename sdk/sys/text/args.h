#pragma once

#include <span>
#include <string_view>

#include "sys/text/string.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys {

/// An argument text cut into tokens at its spaces. Double quotes group text, also as the value of an option
/// (-name:"a b"), and are removed from the tokens.
class args_c {
public:
    args_c() = default;
    explicit args_c(std::wstring_view text) { parse(text); }

    /// One token per value; without values, the tokens of the host program's command line.
    static args_c args_c_from_command_line(std::span<const wchar_t* const> values = {});

    void parse(std::wstring_view text);

    const wstring_c& whole() const { return whole_; }
    /// The text from the second token on, quotes kept.
    const wstring_c& rest() const { return rest_; }
    const xvector_c<wstring_c>& tokens() const { return tokens_; }

private:
    wstring_c whole_;
    wstring_c rest_;
    xvector_c<wstring_c> tokens_;
};

}  // namespace quillmark::qmkit::sys
