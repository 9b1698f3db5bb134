#pragma once

#include <span>
#include <vector>

#include "host/cli/failure.h"
#include "host/descriptor.h"

namespace quillmark::qmkit::host {

/// One `--set KEY=VALUE`.
struct assignment_t {
    std::wstring key, value;
};

struct options_t {
    enum class command_t { filter, import } command;
    std::wstring input, output;
    std::vector<assignment_t> assignments;
    i32 depth = 0;  ///< 0 keeps the file's
    std::wstring mask;
    bool preview = false, dialog = false, progress = false;
};

/// Reads the arguments that follow the program's name.
[[nodiscard]] outcome_t parse_options(std::span<const wchar_t* const> arguments, options_t& options);

/// Adds the assignments to `settings`. `known` holds a value of the right type for each key that the module takes.
[[nodiscard]] outcome_t parse_settings(const options_t& options, const descriptor_t& known, descriptor_t& settings);

}  // namespace quillmark::qmkit::host
