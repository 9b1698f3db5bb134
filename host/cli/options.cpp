#include "host/cli/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "sys/ids.h"

namespace quillmark::qmkit::host {
namespace {

using command_t = options_t::command_t;

constexpr const char* usage[] = {
    "usage: filter IN OUT [--set KEY=VALUE]... [--depth 8|16|32] [--mask IMAGE] [--dialog]",
    "usage: import FILE DIR [--set KEY=VALUE]... [--preview] [--dialog]",
};

/// The `T` nearest to a number that `from_chars` found past its range. An integer's sign is enough; `strtod` rounds a
/// real number, to infinity past a double's range.
template <class T>
T nearest(std::string_view text) {
    constexpr T least = std::numeric_limits<T>::lowest(), most = std::numeric_limits<T>::max();
    if constexpr (std::is_integral_v<T>)
        return text.starts_with('-') ? least : most;
    else
        return std::clamp(std::strtod(std::string(text).c_str(), nullptr), least, most);
}

template <class T>
bool parse(std::string_view text, T& number) {
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    const bool past = error == std::errc::result_out_of_range;
    if (end != last || (error != std::errc() && !past)) return false;
    if (past) number = nearest<T>(text);
    return std::isfinite(number);
}

bool parse(std::string_view text, bool& on) {
    on = text == "1" || text == "true";
    return on || text == "0" || text == "false";
}

bool* find_switch(options_t& options, std::wstring_view name) {
    if (name == L"--dialog") return &options.dialog;
    if (name == L"--progress") return &options.progress;
    if (name == L"--preview" && options.command == command_t::import) return &options.preview;
    return nullptr;
}

outcome_t parse_option(options_t& options, std::wstring_view name, std::wstring_view value) {
    const bool filtering = options.command == command_t::filter;
    if (name == L"--set") {
        const size_t equals = value.find(L'=');
        if (equals == value.npos) return misuse("--set takes KEY=VALUE");
        options.assignments.push_back({std::wstring(value.substr(0, equals)), std::wstring(value.substr(equals + 1))});
    } else if (name == L"--depth" && filtering) {
        if (value != L"8" && value != L"16" && value != L"32") return misuse("--depth takes 8, 16 or 32");
        parse(sys::narrow(value), options.depth);
    } else if (name == L"--mask" && filtering) {
        if (value.empty()) return misuse("--mask takes an image");
        options.mask = value;
    } else {
        return misuse("unknown option " + in_quotes(name));
    }
    return {};
}

}  // namespace

outcome_t parse_options(std::span<const wchar_t* const> arguments, options_t& options) {
    const auto next = [&]() -> std::wstring_view {
        if (arguments.empty()) return {};
        return std::exchange(arguments, arguments.subspan(1)).front();
    };

    const std::wstring_view command = next();
    if (command != L"filter" && command != L"import") return misuse("the commands are 'filter' and 'import'");
    options.command = command == L"filter" ? command_t::filter : command_t::import;

    std::vector<std::wstring_view> paths;
    while (!arguments.empty()) {
        const std::wstring_view argument = next();
        if (!argument.starts_with(L'-'))
            paths.push_back(argument);
        else if (bool* on = find_switch(options, argument))
            *on = true;
        else if (auto failed = parse_option(options, argument, next()))
            return failed;
    }
    if (paths.size() != 2) return misuse(usage[static_cast<int>(options.command)]);
    options.input = paths[0];
    options.output = paths[1];
    return {};
}

outcome_t parse_settings(const options_t& options, const descriptor_t& known, descriptor_t& settings) {
    for (const assignment_t& assignment : options.assignments) {
        const auto setting = std::ranges::find_if(
            known, [&](const auto& each) { return sys::narrow(assignment.key) == sys::config_key_name(each.first); });
        if (setting == known.end()) return misuse("unknown key " + in_quotes(assignment.key));

        value_t value = setting->second;
        if (!std::visit([&](auto& typed) { return parse(sys::narrow(assignment.value), typed); }, value)) {
            constexpr const char* expected[] = {"0 or 1", "a whole number", "a number"};
            return misuse(in_quotes(assignment.key) + " takes " + expected[value.index()]);
        }
        settings[setting->first] = value;
    }
    return {};
}

}  // namespace quillmark::qmkit::host
