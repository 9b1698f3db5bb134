// What every source of the two plug-ins starts from.
#pragma once

#include "plugins/common/photoshop/basics.h"

namespace quillmark::Vph {

using namespace qmkit;

inline constexpr const char* product_name = "VeltraFX for Photoshop";
inline constexpr const char* product_version = "v3.0.5";
inline constexpr const char* product_title = "VeltraFX for Photoshop v3.0.5 (x64)";

}  // namespace quillmark::Vph
