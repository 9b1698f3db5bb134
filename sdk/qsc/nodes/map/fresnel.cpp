#include "qsc/nodes/map/fresnel.h"

namespace quillmark::qmkit::qsc::map {
namespace {

using namespace sys::dag::decl;

constexpr row_c attributes[] = {
    choice(attr::fresnel_preset, L"Preset", L".ior file|Amorphous carbon|Silver|Gold|Copper|Aluminium"),
    path(attr::fresnel_path, L"Path", type_t::ior_path),
};

constexpr double light_level = 0.75;

}  // namespace

void xfresnel_c<float>::declare_attributes() { declare_map({1}, {attributes}); }

void xfresnel_c<float>::update() {
    const auto preset = static_cast<ior_preset>(node().get_int(attr::fresnel_preset));
    ior_.load_preset(preset);
    if (preset == ior_preset::file && !ior_.load_file(resolved_path())) {
        image_ = blank_image();
        return;
    }
    image_.create(256, 4, sys::pixel_format::rgb32f);
    ior_.bake(image_);
    for (size_t i = 0; i < num::spectrum_samples; ++i) {
        spectral_indices_[i] = ior_.index_at(static_cast<float>(std::floor(num::spectrum_wavelength(i))));
    }
}

vec3_t xfresnel_c<float>::evaluate(vec3_t uvw, bool, bool) {
    ensure_updated();
    const vec3_t point = finite_point(uvw);
    const float radius = 2 * std::hypot(point.x - 0.5f, point.y - 0.5f);
    if (ior_.empty() || radius > 1) return {};

    const float cosine = std::sqrt(1 - radius * radius);
    num::spectrum_t light;
    for (size_t i = 0; i < light.size(); ++i) light[i] = light_level * spectral_indices_[i].reflectance(cosine);
    num::spectrum_mul_table(light);
    return pow(num::spectrum_to_rgb(light), 1 / 2.2f);
}

const sys::img_c* xfresnel_c<float>::source_image() {
    ensure_updated();
    return &image_;
}

}  // namespace quillmark::qmkit::qsc::map
