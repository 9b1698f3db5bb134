#pragma once

#include <cstdio>
#include <string_view>

#include "sys/integers.h"
#include "sys/text/string.h"

namespace quillmark::qmkit::sys {

/// The user's folders, by their CSIDL numbers.
enum class shell_folder { documents = 0x05, app_data = 0x1A };

/// The system calls behind "sys/io/file.h". Paths may use either separator on every system.
namespace os {

enum class entry { none, file, folder };

std::FILE* open_file(std::wstring_view path, std::wstring_view mode);
bool seek_file(std::FILE& file, i64 offset, int origin);
i64 tell_file(std::FILE& file);

entry entry_at(std::wstring_view path);
bool create_folder(std::wstring_view path);
bool remove_file(std::wstring_view path);

// Empty when the system cannot name the folder.
wstring_c temp_folder_path();
wstring_c shell_folder_path(shell_folder folder);

}  // namespace os
}  // namespace quillmark::qmkit::sys
