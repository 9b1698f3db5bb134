#include "sys/os/process.h"

#include <filesystem>
#include <fstream>

#include "sys/os/posix/native_text.h"

namespace quillmark::qmkit::sys {

wstring_c os_module_path() {
    std::error_code ignored;
    return os::from_native(std::filesystem::read_symlink("/proc/self/exe", ignored).native());
}

wstring_c os_command_line() {
    // The system keeps the arguments apart; quotes keep them so in one line.
    std::ifstream arguments("/proc/self/cmdline");
    std::string line;
    for (std::string argument; std::getline(arguments, argument, '\0');)
        line += (line.empty() ? "\"" : " \"") + argument + '"';
    return os::from_native(line);
}

}  // namespace quillmark::qmkit::sys
