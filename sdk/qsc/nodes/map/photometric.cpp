#include "qsc/nodes/map/photometric.h"

#include <algorithm>

namespace quillmark::qmkit::qsc::map {
namespace {

using namespace sys::dag::decl;

constexpr row_c attributes[] = {path(attr::photometric_path, L"Path", type_t::ies_path)};

/// Near the top of the wall, just in front of it.
constexpr vec3_t luminaire{0.5f, 0.9f, 0.05f};

}  // namespace

void xphotometric_c<float>::declare_attributes() { declare_map({1}, {attributes}); }

void xphotometric_c<float>::update() {
    if (ies_.load_file(resolved_path())) {
        image_.create(512, 128, sys::pixel_format::r32f);
        ies_.bake(image_);
    } else {
        image_ = blank_image();
    }
}

vec3_t xphotometric_c<float>::evaluate(vec3_t uvw, bool, bool) {
    ensure_updated();
    const vec3_t to_light = normalize(luminaire - finite_point({uvw.x, uvw.y, 0}));
    const float phi = std::atan2(to_light.z, to_light.x);
    const float theta = std::acos(std::clamp(to_light.y, -1.0f, 1.0f));
    return saturate(vec3_t::all(ies_.lookup(phi, theta, true)));
}

const sys::img_c* xphotometric_c<float>::source_image() {
    ensure_updated();
    return &image_;
}

}  // namespace quillmark::qmkit::qsc::map
