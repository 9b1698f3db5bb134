#pragma once

#include <string_view>

#include "sys/io/path.h"

namespace quillmark::qmkit::sys {

/// True for a key of the form "Software\maker\product".
bool is_app_key(const char* key);

// Paths as string values under HKEY_CURRENT_USER or, without `current_user`, HKEY_LOCAL_MACHINE. Both functions
// fail on an empty subkey or value name.

bool reg_write_path(std::wstring_view subkey, std::wstring_view name, const path_c& path, bool current_user = true);
/// False, and `out` is the `fallback`, when the value is absent or longer than 259 units.
bool reg_read_path(std::wstring_view subkey, std::wstring_view name, path_c& out, std::wstring_view fallback = {},
                   bool current_user = true);

}  // namespace quillmark::qmkit::sys
