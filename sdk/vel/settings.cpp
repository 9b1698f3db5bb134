#include "vel/settings.h"

#include <utility>

#include "sys/dag/node_ref.h"
#include "vel/stage.h"

namespace quillmark::qmkit::vel {
namespace {

using sys::dag::node_ref_c;

constexpr std::pair<u32, u32> stage_switches[] = {
    {stage::despeckle, attr::noise_despeckle_use},
    {stage::fringe, attr::lens_fringe_use},
    {stage::bloom, attr::lens_bloom_use},
    {stage::glare, attr::lens_glare_use},
    {stage::vignetting, attr::lens_vignetting_use},
    {stage::grain, attr::noise_grain_use},
    {stage::tonemap, attr::tmap_use},
    {stage::sharpen, attr::details_sharpen_use},
};

float percent(node_ref_c node, u32 id) { return node.get_real(id) * 0.01f; }
float per_mille(node_ref_c node, u32 id) { return node.get_real(id) * 0.001f; }

xreinhard_c<float>::params_t read_tone(node_ref_c node) {
    return {
        .iso = percent(node, attr::tmap_iso),
        .midtones = percent(node, attr::tmap_gamma1),
        .histo_mode = static_cast<histogram_mode>(node.get_int(attr::tmap_histo_mode)),
        .white_clip = percent(node, attr::tmap_histo_white_clip),
        .black_clip = percent(node, attr::tmap_histo_black_clip),
        .op = static_cast<tone_operator>(node.get_int(attr::tmap_local_mode)),
        .g02_burn = percent(node, attr::tmap_g_rh_02_burn),
        .l02_burn = percent(node, attr::tmap_l_rh_02_burn),
        .l02_radius = percent(node, attr::tmap_l_rh_02_radius),
        .l02_eps = percent(node, attr::tmap_l_rh_02_eps),
        .l02_phi = percent(node, attr::tmap_l_rh_02_phi),
        .g05_compression = percent(node, attr::tmap_g_rh_05_compression),
        .g05_lightness = percent(node, attr::tmap_g_rh_05_lightness),
        .l05_compression = percent(node, attr::tmap_l_rh_05_compression),
        .l05_lightness = percent(node, attr::tmap_l_rh_05_lightness),
        .l05_radius = percent(node, attr::tmap_l_rh_05_radius),
        .l05_threshold = percent(node, attr::tmap_l_rh_05_threshold),
        .qm14_radius = percent(node, attr::tmap_l_qm_14_radius),
        .qm14_threshold = percent(node, attr::tmap_l_qm_14_threshold),
        .qm14_compression = percent(node, attr::tmap_l_qm_14_compression),
        .qm14_details = percent(node, attr::tmap_l_qm_14_details),
        .qm14_log_base = percent(node, attr::tmap_l_qm_14_log_base),
    };
}

scatter_params_t read_scatter(node_ref_c node, u32 mode, u32 amount, u32 ratio) {
    return {static_cast<convolution_mode>(node.get_int(mode)), per_mille(node, amount), percent(node, ratio)};
}

}  // namespace

std::optional<settings_t> read_settings(const sys::object_c& object) {
    const node_ref_c node(object);
    if (!node.is_a(cid::veltrafx)) return std::nullopt;

    settings_t settings{
        .despeckle = {.cluster_count = node.get_int(attr::noise_despeckle_n),
                      .luminance_ratio = node.get_real(attr::noise_despeckle_y),
                      .chromatic_distance = node.get_real(attr::noise_despeckle_xy)},
        .fringe = per_mille(node, attr::lens_fringe),
        .bloom = read_scatter(node, attr::lens_bloom_mode, attr::lens_bloom, attr::lens_bloom_ratio),
        .glare = {.scatter = read_scatter(node, attr::lens_glare_mode, attr::lens_glare, attr::lens_glare_ratio),
                  .fringe = per_mille(node, attr::lens_glare_fringe),
                  .blades = node.get_int(attr::lens_glare_blades),
                  .angle = node.get_int(attr::lens_glare_angle)},
        .vignetting_angle = node.get_real(attr::lens_vignetting),
        .vignetting_ratio = percent(node, attr::lens_vignetting_ratio),
        .grain_variance = node.get_real(attr::noise_grain) * 1e-6f,
        .tone = read_tone(node),
        .sharpen_amount = percent(node, attr::details_sharpen),
        .sharpen_radius = node.get_real(attr::details_sharpen_radius),
        .color = {.gamma = node.get_real(attr::tmap_gamma),
                  .response = node.get_int(attr::tmap_response),
                  .saturation = node.get_int(attr::tmap_saturation),
                  .white_point = node.get_int(attr::tmap_whitepoint)},
    };
    for (const auto& [bit, id] : stage_switches)
        if (node.get_bool(id)) settings.stages |= bit;
    return settings;
}

}  // namespace quillmark::qmkit::vel
