#include "qsc/nodes/map/perlin.h"
#include "tests/qsc/map/map_fixture.h"

namespace quillmark::qmkit::qsc {
namespace {

using ProceduralMap = map_fixture_c;
using map::perlin_noise;
using namespace attr;

TEST(PerlinNoise, MatchesTheReferenceAndRepeats) {
    EXPECT_NEAR(perlin_noise(3.14f, 42, 7), 0.136920, 1e-5);
    EXPECT_EQ(perlin_noise(5, -3, 1000), 0);
    EXPECT_EQ(perlin_noise(-0.25f, -7.5f, 0.75f), perlin_noise(255.75f, 248.5f, -255.25f));
    EXPECT_NEAR(perlin_noise(-1e-4f, 0.3f, 0.6f), perlin_noise(1e-4f, 0.3f, 0.6f), 1e-3);
}

TEST_F(ProceduralMap, BlendsFromBlackToWhiteByItsPattern) {
    const vec3_t p{0.3f, 0.6f, 0.45f};
    const auto octave = [p](float scale) { return perlin_noise(p.x * scale, p.y * scale, p.z * scale); };
    const float fractal = (octave(1) + octave(2) / 2 + octave(4) / 8) / 1.625f;
    const struct {
        u32 class_id;
        settings_t settings;
        vec3_t point;
        float grey;
    } cases[] = {
        {cid::map_noise, {}, {}, 0.5f},
        {cid::map_noise, {{noise_octaves, 2.5f}}, p, (fractal + 1) / 2},
        {cid::map_noise, {{noise_octaves, 1}, {noise_mode, 1}}, p, std::sqrt(std::abs(octave(1)))},
        {cid::map_noise, {{noise_lo, 0.2f}, {noise_hi, 0.6f}}, {}, 0.75f},
        {cid::map_noise, {{noise_lo, 0.6f}, {noise_hi, 0.2f}}, {}, 0.5f},
        {cid::map_cellular, {{cellular_octaves, 1}, {cellular_hi, 0.5f}, {cellular_mode, 3}}, {3.14f, 42, 7}, 0.27384f},
        {cid::map_checker, {}, {0.25f, 0.25f, 0.75f}, 1},
        {cid::map_checker, {{map_space, 1}}, {0.25f, 0.25f, 0.75f}, 0},
        {cid::map_checker, {}, {-0.25f, 0.25f}, 0},
        {cid::map_checker, {}, {0.5f, 0.25f}, 1},
        {cid::map_checker, {{map_tiling_u, 3}}, {0.25f, 0.25f}, 0},
        {cid::map_checker, {{checker_soften, 0.25f}}, {0.875f, 0.25f}, 0.125f},
        {cid::map_checker, {{checker_soften, 0.5f}}, {0.375f, 0.25f}, 0.75f},
        {cid::map_checker, {{checker_soften, 0.75f}}, {0.375f, 0.25f}, 1 - std::sqrt(0.125f)},
        {cid::map_checker, {{checker_soften, 1}}, {0.25f, 0.25f}, 0.5f},
        {cid::map_gradient, {}, {-0.25f, 0}, 0.75f},
        {cid::map_gradient, {{gradient_swap, 1}}, {1.25f, 0}, 0.75f},
        {cid::map_gradient, {{map_rotation_w, 90}, {map_offset_u, 0.1f}}, {0, 0.25f}, 0.85f},
        {cid::map_gradient, {{gradient_mode, 1}}, {0.5f, 0.5f}, 0.5f},
        {cid::map_gradient, {{gradient_mode, 1}}, {0.5f, 0.9f}, 0.75f},
        {cid::map_gradient, {{gradient_mode, 2}}, {0.65f, 0.7f}, 0.6f},
        {cid::map_gradient, {{gradient_mode, 3}}, {0.65f, 0.7f}, 0.5f},
        {cid::map_gradient, {{gradient_mode, 3}}, {0, 0}, 0},
        {cid::map_mix, {{mix_amount, 25}, {mix_swap, 1}}, p, 0.25f},
        {cid::map_dirt, {{dirt_swap, 1}}, p, 0.7f},
        {cid::map_dirt, {}, {1.5f, 0}, 1},
        {cid::map_tiles, {}, p, 0},
        {cid::map_composite, {}, p, 0},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(map_c::evaluate_ref(make(c.class_id, c.settings), c.point), is_grey(c.grey))
            << "case " << &c - cases;
    }
}

TEST_F(ProceduralMap, FollowsItsInputsAtTheUntransformedPoint) {
    const node_ref_c checker = make(cid::map_checker, {{map_tiling_u, 5}, {checker_swap, 1}});
    const node_ref_c ramp = make(cid::map_gradient);
    EXPECT_THAT(at(checker, 0.25f, 0.25f), is_grey(0));
    link(ramp, checker, checker_a_color_map);
    EXPECT_THAT(at(checker, 0.25f, 0.25f), is_grey(0.25f));
    ramp.set_bool(map_flip_u, true);
    EXPECT_THAT(at(checker, 0.25f, 0.25f), is_grey(0.75f));
    scene.graph().delete_node(ramp);
    EXPECT_THAT(at(checker, 0.25f, 0.25f), is_grey(0));

    const node_ref_c mix = make(cid::map_mix);
    link(make(cid::map_colorgen), mix, mix_amount_map);
    EXPECT_THAT(at(mix, -0.5f, 0.3f, 2), is_grey(0.3f * 0.715169f + 0.072192f));
}

TEST_F(ProceduralMap, CorrectsTheColoursOfSurfaces) {
    const vec3_t input{0.2f, 0.4f, 0.8f};
    const node_ref_c source = make(cid::map_colorgen);
    const std::pair<settings_t, vec3_t> cases[] = {
        {{{correction_bypass, 1}, {correction_invert, 1}}, {0.8f, 0.6f, 0.2f}},
        {{{correction_gamma, 100}}, {0.415665f, 0.606655f, 0.885401f}},
        {{{correction_r, 75}, {correction_g, -75}, {correction_b, 100}}, {0.3f, 0.2f, 1}},
        {{{correction_saturation, -50}}, {0.35f, 0.45f, 0.65f}},
        {{{correction_contrast, -30}}, {0.23f, 0.41f, 0.77f}},
        {{{correction_brightness, 20}, {correction_contrast, 30}}, {0.26f, 0.5f, 0.98f}},
        {{{correction_clamp_lo, 30}, {correction_clamp_hi, 50}}, {0.3f, 0.4f, 0.5f}},
        {{{correction_clamp_lo, 90}, {correction_clamp_hi, 10}}, {0.9f, 0.9f, 0.9f}},
    };
    for (const auto& [settings, expected] : cases) {
        const node_ref_c node = make(cid::map_correction, settings);
        link(source, node, correction_color_map);
        EXPECT_THAT(map_c::evaluate_ref(node, input, false), is_near(expected));
        EXPECT_EQ(map_c::evaluate_ref(node, input, true), input);
    }
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
