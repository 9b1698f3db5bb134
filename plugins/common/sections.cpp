#include "plugins/common/sections.h"

#include "sys/ids.h"

namespace quillmark::Vph {
namespace {

constexpr sys::rect_t box(i32 x, i32 y, i32 width, i32 height) { return sys::rect_t::at({x, y}, {width, height}); }
constexpr sys::rect_t page_wide(i32 y, i32 height) { return box(4, y, 184, height); }

/// Switches its whole group on and off.
constexpr row_t group_switch(u32 id, i32 y) { return {.id = id, .rect = box(173, y, 11, 11), .header = true}; }
constexpr row_t check_box(u32 id, i32 y) { return {id, box(131, y, 11, 11)}; }
constexpr row_t option(u32 id, i32 y, i32 height) {
    return {.id = id, .rect = box(60, y, 128, height), .header = true};
}
constexpr row_t combo(u32 id, i32 y, const char* label = nullptr) { return {id, box(48, y, 113, 13), label}; }
constexpr row_t slider(u32 id, i32 y, const char* label = nullptr) { return {id, box(131, y, 30, 11), label}; }

constexpr row_t log_slider(u32 id, i32 y, const char* label) {
    row_t row = slider(id, y, label);
    row.logarithmic = true;
    return row;
}

// clang-format off
constexpr row_t global_rows[] = {
    combo(attr::display_mode, 15),
    check_box(attr::mask_use, 48),
};

constexpr row_t despeckle_rows[] = {
    group_switch(attr::noise_despeckle_use, 16),
    slider(attr::noise_despeckle_n, 16, "Cluster"),
    slider(attr::noise_despeckle_y, 32, "Lum. ratio"),
    slider(attr::noise_despeckle_xy, 48, "Color dist."),
};

constexpr row_t grain_rows[] = {
    group_switch(attr::noise_grain_use, 87),
    slider(attr::noise_grain, 87, "Amount"),
};

constexpr row_t vignetting_rows[] = {
    group_switch(attr::lens_vignetting_use, 16),
    slider(attr::lens_vignetting, 16, "FOV"),
    slider(attr::lens_vignetting_ratio, 32, "Ratio"),
};

constexpr row_t fringe_rows[] = {
    group_switch(attr::lens_fringe_use, 71),
    slider(attr::lens_fringe, 71, "Amount"),
};

constexpr row_t bloom_rows[] = {
    group_switch(attr::lens_bloom_use, 110),
    combo(attr::lens_bloom_mode, 109, "Mode"),
    log_slider(attr::lens_bloom, 126, "Amount"),
    slider(attr::lens_bloom_ratio, 142, "Ratio"),
};

constexpr row_t glare_rows[] = {
    group_switch(attr::lens_glare_use, 181),
    combo(attr::lens_glare_mode, 180, "Mode"),
    log_slider(attr::lens_glare, 197, "Amount"),
    slider(attr::lens_glare_ratio, 213, "Ratio"),
    slider(attr::lens_glare_fringe, 229, "Fringe"),
    slider(attr::lens_glare_blades, 245, "Blades"),
    slider(attr::lens_glare_angle, 261, "Angle"),
};

constexpr row_t tonemapping_rows[] = {
    group_switch(attr::tmap_use, 16),
    combo(attr::tmap_response, 15),
    log_slider(attr::tmap_iso, 32, "ISO film"),
    slider(attr::tmap_gamma1, 48, "Midtones"),
    slider(attr::tmap_saturation, 64, "Saturation"),
    slider(attr::tmap_whitepoint, 80, "Whitepoint"),
    combo(attr::tmap_histo_mode, 111, "Output"),
    slider(attr::tmap_histo_white_clip, 128),
    slider(attr::tmap_histo_black_clip, 144),
    combo(attr::tmap_local_mode, 175, "Operator"),

    // The five operators share these lines; the dialog shows one at a time.
    slider(attr::tmap_g_rh_02_burn, 192),

    slider(attr::tmap_l_rh_02_burn, 192),
    slider(attr::tmap_l_rh_02_radius, 208, "Radius"),
    slider(attr::tmap_l_rh_02_eps, 224, "Threshold"),
    slider(attr::tmap_l_rh_02_phi, 240, "Sharpness"),

    slider(attr::tmap_g_rh_05_compression, 192, "Compression"),
    slider(attr::tmap_g_rh_05_lightness, 208, "Lightness"),

    slider(attr::tmap_l_rh_05_compression, 192, "Compression"),
    slider(attr::tmap_l_rh_05_lightness, 208, "Lightness"),
    slider(attr::tmap_l_rh_05_radius, 224, "Radius"),
    slider(attr::tmap_l_rh_05_threshold, 240, "Threshold"),

    slider(attr::tmap_l_qm_14_compression, 192, "Compression"),
    slider(attr::tmap_l_qm_14_details, 208, "Details"),
    slider(attr::tmap_l_qm_14_radius, 224, "Radius"),
    slider(attr::tmap_l_qm_14_threshold, 240, "Threshold"),
    slider(attr::tmap_l_qm_14_log_base, 256),
};

constexpr row_t sharpen_rows[] = {
    group_switch(attr::details_sharpen_use, 16),
    slider(attr::details_sharpen, 16, "Amount"),
    slider(attr::details_sharpen_radius, 32, "Radius"),
};

constexpr row_t import_rows[] = {
    option(attr::import_alpha_embed, 107, 13),
    option(attr::import_alpha_unmul, 124, 11),
    option(attr::import_show_dialog, 140, 11),
};
// clang-format on

constexpr rollup_t global[] = {{"Global", page_wide(2, 68), global_rows}};
constexpr rollup_t noise[] = {
    {"HDR despeckler", page_wide(2, 68), despeckle_rows},
    {"HDR film grain", page_wide(73, 36), grain_rows},
};
constexpr rollup_t lens[] = {
    {"HDR vignetting", page_wide(2, 52), vignetting_rows},
    {"HDR color fringe", page_wide(57, 36), fringe_rows},
    {"HDR bloom", page_wide(96, 68), bloom_rows},
    {"HDR glare", page_wide(167, 116), glare_rows},
};
constexpr rollup_t tonemapping[] = {{"HDR tone compressor", page_wide(2, 276), tonemapping_rows}};
constexpr rollup_t details[] = {{"HDR sharpen", page_wide(2, 52), sharpen_rows}};
constexpr rollup_t import_options[] = {{"Import settings", box(7, 94, 200, 68), import_rows}};

}  // namespace

std::span<const rollup_t> rollups_of(section_t section) {
    switch (section) {
    case section_t::global: return global;
    case section_t::noise: return noise;
    case section_t::lens: return lens;
    case section_t::tonemapping: return tonemapping;
    case section_t::details: return details;
    case section_t::import_options: return import_options;
    }
    return {};
}

}  // namespace quillmark::Vph
