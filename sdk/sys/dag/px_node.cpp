#include "sys/dag/px_node.h"

#include "assets/theme/class_icons.tga.h"
#include "sys/img/stock_icon.h"

namespace quillmark::qmkit::sys::dag {
namespace {

template <class T>
struct xby_class_t {
    u32 class_id;
    T value;
};

// In these two tables the first row that a node is of decides.

constexpr xby_class_t<u32> alias_attrs[] = {
    {cid::obj, qmkit::attr::obj_alias},
    {cid::mtl, qmkit::attr::mtl_alias},
    {cid::map, qmkit::attr::map_alias},
    {cid::cam, qmkit::attr::cam_alias},
};

constexpr xby_class_t<category_t> categories[] = {
    {cid::obj_mesh, category_t::mesh},
    {cid::obj, category_t::object},
    {cid::map_photometric, category_t::data_map},
    {cid::map_fresnel, category_t::data_map},
    {cid::map_filetex, category_t::file_texture},
    {cid::map, category_t::map},
    {cid::mtl, category_t::material},
    {cid::cam, category_t::camera},
    {cid::gen, category_t::generator},
    {cid::sky, category_t::sky},
    {cid::globals, category_t::settings},
    {cid::aovs, category_t::settings},
    {cid::veltrafx, category_t::settings},
    {cid::media, category_t::settings},
};

/// The cells of the plate that tools/make_class_icons.py draws.
constexpr xby_class_t<size_t> icon_cells[] = {
    {cid::cam, 0},
    {cid::globals, 1},
    {cid::veltrafx, 2},
    {cid::media, 3},
    {cid::mtl, 4},
    {cid::mtl_qmt, 4},
    {cid::mtl_bsdf, 5},
    {cid::layer_bsdf, 5},
    {cid::mtl_emitter, 6},
    {cid::layer_emitter, 6},
    {cid::map_filetex, 7},
    {cid::map_fresnel, 7},
    {cid::aovs, 8},
    {cid::ibl, 9},
    {cid::sky, 10},
    {cid::obj, 11},
    {cid::obj_geom, 11},
    {cid::obj_cloud, 12},
    {cid::obj_light, 13},
    {cid::gen_fur, 14},
    {cid::obj_field, 14},
    {cid::gen, 15},
    {cid::gen_scatter, 15},
    {cid::marshallable, 20},
    {cid::mtl_blend, 21},
    {cid::mtl_twosided, 22},
    {cid::map_checker, 24},
    {cid::map_composite, 25},
    {cid::map_correction, 26},
    {cid::map_gradient, 27},
    {cid::map_mix, 28},
    {cid::map_noise, 29},
    {cid::map_tiles, 30},
    {cid::map_photometric, 31},
    {cid::map_dirt, 32},
    {cid::map_colorgen, 33},
    {cid::map, 34},
    {cid::map_cellular, 35},
};

void cover(img_c& target, const img_c& source) { target.blit_scaled(0, 0, target.width(), target.height(), source); }

/// Makes an RGBA8 image white, as opaque as the icon is bright.
void draw_as_mask(img_c& target, const img_c& icon) {
    constexpr int black_level = 5;
    img_c scaled(target.width(), target.height(), pixel_format::rgb8);
    cover(scaled, icon);
    for (int y = 0; y < target.height(); ++y) {
        std::ranges::transform(scaled.row<rgb8_c>(y), target.row<rgba8_c>(y).begin(), [](rgb8_c pixel) {
            return rgba8_c{255, 255, 255,
                           static_cast<u8>(std::max(pixel.b - black_level, 0) * 255 / (255 - black_level))};
        });
    }
}

}  // namespace

wstring_c px_node_c::get_name() const {
    for (const auto& [base, alias] : alias_attrs) {
        if (is_a(base)) return node_.get_text(alias);
    }
    return class_description(class_id());
}

category_t px_node_c::category() const {
    for (const auto& [base, code] : categories) {
        if (is_a(base)) return code;
    }
    return category_t::other;
}

void px_node_c::render_swatch(img_c& target, u32) { draw_class_icon(target, class_id()); }

img_c& px_node_c::swatch() {
    if (swatch_.empty()) swatch_.create(swatch_size, swatch_size, pixel_format::rgb8);
    return swatch_;
}

const img_c& px_node_c::current_swatch() {
    if (node_.has_flags(node_flag::swatch_dirty)) {
        // One that was read from a file may have any size and format.
        swatch_.create(swatch_size, swatch_size, pixel_format::rgb8);
        render_swatch(swatch_, 1);
        node_.clear_flags(node_flag::swatch_dirty);
    }
    return swatch();
}

void px_node_c::draw_class_icon(img_c& target, u32 class_id) {
    const auto* const cell = std::ranges::find(icon_cells, class_id, &xby_class_t<size_t>::class_id);
    if (cell == std::end(icon_cells)) return target.clear_pixels();

    static const img_c plate(assets::class_icons_tga());
    img_c icon;
    ui::cut_sprite(icon, cell->value, swatch_size, swatch_size, plate);
    target.format() == pixel_format::rgba8 ? draw_as_mask(target, icon) : cover(target, icon);
}

}  // namespace quillmark::qmkit::sys::dag
