#include "vel/settings_node.h"

namespace quillmark::qmkit::qsc {
namespace {

using namespace sys::dag::decl;

// A choice is stored by its index, so these lists keep their order.
constexpr auto display_modes = L"Output view|Clamped pixels|Heat map";
constexpr auto responses =
    L"Linear tonemapping|Quillmark camera|Agfacolor Futura 100|Agfacolor Futura 200|Agfacolor Futura 400|"
    L"Agfacolor Futura II 100|Agfacolor Futura II 200|Agfacolor Futura II 400|Agfacolor HDC 100+|Agfacolor HDC 400+|"
    L"Agfacolor HDC 200+|Agfacolor Optima II 100|Agfacolor Optima II 200|Agfacolor Ultra 050|Agfacolor Vista 100|"
    L"Agfacolor Vista 200|Agfacolor Vista 400|Agfacolor Vista 800|Advantix 100|Advantix 200|Advantix 400|"
    L"Canon DSC S315 #1|Canon DSC S315 #2|Canon DSC S315 #3|Canon DSC S315 #5|Canon DSC S315 #6|Ektachrome 100|"
    L"Ektachrome 100+|Ektachrome 320t|Ektachrome 400x|Ektachrome 64|Ektachrome 64t|Ektachrome e100s|F125|F250|F400|"
    L"FCI|Gold 100|Gold 200|Kodachrome 200|Kodachrome 25|Kodachrome 64|Max Zoom 800|Portra 100t|Portra 160n|"
    L"Portra 160v|Portra 400n|Portra 400v|Portra 800";
constexpr auto histogram_modes = L"No histogram stretch|Histogram normalization|Histogram equalization";
constexpr auto colorspaces =
    L"Adobe RGB (1998)|Apple RGB|Best RGB|Beta RGB|Bruce RGB|CIE RGB|ColorMatch RGB|Don RGB 4|ECI RGB v2|"
    L"Ekta Space PS5|NTSC RGB|PAL/SECAM RGB|ProPhoto RGB|SMPTE-C RGB|sRGB|Wide Gamut RGB";
constexpr auto operators =
    L"Global: Reinhard '02|Local: Reinhard '02|Global: Reinhard '05|Local: Reinhard '05|Local: Quillmark '14";
constexpr auto convolution_modes = L"Down-sampled (fastest)|Cyclic (fast)|Not cyclic (slowest)";

constexpr u32 white = 0xFFFFFF;

constexpr row_c mixer_power(u32 id, const wchar_t* label) { return real(id, label, 1).range(0, 10000).step(0.1); }

constexpr row_c attributes[] = {
    choice(attr::display_mode, L"Display mode", display_modes, 0).key(L"display"),
    boolean(attr::mask_use, L"Use mask").key(L"mask"),

    boolean(attr::tmap_use, L"Use tonemapping", true),
    choice(attr::tmap_response, L"Response", responses, 1),
    integer(attr::tmap_iso, L"ISO", 100).range(1, 12800).step(5),
    real(attr::tmap_gamma, L"Gamma", 2.2).range(1, 3).step(0.1),
    percent(attr::tmap_gamma1, L"Midtones", 0).range(-100, 100),
    percent(attr::tmap_brightness, L"Brightness", 0).range(-100, 100),
    percent(attr::tmap_contrast, L"Contrast", 0).range(-100, 100),
    percent(attr::tmap_saturation, L"Saturation", 0).range(-100, 100),
    boolean(attr::tmap_whitepoint_use, L"Use whitepoint"),
    integer(attr::tmap_whitepoint, L"Whitepoint", 6500).range(3500, 10000).step(25).unit(L"K").key(L"whitepoint"),
    choice(attr::tmap_histo_mode, L"Histo mode", histogram_modes, 1),
    percent(attr::tmap_histo_white_clip, L"White clip", 2),
    percent(attr::tmap_histo_black_clip, L"Black clip", 2),
    choice(attr::tmap_colorspace, L"Colorspace", colorspaces, 14),
    choice(attr::tmap_local_mode, L"Operator", operators, 0),

    percent(attr::tmap_g_rh_02_burn, L"Burn", 80),
    percent(attr::tmap_l_rh_02_burn, L"Burn", 25),
    percent(attr::tmap_l_rh_02_radius, L"Radius", 10).range(1, 100),
    percent(attr::tmap_l_rh_02_eps, L"Epsilon", 50),
    percent(attr::tmap_l_rh_02_phi, L"Phi", 50),
    percent(attr::tmap_g_rh_05_compression, L"Compression", 15).range(0, 95),
    percent(attr::tmap_g_rh_05_lightness, L"Lightness", 15),
    percent(attr::tmap_l_rh_05_radius, L"Radius", 10).range(1, 100),
    percent(attr::tmap_l_rh_05_threshold, L"Threshold", 50).range(5, 100),
    percent(attr::tmap_l_rh_05_compression, L"Compression", 15).range(0, 95),
    percent(attr::tmap_l_rh_05_lightness, L"Lightness", 15),
    percent(attr::tmap_l_qm_14_compression, L"Compression", 20),
    percent(attr::tmap_l_qm_14_details, L"Details", 80),
    percent(attr::tmap_l_qm_14_radius, L"Radius", 10).range(1, 100),
    percent(attr::tmap_l_qm_14_threshold, L"Threshold", 50).range(5, 100),
    percent(attr::tmap_l_qm_14_log_base, L"Base", 100),

    boolean(attr::noise_despeckle_use, L"Use despeckle"),
    integer(attr::noise_despeckle_n, L"Cluster count", 4).range(2, 32).unit(L"px").key(L"cluster"),
    real(attr::noise_despeckle_y, L"Luminance ratio", 1.5).range(1.1, 3).step(0.1).unit(L":1").key(L"y_ratio"),
    real(attr::noise_despeckle_xy, L"Chromatic dist", 0.5).range(0.1, 1).step(0.1).key(L"xy_dist"),
    boolean(attr::noise_grain_use, L"Use grain"),
    percent(attr::noise_grain, L"Grain", 8).range(1, 100),

    boolean(attr::lens_vignetting_use, L"Use vignette"),
    integer(attr::lens_vignetting, L"Vignette", 54).range(1, 160).unit(L"º"),
    percent(attr::lens_vignetting_ratio, L"Vignette ratio", 0),
    boolean(attr::lens_fringe_use, L"Use fringe"),
    percent(attr::lens_fringe, L"Fringe", 16).range(1, 100),
    boolean(attr::lens_bloom_use, L"Use bloom"),
    choice(attr::lens_bloom_mode, L"Bloom mode", convolution_modes, 0),
    integer(attr::lens_bloom, L"Bloom amount", 100).range(1, 12800).step(5),
    percent(attr::lens_bloom_ratio, L"Bloom ratio", 0),
    boolean(attr::lens_glare_use, L"Use glare"),
    choice(attr::lens_glare_mode, L"Glare mode", convolution_modes, 0),
    integer(attr::lens_glare, L"Glare amount", 50).range(1, 12800).step(5),
    percent(attr::lens_glare_ratio, L"Glare ratio", 0),
    percent(attr::lens_glare_fringe, L"Glare fringe", 0),
    integer(attr::lens_glare_blades, L"Aperture blades", 6).range(3, 11),
    integer(attr::lens_glare_angle, L"Aperture angle", 15).range(0, 360).unit(L"º"),

    boolean(attr::details_sharpen_use, L"Use sharpen"),
    percent(attr::details_sharpen, L"Sharpen amount", 100).range(1, 250),
    real(attr::details_sharpen_radius, L"Sharpen radius", 0.8).range(0.1, 16).unit(L"px"),

    boolean(attr::lightmixer_use, L"On"),
    boolean(attr::lightmixer_a_use, L"Amb use", true),
    mixer_power(attr::lightmixer_a_power, L"Amb"),
    color(attr::lightmixer_a_color, L"Amb color", white),
    boolean(attr::lightmixer_s_use, L"Sun use", true),
    mixer_power(attr::lightmixer_s_power, L"Sun"),
    color(attr::lightmixer_s_color, L"Sun color", white),
    boolean(attr::lightmixer_1_use, L"Lm1 use", true),
    mixer_power(attr::lightmixer_1_power, L"Lm1"),
    color(attr::lightmixer_1_color, L"Lm1 color", white),
    boolean(attr::lightmixer_2_use, L"Lm2 use", true),
    mixer_power(attr::lightmixer_2_power, L"Lm2"),
    color(attr::lightmixer_2_color, L"Lm2 color", white),
    boolean(attr::lightmixer_3_use, L"Lm3 use", true),
    mixer_power(attr::lightmixer_3_power, L"Lm3"),
    color(attr::lightmixer_3_color, L"Lm3 color", white),
    boolean(attr::lightmixer_4_use, L"Lm4 use", true),
    mixer_power(attr::lightmixer_4_power, L"Lm4"),
    color(attr::lightmixer_4_color, L"Lm4 color", white),
    boolean(attr::lightmixer_5_use, L"Lm5 use", true),
    mixer_power(attr::lightmixer_5_power, L"Lm5"),
    color(attr::lightmixer_5_color, L"Lm5 color", white),
    boolean(attr::lightmixer_6_use, L"Lm6 use", true),
    mixer_power(attr::lightmixer_6_power, L"Lm6"),
    color(attr::lightmixer_6_color, L"Lm6 color", white),
    boolean(attr::lightmixer_7_use, L"Lm7 use", true),
    mixer_power(attr::lightmixer_7_power, L"Lm7"),
    color(attr::lightmixer_7_color, L"Lm7 color", white),
    boolean(attr::lightmixer_8_use, L"Lm8 use", true),
    mixer_power(attr::lightmixer_8_power, L"Lm8"),
    color(attr::lightmixer_8_color, L"Lm8 color", white),

    boolean(attr::import_alpha_embed, L"Embed Alpha as opacity"),
    boolean(attr::import_alpha_unmul, L"Un-multiply RGB using Alpha"),
    boolean(attr::import_show_dialog, L"Show this dialog", true),
};

}  // namespace

void xveltrafx_c<float>::declare_attributes() {
    for (const u32 section : {0, 1, 2}) node().expand_section(section);
    node().add_attrs(attributes);
}

}  // namespace quillmark::qmkit::qsc
