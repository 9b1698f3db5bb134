#pragma once

#include <optional>

#include "sys/base.h"
#include "vel/color.h"
#include "vel/despeckle.h"
#include "vel/lens_light.h"
#include "vel/reinhard.h"

namespace quillmark::qmkit::vel {

/// What one run of the pipeline needs from a settings node, in the units of the stages.
struct settings_t {
    u32 stages = 0;  ///< the `stage` bits that are switched on

    despeckle_params_t despeckle;
    float fringe = 0;  ///< how much larger violet is than red
    scatter_params_t bloom;
    glare_params_t glare;
    float vignetting_angle = 0;  ///< degrees
    float vignetting_ratio = 0;
    float grain_variance = 0;
    xreinhard_c<float>::params_t tone;
    float sharpen_amount = 0;
    float sharpen_radius = 0;  ///< pixels
    color_params_t color;

    /// Whether any of the stages in `mask` is on.
    bool runs(u32 mask) const { return (stages & mask) != 0; }
};

/// Nothing when the object is no settings node.
std::optional<settings_t> read_settings(const sys::object_c& node);

}  // namespace quillmark::qmkit::vel
