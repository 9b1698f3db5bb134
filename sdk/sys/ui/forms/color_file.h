#pragma once

#include <optional>
#include <string_view>

#include "sys/vec.h"

namespace quillmark::qmkit::sys::ui {

/// Reads a file such as <color>1,0.5,0</color>; numbers that it lacks are 0. Nothing when it is no such file.
std::optional<vec3_t> read_color_file(std::wstring_view path);

}  // namespace quillmark::qmkit::sys::ui
