#include "sys/os/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "sys/os/posix/native_text.h"

namespace quillmark::qmkit::sys::os {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

wstring_c in_home(const char* folder) {
    const std::string home = environment("HOME");
    return home.empty() ? wstring_c() : from_native(home + '/' + folder);
}

}  // namespace

std::FILE* open_file(std::wstring_view path, std::wstring_view mode) {
    // The C library would open a folder for reading, which Windows does not.
    if (entry_at(path) == entry::folder) return nullptr;
    return std::fopen(to_native_path(path).c_str(), to_native(mode).c_str());
}

bool seek_file(std::FILE& file, i64 offset, int origin) { return fseeko(&file, offset, origin) == 0; }

i64 tell_file(std::FILE& file) { return ftello(&file); }

entry entry_at(std::wstring_view path) {
    struct stat status;
    if (stat(to_native_path(path).c_str(), &status) != 0) return entry::none;
    return S_ISDIR(status.st_mode) ? entry::folder : entry::file;
}

bool create_folder(std::wstring_view path) { return mkdir(to_native_path(path).c_str(), 0777) == 0; }

bool remove_file(std::wstring_view path) { return unlink(to_native_path(path).c_str()) == 0; }

wstring_c temp_folder_path() {
    const std::string folder = environment("TMPDIR");
    return from_native(folder.empty() ? "/tmp/" : folder + '/');
}

wstring_c shell_folder_path(shell_folder folder) {
    if (folder == shell_folder::documents) return in_home("Documents");
    const std::string config = environment("XDG_CONFIG_HOME");
    return config.empty() ? in_home(".config") : from_native(config);
}

}  // namespace quillmark::qmkit::sys::os
