#include "qsc/nodes/camera.h"

namespace quillmark::qmkit::qsc {
namespace {

using namespace sys::dag::decl;

constexpr row_c attributes[] = {
    text(attr::cam_alias, L"Alias", L"Camera"),
    real(attr::cam_focal_length, L"Focal length", 35).key(L"focal").range(1, 1000).unit(L"mm"),
    real(attr::cam_shutter, L"Shutter", 250).range(0.01, 100000).step(10).unit(L"1/s"),
    real(attr::cam_fstop, L"F-Stop", 8).key(L"fstop").range(1, 128),
    integer(attr::cam_iso, L"ISO", 100).range(1, 12800),
    boolean(attr::cam_target_use, L"Use target").key(L"target_use"),
    real(attr::cam_target, L"Target", 100).range(0.0001, 100000).unit(L"cm"),
    boolean(attr::cam_zclip_use, L"Use Z-Clip").key(L"zclip_use"),
    real(attr::cam_zclip, L"Z-Clip", 100).range(0.0001, 100000).unit(L"cm"),
    integer(attr::cam_roll, L"Roll").range(-180, 180).unit(L"º"),
    real(attr::cam_distortion, L"Distortion").key(L"distort").range(-250, 250).step(0.01),
    integer(attr::cam_ipd, L"IPD", 65).range(1, 1000).unit(L"mm"),
    choice(attr::cam_iris, L"Iris", L"Circular|Pentagonal|Hexagonal|Heptagonal|Octagonal|Enneagonal"),
    integer(attr::cam_iris_angle, L"Angle").range(-180, 180).unit(L"º"),
    real(attr::cam_film_w, L"Film W", 36).range(1, 250).unit(L"mm"),
    real(attr::cam_film_h, L"Film H", 24).range(1, 250).unit(L"mm"),
    real(attr::cam_shift_x, L"Shift X").range(-100, 100).unit(L"mm"),
    real(attr::cam_shift_y, L"Shift Y").range(-100, 100).unit(L"mm"),
    choice(attr::cam_projection, L"Projection", L"Photographic|Panoramic|Orthographic").key(L"proj"),
    real(attr::cam_ortho_w, L"Width", 1).range(0.01, 1000).unit(L"m"),
    real(attr::cam_cache_gain, L"Gain").computed(),
    real(attr::cam_cache_radius, L"Radius").computed(),
    real(attr::cam_cache_fz_x, L"FZ X").computed(),
    real(attr::cam_cache_fz_y, L"FZ Y").computed(),
};

}  // namespace

void xcam_c<float>::declare_attributes() {
    expand_sections(node(), {1});
    node().add_attrs(attributes);
}

void xcam_c<float>::update() {
    const node_ref_c camera = node();
    const float focal_length = camera.get_real(attr::cam_focal_length);
    const float fstop = camera.get_real(attr::cam_fstop);
    camera.set_real(attr::cam_cache_gain, 1 / (camera.get_real(attr::cam_shutter) * fstop * fstop));
    camera.set_real(attr::cam_cache_radius, 0.5f * focal_length / fstop);

    // The cotangent of half the field of view.
    camera.set_real(attr::cam_cache_fz_x, 2 * focal_length / camera.get_real(attr::cam_film_w));
    camera.set_real(attr::cam_cache_fz_y, 2 * focal_length / camera.get_real(attr::cam_film_h));
}

bool xcam_c<float>::write_binary(sys::trace_c& progress, ctx_t& ctx) {
    return write_with_pivots(*this, pivots, progress, ctx);
}

bool xcam_c<float>::read_binary(sys::trace_c& progress, ctx_t& ctx) {
    return read_with_pivots(*this, pivots, progress, ctx);
}

}  // namespace quillmark::qmkit::qsc
