#pragma once

#include "qsc/scene.h"

namespace quillmark::qmkit::qsc {

/// Reads a scene that is stored as a fixed sequence of bodies into one that has just been reset.
[[nodiscard]] bool read_legacy_scene(scene_c& scene, sys::trace_c& progress, scene_c::ctx_t& ctx);

}  // namespace quillmark::qmkit::qsc
