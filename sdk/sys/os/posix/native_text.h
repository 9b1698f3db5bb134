#pragma once

#include <string>
#include <string_view>

#include "sys/text/string.h"

namespace quillmark::qmkit::sys::os {

/// The text as the system takes it: UTF-8, a surrogate pair as one character.
std::string to_native(std::wstring_view text);
/// The same, with forward slashes.
std::string to_native_path(std::wstring_view path);
/// Decodes UTF-8; a text that is none is taken as Latin-1.
wstring_c from_native(std::string_view text);

}  // namespace quillmark::qmkit::sys::os
