// A stand-in for Photoshop on the command line. `./run filter` and `./run import` start it.

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <new>

#include "host/cli/commands.h"

namespace quillmark::qmkit::host {
namespace {

outcome_t run(std::span<const wchar_t* const> arguments) try {
    options_t options;
    if (auto failed = parse_options(arguments, options)) return failed;

    const bool filtering = options.command == options_t::command_t::filter;
    const std::wstring path = module_c::beside_program(filtering ? filter_file : importer_file);
    const auto loaded = module_c::load(path);
    if (!loaded) return failure("cannot load the plug-in " + in_quotes(path), ps::result_t::cannot_open);
    return filtering ? filter_command(*loaded, options) : import_command(*loaded, options);
} catch (const std::bad_alloc&) {
    return failure(describe(ps::result_t::no_memory), ps::result_t::no_memory);
}

}  // namespace
}  // namespace quillmark::qmkit::host

int wmain(int count, wchar_t** arguments) {
    _setmode(_fileno(stderr), _O_BINARY);
    const auto failed = quillmark::qmkit::host::run({arguments + 1, arguments + count});
    if (!failed) return 0;
    std::fputs(("veltrafx: " + failed->message + "\n").c_str(), stderr);
    return failed->exit_code;
}
