#include "qsc/nodes/map/filetex.h"

#include <algorithm>

#include "sys/img/cache.h"
#include "sys/img/half.h"

namespace quillmark::qmkit::qsc::map {
namespace {

using namespace sys::dag::decl;
using sys::component_type;
using sys::img_c;

constexpr row_c source_attributes[] = {
    path(attr::filetex_path, L"Path", type_t::image_path),
    choice(attr::filetex_mode, L"Mode", L"Read color|Read alpha only|Read as normal map"),
    boolean(attr::filetex_lerp, L"Enable interpolation").key(L"lerp"),
    boolean(attr::filetex_flip_u, L"Flip U"),
    boolean(attr::filetex_flip_v, L"Flip V"),
    real(attr::filetex_offset_u, L"Offset U").range(-1, 1).step(0.1),
    real(attr::filetex_offset_v, L"Offset V").range(-1, 1).step(0.1),
    boolean(attr::filetex_clamp_u, L"Clamp U"),
    boolean(attr::filetex_clamp_v, L"Clamp V"),
    real(attr::filetex_tiling_u, L"Tiling U", 1).range(0.01, 5000).step(0.1),
    real(attr::filetex_tiling_v, L"Tiling V", 1).range(0.01, 5000).step(0.1),
    real(attr::filetex_rotation_w, L"Rotation").range(-360, 360).unit(L"º"),
};

constexpr correction_ids_t correction_ids{attr::filetex_invert,     attr::filetex_gamma,    attr::filetex_r,
                                          attr::filetex_g,          attr::filetex_b,        attr::filetex_saturation,
                                          attr::filetex_brightness, attr::filetex_contrast, attr::filetex_clamp_lo,
                                          attr::filetex_clamp_hi};

constexpr row_c environment_attributes[] = {
    choice(attr::filetex_hdr_mode, L"HDR mode", L"Auto-detect LDR/HDR|Force LDR|Force HDR (linear)"),
    choice(attr::filetex_hdr_warp, L"Warp", L"None (latitude-longitude)|Mirror ball|Light probe (angular map)"),
};

bool is_usable(const img_c& image) {
    return !image.empty() && component_of(image.format()) != component_type::packed &&
           img_c::channel_count(image.format()) != 2;
}

bool holds_linear_light(const img_c& image, hdr_mode mode) {
    if (mode != hdr_mode::automatic) return mode == hdr_mode::force_hdr;
    const component_type type = component_of(image.format());
    return type == component_type::half || type == component_type::real32;
}

float component(const img_c& image, int y, size_t index) {
    switch (component_of(image.format())) {
    case component_type::uint8: return static_cast<float>(image.row<u8>(y)[index]) / 255;
    case component_type::uint16: return static_cast<float>(image.row<u16>(y)[index]) / 65535;
    case component_type::half: return sys::img::half_to_float(image.row<u16>(y)[index]);
    default: return image.row<float>(y)[index];
    }
}

vec3_t texel(const img_c& image, int x, int y, filetex_mode mode) {
    const auto channels = static_cast<size_t>(img_c::channel_count(image.format()));
    const auto channel = [&](size_t c) { return component(image, y, static_cast<size_t>(x) * channels + c); };
    if (mode == filetex_mode::alpha) return vec3_t::all(channels == 4 ? channel(3) : 0);
    return channels == 1 ? vec3_t::all(channel(0)) : vec3_t{channel(0), channel(1), channel(2)};
}

/// The texel at a position along one axis, its neighbour, and the share of the neighbour.
struct texel_pair_t {
    int first, second;
    float weight;
};

texel_pair_t texels_at(float position, int size, bool clamped) {
    const float whole = std::floor(position);
    if (clamped) {
        const int first = static_cast<int>(std::clamp<double>(whole, 0, size - 1));
        return {first, std::min(first + 1, size - 1), position - whole};
    }
    const int rest = static_cast<int>(std::fmod(static_cast<double>(whole), size));
    const int first = rest < 0 ? rest + size : rest;
    return {first, (first + 1) % size, position - whole};
}

}  // namespace

void xfiletex_c<float>::cache_releaser_t::operator()(const img_c* image) const {
    if (auto* cache = sys::img::cache_c::instance) cache->release(image);
}

xfiletex_c<float>::xfiletex_c()
    : xclass_c(attr::filetex_path), fallback_(image_cache().get(image_cache().default_path)) {}

void xfiletex_c<float>::declare_attributes() {
    declare_map({1, 2}, {source_attributes, correction_ids.rows(), environment_attributes});
}

void xfiletex_c<float>::update() {
    // Released first: a file that no other node holds is read again.
    file_.reset();
    file_.reset(image_cache().get(resolved_path()));

    const node_ref_c self = node();
    placement_.u = {self.get_bool(attr::filetex_flip_u), self.get_bool(attr::filetex_clamp_u),
                    self.get_real(attr::filetex_offset_u), self.get_real(attr::filetex_tiling_u)};
    placement_.v = {self.get_bool(attr::filetex_flip_v), self.get_bool(attr::filetex_clamp_v),
                    self.get_real(attr::filetex_offset_v), self.get_real(attr::filetex_tiling_v)};
    placement_.w.set_rotation(self.get_real(attr::filetex_rotation_w));
    placement_.warp = static_cast<warp_t>(self.get_int(attr::filetex_hdr_warp));
    correction_ = {self, correction_ids};
    mode_ = static_cast<filetex_mode>(self.get_int(attr::filetex_mode));
    hdr_mode_ = static_cast<hdr_mode>(self.get_int(attr::filetex_hdr_mode));
    interpolate_ = self.get_bool(attr::filetex_lerp);
}

vec3_t xfiletex_c<float>::evaluate(vec3_t uvw, bool environment, bool filter) {
    const img_c& image = *source_image();
    const vec3_t rgb = sample(image, transform_uvw(placement_, uvw, environment), filter && interpolate_);
    if (!environment) return correction_.apply(rgb);
    return holds_linear_light(image, hdr_mode_) ? rgb : pow(saturate(rgb), 2.2f);
}

vec3_t xfiletex_c<float>::sample(const img_c& image, vec3_t point, bool bilinear) const {
    const vec3_t position =
        finite_point({static_cast<float>(image.width()) * point.x, static_cast<float>(image.height()) * (1 - point.y)});
    const texel_pair_t x = texels_at(position.x, image.width(), placement_.u.clamp);
    const texel_pair_t y = texels_at(position.y, image.height(), placement_.v.clamp);
    if (!bilinear) return texel(image, x.first, y.first, mode_);

    const auto along_row = [&](int row) {
        return lerp(texel(image, x.first, row, mode_), texel(image, x.second, row, mode_), x.weight);
    };
    return lerp(along_row(y.first), along_row(y.second), y.weight);
}

void xfiletex_c<float>::reload_source() {
    if (image_cache().reload(file_.get())) node().set_flags(sys::dag::node_flag::swatch_dirty);
}

const img_c* xfiletex_c<float>::source_image() {
    ensure_updated();
    // Asked each time, since any node that shares the image can reload it in another format.
    return file_ && is_usable(*file_) ? file_.get() : fallback_.get();
}

}  // namespace quillmark::qmkit::qsc::map
