#pragma once

#include <array>

#include "qsc/node.h"

namespace quillmark::qmkit::qsc::map {

/// The ids under which a class has the settings of a colour correction.
struct correction_ids_t {
    u32 invert, gamma, red, green, blue, saturation, brightness, contrast, clamp_lo, clamp_hi;

    std::array<sys::dag::decl::row_c, 10> rows() const;
};

/// The adjustments that file textures and the correction map offer.
class color_correction_c {
public:
    color_correction_c() = default;
    color_correction_c(node_ref_c node, const correction_ids_t& ids);

    /// With every setting at its default a colour passes as it is; otherwise the result lies within 0 to 1.
    vec3_t apply(vec3_t rgb) const;

private:
    bool operator==(const color_correction_c&) const = default;

    bool invert_ = false;
    float exponent_ = 1;
    vec3_t gain_ = vec3_t::all(1);
    float saturation_ = 1;
    float brightness_ = 0;
    float contrast_ = 1;
    float low_ = 0, high_ = 1;
};

}  // namespace quillmark::qmkit::qsc::map
