#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

inline constexpr const char* sdk_version = "v3.0.5";
inline constexpr u32 sdk_build_number = 21494;

/// The maker's web site.
inline constexpr const char* web_address = "https://quillmark.example/";

}  // namespace quillmark::qmkit::sys
