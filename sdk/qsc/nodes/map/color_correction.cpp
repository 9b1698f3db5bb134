#include "qsc/nodes/map/color_correction.h"

#include <algorithm>

namespace quillmark::qmkit::qsc::map {

using namespace sys::dag::decl;

std::array<row_c, 10> correction_ids_t::rows() const {
    return {
        boolean(invert, L"Invert"),
        percent(gamma, L"Gamma").range(-100, 100),
        percent(red, L"Red").range(-100, 100),
        percent(green, L"Green").range(-100, 100),
        percent(blue, L"Blue").range(-100, 100),
        percent(saturation, L"Saturation").range(-100, 100),
        percent(brightness, L"Brightness").range(-100, 100),
        percent(contrast, L"Contrast").range(-100, 100),
        percent(clamp_lo, L"Clamp 0"),
        percent(clamp_hi, L"Clamp 1", 100),
    };
}

color_correction_c::color_correction_c(node_ref_c node, const correction_ids_t& ids) {
    const auto share = [node](u32 id, float whole) { return static_cast<float>(node.get_int(id)) / whole; };
    invert_ = node.get_bool(ids.invert);
    exponent_ = 1 - share(ids.gamma, 220);
    gain_ = {1 + share(ids.red, 150), 1 + share(ids.green, 150), 1 + share(ids.blue, 150)};
    saturation_ = 1 + share(ids.saturation, 100);
    brightness_ = share(ids.brightness, 200);
    contrast_ = 1 + share(ids.contrast, node.get_int(ids.contrast) > 0 ? 150 : 300);
    low_ = share(ids.clamp_lo, 100);
    high_ = share(ids.clamp_hi, 100);
}

vec3_t color_correction_c::apply(vec3_t rgb) const {
    if (*this == color_correction_c()) return rgb;

    const auto about = [&rgb](float pivot, float factor) { return lerp(vec3_t::all(pivot), rgb, factor); };
    if (invert_) rgb = vec3_t::all(1) - rgb;
    if (exponent_ != 1) rgb = pow(max(rgb, {}), exponent_);
    rgb = rgb * gain_;
    if (saturation_ != 1) {
        const auto [least, most] = std::minmax({rgb.x, rgb.y, rgb.z});
        rgb = about((least + most) / 2, saturation_);
    }
    rgb += vec3_t::all(brightness_);
    if (contrast_ != 1) rgb = about(0.5f, contrast_);
    return max(vec3_t::all(low_), min(rgb, vec3_t::all(high_)));
}

}  // namespace quillmark::qmkit::qsc::map
