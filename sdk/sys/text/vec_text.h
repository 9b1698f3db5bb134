#pragma once

#include <string_view>

#include "sys/vec.h"

namespace quillmark::qmkit::sys {

/// Reads "x,y,z": numbers for as long as a comma follows each directly. The rest are 0.
vec3_t parse_vector(std::string_view text);

}  // namespace quillmark::qmkit::sys
