#pragma once

#include <optional>
#include <string>

#include "plugins/common/photoshop/basics.h"

namespace quillmark::qmkit::host {

/// Why a command ended early, in one line of UTF-8.
struct failure_t {
    int exit_code;
    std::string message;
};

/// Nothing when all went well.
using outcome_t = std::optional<failure_t>;

/// The command line is wrong.
failure_t misuse(std::string_view message);

/// The work could not be done; the line ends with the result code.
failure_t failure(std::string_view cause, ps::result_t result);

/// What a module means by a result code.
const char* describe(ps::result_t result);

std::string utf8(std::wstring_view text);
inline std::string in_quotes(std::wstring_view text) { return "'" + utf8(text) + "'"; }

}  // namespace quillmark::qmkit::host
