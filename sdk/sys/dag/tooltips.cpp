#include "sys/dag/tooltips.h"

#include <algorithm>

#include "sys/dag/scene_tooltips.h"
#include "sys/ids.h"

namespace quillmark::qmkit::sys::dag {
namespace {

using namespace qmkit::attr;

constexpr auto gamma_help =
    L"Controls the brightness of the midtones, affecting also the overall contrast. Low values darken the midtones and "
    L"increase the contrast. High values brighten the midtones and decrease the contrast.";
constexpr auto burn_help = L"Controls how aggressively powerful intensities are clamped to (or bent towards) white.";
constexpr auto radius_help = L"Defines the radius around each pixel where local contrast is analyzed.";
constexpr auto hardness_help = L"Defines the hardness of the local adaptation algorithm.";
constexpr auto compression_help =
    L"Defines the amount of compression applied to make low and high luminances come closer.";
constexpr auto lightness_help = L"Controls the overall lightness of the output image.";
constexpr auto threshold_help = L"Defines the luminance boundaries used to explore local contrast.";

constexpr tooltip_t settings_tooltips[] = {
    {display_mode, L"Display mode", L"Selects the preview display mode."},
    {mask_use, L"Selection mask", L"Specifies whether the selection mask must constrain the VeltraFX filter or not."},
    {tmap_use, L"Tonemapping",
     L"Enables or disables the VeltraFX tonemapping system. Tonemapping compresses High-Dynamic Range (HDR) colors to "
     L"a displayable Low-Dynamic range (LDR). This means that the resulting image is always LDR if tonemapping is "
     L"enabled, even if the bit-depth is 32-bit. In general, tonemapping only makes sense for HDR images where the "
     L"maximum luminance exceeds white."},
    {tmap_response, L"Film response",
     L"Selects a film response operator. Each operator defines a particular color grading preset that reproduces the "
     L"behavior of some real-life photographic film or sensor."},
    {tmap_iso, L"Film speed",
     L"The ISO control is used as an amplifier of the intensity of the image. At ISO=100, the image keeps its original "
     L"power unmodified."},
    {tmap_gamma, L"Gamma correction", gamma_help},
    {tmap_gamma1, L"Gamma correction", gamma_help},
    {tmap_brightness, L"Brightness", L"Controls the global brightness of the image."},
    {tmap_contrast, L"Contrast", L"Controls the global contrast of the image."},
    {tmap_saturation, L"Saturation", L"Controls the global saturation of the image."},
    {tmap_whitepoint_use, L"White balance", L"Enables or disables the white balance control."},
    {tmap_whitepoint, L"White balance",
     L"Adjusts the white balance of the resulting tonemapped image. Lower temperature values give a colder (blue-ish) "
     L"look to the tonemapped image, while higher temperature values give a warmer (orange-ish) look."},
    {tmap_histo_mode, L"Histogram",
     L"Controls the way in which the contrast of the output image is adjusted, based on its histogram. Some local "
     L"tonemapping operators rely on a final adjustment step to stretch the resulting luminances to cover the range "
     L"[0..1] (black to white) as much as possible. In general, histogram normalization or equalization maximize the "
     L"contrast of the tonemapped image."},
    {tmap_histo_white_clip, L"White clip",
     L"Slides the position of white in the output image. Higher values stretch the image's histogram on the right so "
     L"bright values become brighter."},
    {tmap_histo_black_clip, L"Black clip",
     L"Slides the position of black in the output image. Higher values stretch the image's histogram on the left so "
     L"dark values become darker."},
    {tmap_local_mode, L"Tonemapping operator",
     L"Local adaptation operators automatically select a tone compression value for each pixel according to the local "
     L"features of the image. These algorithms can show artifacts (e.g., halo effect and ringing) and the output can "
     L"look unrealistic. However, they can (if used correctly) provide the best visual performance, since human vision "
     L"is mainly sensitive to local contrast."},
    {tmap_g_rh_02_burn, L"Burn", burn_help},
    {tmap_l_rh_02_burn, L"Burn", burn_help},
    {tmap_l_rh_02_radius, L"Local radius", radius_help},
    {tmap_l_rh_02_eps, L"Hardness threshold", hardness_help},
    {tmap_l_rh_02_phi, L"Hardness threshold", hardness_help},
    {tmap_g_rh_05_compression, L"Compression", compression_help},
    {tmap_g_rh_05_lightness, L"Lightness", lightness_help},
    {tmap_l_rh_05_radius, L"Local radius", radius_help},
    {tmap_l_rh_05_threshold, L"Luminance threshold", threshold_help},
    {tmap_l_rh_05_compression, L"Compression", compression_help},
    {tmap_l_rh_05_lightness, L"Lightness", lightness_help},
    {tmap_l_qm_14_compression, L"Compression", compression_help},
    {tmap_l_qm_14_details, L"Fine details",
     L"Controls the amount of fine details added back to the image after luminance compression is performed."},
    {tmap_l_qm_14_radius, L"Local radius", radius_help},
    {tmap_l_qm_14_threshold, L"Luminance threshold", threshold_help},
    {tmap_l_qm_14_log_base, L"Curvature",
     L"Defines the curvature used to analyze luminances. The curvature sets a trade-off between contrast and wash-out. "
     L"In most cases, the highest curvature value works best."},
    {noise_despeckle_use, L"Despeckler",
     L"Enables or disables the VeltraFX despeckling algorithm. Said algorithm analyzes each pixel in the image, "
     L"figuring out what visual feature the pixel belongs to. This is done by progressively forming a cluster with the "
     L"neighbors of the pixel. Neighboring pixels are clustered as long as they fall behind some luminance and "
     L"chrominance threshold. Big clusters are considered important visual features, while tiny clusters are tagged as "
     L"speckles, and removed from the image in a second pass."},
    {noise_despeckle_n, L"Cluster size",
     L"Determines the largest cluster of pixels that can be considered a speckle. For example, if count=3, then the "
     L"despeckling algorithm will decide that visual features (clusters) of 1, 2, or 3 pixels are speckles, and visual "
     L"features of 4 or more pixels are not speckles."},
    {noise_despeckle_y, L"Luminance threshold",
     L"Defines the threshold for luminance at the boundaries of a cluster. Lower threshold values make the cluster "
     L"forming phase of the algorithm much more tolerant. On the other hand, high threshold values make the algorithm "
     L"only form clusters with pixels that are significantly brighter than their immediate neighbors."},
    {noise_despeckle_xy, L"Chrominance threshold",
     L"Defines the threshold for chrominance at the boundaries of a cluster. Lower threshold values make the cluster "
     L"forming phase of the algorithm much more tolerant. On the other hand, high threshold values make the algorithm "
     L"only form clusters with pixels that are significantly different in color to their immediate neighbors."},
    {noise_grain_use, L"Film grain", L"Enables or disables the VeltraFX film grain overlay."},
    {noise_grain, L"Film grain",
     L"Defines the average strength of the Gaussian noise distribution that is overlaid over the image."},
    {lens_vignetting_use, L"Vignetting",
     L"Enables or disables the VeltraFX vignetting overlay. Vignetting is a reduction of the image's brightness or "
     L"saturation at the periphery compared to the image center."},
    {lens_vignetting, L"Vignetting",
     L"The Field of View angle controls the amount of vignetting on the image. Higher values produce a much more "
     L"aggressive (darker) vignetting effect."},
    {lens_vignetting_ratio, L"Vignetting ratio",
     L"Controls the proportion of darkening between the center and the corners of the image. Low ratio values produce "
     L"a natural vignetting look. High ratio values balance the hardness of the vignetting effect towards the corners "
     L"of the image."},
    {lens_fringe_use, L"Chromatic fringe",
     L"Enables or disables the VeltraFX color fringe algorithm. Color fringe, a.k.a. chromatic aberration, is a type "
     L"of distortion in which there is a failure of a lens to focus all colors to the same convergence point. It "
     L"occurs because lenses have different refractive indices for different wavelenghts of light."},
    {lens_fringe, L"Chromatic fringe", L"Controls the amount of chromatic aberration at the edges of the image."},
    {lens_bloom_use, L"Lens bloom", L"Enables or disables the VeltraFX bloom overlay."},
    {lens_bloom_mode, L"Bloom mode",
     L"Selects the mode in which bloom is applied. The modes available range from a somewhat crude (but very fast) "
     L"approximation to bloom, to pixel-perfect (but slower) bloom simulation."},
    {lens_bloom, L"Lens bloom", L"Controls the amount of bloom overlaid to the image."},
    {lens_bloom_ratio, L"Bloom ratio", L"Balances the amount of bloom in dark vs. bright areas of the image."},
    {lens_glare_use, L"Lens glare", L"Enables or disables the VeltraFX glare overlay."},
    {lens_glare_mode, L"Glare mode",
     L"Selects the mode in which glare is applied. The modes available range from a somewhat crude (but very fast) "
     L"approximation to glare, to pixel-perfect (but slower) glare simulation."},
    {lens_glare, L"Lens glare", L"Controls the amount of glare overlaid to the image."},
    {lens_glare_ratio, L"Glare ratio", L"Balances the amount of glare in dark vs. bright areas of the image."},
    {lens_glare_fringe, L"Glare fringe", L"Controls the amount of color fringe in the glare pattern."},
    {lens_glare_blades, L"Lens blades",
     L"Sets the number of blades of the camera's diaphragm. There is a correspondence between the shape of the "
     L"diaphragm and the number of streaks in the glare pattern."},
    {lens_glare_angle, L"Lens angle",
     L"Sets the rotation angle of the diaphragm, which effectively rotates the glare pattern around its center."},
    {details_sharpen_use, L"Edge sharpener",
     L"Enables or disables the VeltraFX detail enhancement algorithm. Sharpening performs an analysis of the "
     L"frequencies present in the image, and boosts high frequencies only, effectively enhancing edges and fine "
     L"details."},
    {details_sharpen, L"Edge sharpener",
     L"Defines the strength with which the enhancement algorithm is applied on the image."},
    {details_sharpen_radius, L"Local radius", L"Defines the radius in image pixels used for the frequency analysis."},
    {lightmixer_use, L"Enable LightMixer",
     L"Enables or disables the LightMixer compositing mode. This mode blends all the active LightMixer AOVs (layers), "
     L"modulating each one by a separate color and power multiplier."},
    {lightmixer_a_use, L"LightMixer (Ambient)", L"Enables or disables the LightMixer (Ambient) layer."},
    {lightmixer_a_power, L"LightMixer (Ambient)",
     L"Defines the power with which the LightMixer (Ambient) layer is composited."},
    {lightmixer_a_color, L"LightMixer (Ambient) modulation",
     L"Defines the power with which the LightMixer (Ambient) layer is composited."},
    {lightmixer_s_use, L"LightMixer (Sun)", L"Enables or disables the LightMixer (Sun) layer."},
    {lightmixer_s_power, L"LightMixer (Sun)",
     L"Defines the power with which the LightMixer (Sun) layer is composited."},
    {lightmixer_s_color, L"LightMixer (Sun) modulation",
     L"Defines the color with which the LightMixer (Sun) layer is modulated."},
    {lightmixer_1_use, L"LightMixer (#1)", L"Enables or disables the LightMixer (#1) layer."},
    {lightmixer_1_power, L"LightMixer (#1)", L"Defines the power with which the LightMixer (#1) layer is composited."},
    {lightmixer_1_color, L"LightMixer (#1) modulation",
     L"Defines the color with which the LightMixer (#1) layer is modulated."},
    {lightmixer_2_use, L"LightMixer (#2)", L"Enables or disables the LightMixer (#2) layer."},
    {lightmixer_2_power, L"LightMixer (#2)", L"Defines the power with which the LightMixer (#2) layer is composited."},
    {lightmixer_2_color, L"LightMixer (#2) modulation",
     L"Defines the color with which the LightMixer (#2) layer is modulated."},
    {lightmixer_3_use, L"LightMixer (#3)", L"Enables or disables the LightMixer (#3) layer."},
    {lightmixer_3_power, L"LightMixer (#3)", L"Defines the power with which the LightMixer (#3) layer is composited."},
    {lightmixer_3_color, L"LightMixer (#3) modulation",
     L"Defines the color with which the LightMixer (#3) layer is modulated."},
    {lightmixer_4_use, L"LightMixer (#4)", L"Enables or disables the LightMixer (#4) layer."},
    {lightmixer_4_power, L"LightMixer (#4)", L"Defines the power with which the LightMixer (#4) layer is composited."},
    {lightmixer_4_color, L"LightMixer (#4) modulation",
     L"Defines the color with which the LightMixer (#4) layer is modulated."},
    {lightmixer_5_use, L"LightMixer (#5)", L"Enables or disables the LightMixer (#5) layer."},
    {lightmixer_5_power, L"LightMixer (#5)", L"Defines the power with which the LightMixer (#5) layer is composited."},
    {lightmixer_5_color, L"LightMixer (#5) modulation",
     L"Defines the color with which the LightMixer (#5) layer is modulated."},
    {lightmixer_6_use, L"LightMixer (#6)", L"Enables or disables the LightMixer (#6) layer."},
    {lightmixer_6_power, L"LightMixer (#6)", L"Defines the power with which the LightMixer (#6) layer is composited."},
    {lightmixer_6_color, L"LightMixer (#6) modulation",
     L"Defines the color with which the LightMixer (#6) layer is modulated."},
    {lightmixer_7_use, L"LightMixer (#7)", L"Enables or disables the LightMixer (#7) layer."},
    {lightmixer_7_power, L"LightMixer (#7)", L"Defines the power with which the LightMixer (#7) layer is composited."},
    {lightmixer_7_color, L"LightMixer (#7) modulation",
     L"Defines the color with which the LightMixer (#7) layer is modulated."},
    {lightmixer_8_use, L"LightMixer (#8)", L"Enables or disables the LightMixer (#8) layer."},
    {lightmixer_8_power, L"LightMixer (#8)", L"Defines the power with which the LightMixer (#8) layer is composited."},
    {lightmixer_8_color, L"LightMixer (#8) modulation",
     L"Defines the color with which the LightMixer (#8) layer is modulated."},
};

}  // namespace

const wchar_t* attr_tooltip(u32 id, bool caption) {
    for (const auto table : {std::span<const tooltip_t>(settings_tooltips), scene_tooltips()}) {
        const auto tooltip = std::ranges::find(table, id, &tooltip_t::id);
        if (tooltip != table.end()) return caption ? tooltip->caption : tooltip->help;
    }
    return nullptr;
}

}  // namespace quillmark::qmkit::sys::dag
