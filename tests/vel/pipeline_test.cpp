#include "vel/pipeline.h"

#include <limits>

#include "num/filter.h"
#include "num/instruction_set.h"
#include "sys/dag/iterators.h"
#include "tests/vel/settings_fixture.h"
#include "vel/response.h"
#include "vel/settings.h"

namespace quillmark::qmkit::vel {
namespace {

using namespace test;
using Pipeline = settings_fixture_c;

constexpr float infinity = std::numeric_limits<float>::infinity();

testing::AssertionResult is_light(const picture_t& picture) {
    for (const grid_t& grid : picture.channels)
        for (const float sample : grid.samples)
            if (!(sample >= 0 && sample < infinity)) return testing::AssertionFailure() << "a sample is " << sample;
    return testing::AssertionSuccess();
}

TEST_F(Pipeline, RefusesWhatIsNoSettingsNode) {
    for (const sys::object_c object : {sys::object_c(), sys::object_c(&document)}) {
        float r = -1, g = -1, b = -1;
        EXPECT_FALSE(Vph_c::process(object, &r, &g, &b, {1, 1}, {0, 0, 1, 1}, 1, stage::all));
        EXPECT_EQ(r, -1);
    }
}

TEST_F(Pipeline, WithoutStagesOnlyClamps) {
    const picture_t hostile{grid_t::row({-1, NAN, infinity, -infinity, 5, 1e30f}),
                            grid_t::row({infinity, 2, 3, 0, 0, 0}), grid_t::filled(6, 1, infinity)};
    const picture_t clamped{grid_t::row({0, 0, 1e30f, 0, 5, 1e30f}), grid_t::row({3, 2, 3, 0, 0, 0}),
                            grid_t::filled(6, 1, 0)};
    node.set_bool(attr::tmap_use, false);
    EXPECT_EQ(processed(hostile, stage::all), clamped);
    switch_every_stage_on();
    EXPECT_EQ(processed(hostile, 0x3E00), clamped);
}

TEST_F(Pipeline, DefaultsMapGreyThroughOperatorCameraCurveAndGamma) {
    // White comes back from the four-place matrices a little off white.
    const double l = 0.18 * (1 + 0.18 * 0.64) / 1.18, x = 0.9505, z = 1.0887;
    const double tint[] = {3.2406 * x - 1.5372 - 0.4986 * z, -0.9689 * x + 1.8758 + 0.0415 * z,
                           0.0557 * x - 0.204 + 1.057 * z};
    const picture_t result = processed(picture_t::filled(5, 3, 0.18f, 0.18f, 0.18f), stage::all);
    for (size_t c = 0; c < 3; ++c) {
        const double entry = l * tint[c] * 1023;
        const float* curve = &response_tables()[31][static_cast<size_t>(entry)];
        EXPECT_NEAR(result[c].at(4, 2), curve[0] + (entry - std::floor(entry)) * (curve[1] - curve[0]), 1e-5) << c;
    }
}

TEST_F(Pipeline, RunsItsStagesInOrderInTheUnitsOfTheSettings) {
    using filter_c = num::xfilter_c<float>;
    switch_every_stage_on();
    node.set_int(attr::lens_glare_fringe, 30);
    node.set_int(attr::lens_bloom_ratio, 20);
    node.set_int(attr::lens_vignetting_ratio, 40);
    const picture_t source = picture_t::random(24, 17);

    picture_t expected = source, light = picture_t::filled(24, 17, 0, 0, 0);
    const planes_t planes = expected.planes();
    rgb_to_yxy(pool(), planes);
    despeckle(pool(), planes, {4, 1.5f, 0.5f});
    yxy_to_rgb(pool(), planes);
    Vph_c::fringe(pool(), planes, source.frame(), 0.016f);
    add_bloom(pool(), planes, light.planes(), {convolution_mode::down_sampled, 0.1f, 0.2f});
    add_glare(pool(), planes, light.planes(), {{convolution_mode::down_sampled, 0.05f, 0}, 0.03f, 6, 15});
    for (size_t c = 0; c < 3; ++c) {
        filter_c::compute_op_plane(pool(), planes[c], num::filter_op::add, light[c].plane());
        filter_c::compute_op(pool(), planes[c], num::filter_op::vignetting, 54, 0.4f);
    }
    rgb_to_yxy(pool(), planes);
    xreinhard_c<float>().run(pool(), planes[0], {.iso = 0.05f, .g02_burn = 0.8f});
    grid_t soft = expected[0];
    filter_c::sharpen(pool(), soft.plane(), planes[0], 0.5f * 0.8f, 1);
    yxy_to_rgb(pool(), planes);
    color_pass(pool(), planes, {.gamma = 2.2f, .response = 1});

    node.set_int(attr::tmap_iso, 5);
    EXPECT_TRUE(agrees(processed(source, stage::all & ~stage::grain, 0.5f), expected, 1e-5));
}

TEST_F(Pipeline, GrainIsUnbiasedAndDiffersBetweenChannels) {
    node.set_bool(attr::noise_grain_use, true);
    node.set_int(attr::noise_grain, 100);
    const picture_t grainy = processed(picture_t::filled(200, 200, 2, 2, 2), stage::grain);
    double mean = 0, variance = 0;
    for (const float sample : grainy[0].samples) mean += sample / 40000.0, variance += std::pow(sample - 2, 2) / 40000;
    EXPECT_NEAR(mean, 2, 5e-4);
    // Six boxes of radius 0.00636 each keep 1 / 1.0127 of a sample.
    EXPECT_NEAR(variance, 1e-4 / std::pow(1.0127, 12), 6e-6);
    EXPECT_FALSE(agrees(grainy[0], grainy[1], 1e-3));
    EXPECT_FALSE(agrees(grainy[1], grainy[2], 1e-3));
}

TEST_F(Pipeline, PassesOverANullPlane) {
    switch_every_stage_on();
    picture_t picture = picture_t::random(9, 7);
    picture[1] = grid_t::filled(9, 7, 0);
    const picture_t expected = processed(picture, stage::bloom | stage::glare | stage::vignetting);
    EXPECT_TRUE(Vph_c::process(node, picture[0].samples.data(), nullptr, picture[2].samples.data(), {9, 7},
                               {0, 0, 9, 7}, 1, stage::all));
    EXPECT_EQ(picture, expected);
    EXPECT_TRUE(Vph_c::process(node, nullptr, nullptr, nullptr, {9, 7}, {4, 4, 4, 4}, 1, stage::all));
}

TEST_F(Pipeline, ResultsDependOnNeitherWorkersNorInstructionSet) {
    switch_every_stage_on();
    node.set_int(attr::lens_glare_fringe, 50);
    node.set_int(attr::tmap_gamma1, 20);
    for (int op = 0; op < 5; ++op) {
        node.set_int(attr::tmap_local_mode, op);
        node.set_int(attr::tmap_histo_mode, 1 + op % 2);
        node.set_int(attr::lens_bloom_mode, op % 3);
        settings_t settings = *read_settings(node);
        settings.stages &= ~stage::grain;
        const auto result = [&](size_t workers, bool avx2) {
            sys::thread::pool_c crew(workers);
            crew.start();
            picture_t picture = picture_t::random(67, 41);
            num::allow_avx2(avx2);
            Vph_c::run(crew, settings, picture.planes(), picture.frame());
            return picture;
        };
        const picture_t sse2 = result(1, false), alone = result(1, true);
        EXPECT_TRUE(agrees(sse2, alone)) << op;
        for (const size_t workers : {2, 7})
            EXPECT_TRUE(result(workers, true) == alone) << op << ", " << workers << " workers";
    }
}

/// A small image for each kind of trouble.
std::vector<picture_t> hostile_pictures() {
    std::vector<picture_t> pictures{picture_t::random(1, 1), picture_t::random(1, 9), picture_t::random(9, 1),
                                    picture_t::random(2, 2)};
    for (const float sample : {0.0f, NAN, infinity, 1e30f, std::numeric_limits<float>::max(), 1e-42f}) {
        pictures.push_back(picture_t::filled(3, 2, sample, sample, sample));
        picture_t& spotted = pictures.emplace_back(picture_t::random(7, 5));
        spotted[0].at(1, 1) = spotted[1].at(2, 1) = spotted[1].at(2, 2) = sample;
    }
    return pictures;
}

TEST_F(Pipeline, HostileImagesGiveFiniteLightFromEveryStage) {
    switch_every_stage_on();
    for (const picture_t& picture : hostile_pictures())
        for (u32 bit = 1; bit <= stage::all; bit <<= 1) EXPECT_TRUE(is_light(processed(picture, bit))) << bit;
}

TEST_F(Pipeline, BlindingLightComesOutWhiteNotBlack) {
    switch_every_stage_on();
    node.set_int(attr::tmap_iso, 12800);
    node.set_int(attr::tmap_gamma1, -100);
    for (const float sample : {1e30f, std::numeric_limits<float>::max()}) {
        for (const int side : {1, 5}) {
            const picture_t result = processed(picture_t::filled(side, side, sample, sample, sample), stage::all);
            EXPECT_TRUE(agrees(result, picture_t::filled(side, side, 1, 1, 1))) << sample << ", side " << side;
        }
    }
}

TEST_F(Pipeline, EverySettingAtBothEndsGivesFiniteLight) {
    const std::vector<picture_t> pictures = hostile_pictures();
    sys::thread::pool_c this_thread(1);
    // The conversions out of Yxy would turn NaN into black, so the operators are watched without them.
    const auto check = [&](const settings_t& settings) {
        settings_t early = settings, late = settings;
        late.stages = stage::tonemap | stage::sharpen;
        early.stages &= ~late.stages;
        for (picture_t picture : pictures) {
            Vph_c::run(this_thread, early, picture.planes(), picture.frame());
            ASSERT_TRUE(is_light(picture));

            grid_t luminance = picture[1];
            xreinhard_c<float>().run(this_thread, luminance.plane(), settings.tone);
            ASSERT_TRUE(is_light(picture_t::grey(luminance)));
            Vph_c::run(this_thread, late, picture.planes(), picture.frame());
            ASSERT_TRUE(is_light(picture));
        }
    };

    const std::pair<std::string_view, int> operator_of[] = {
        {".l.rh.02.", 1}, {".g.rh.05.", 2}, {".l.rh.05.", 3}, {".l.qm.14.", 4}, {".histo.", 2}};
    for (const sys::dag::plug_ref_c plug : sys::dag::plug_iter_c(node)) {
        const std::string_view key = sys::config_key_name(plug.id());
        if (key.ends_with(".use") || key.starts_with("veltrafx.lightmixer") || key.starts_with("veltrafx.import"))
            continue;
        for (const float beyond : {-1e6f, 1e6f}) {
            SCOPED_TRACE(testing::Message() << key << " towards " << beyond);
            node.reset_attrs();
            switch_every_stage_on();
            for (const auto& [part, op] : operator_of)
                if (key.find(part) != key.npos) node.set_int(attr::tmap_local_mode, op);
            plug.set_real(beyond);
            check(*read_settings(node));
        }
    }
}

TEST_F(Pipeline, AnOperatorHeedsItsOwnSettingsAndNoOthers) {
    constexpr std::string_view prefixes[] = {"veltrafx.tmap.g.rh.02.", "veltrafx.tmap.l.rh.02.",
                                             "veltrafx.tmap.g.rh.05.", "veltrafx.tmap.l.rh.05.",
                                             "veltrafx.tmap.l.qm.14."};
    const picture_t source = picture_t::random(48, 40);
    node.set_int(attr::tmap_l_rh_02_radius, 100);  // or all its scales would be alike in so small an image
    for (int op = 0; op < 5; ++op) {
        node.set_int(attr::tmap_local_mode, op);
        const picture_t before = processed(source, stage::all);
        for (const sys::dag::plug_ref_c plug : sys::dag::plug_iter_c(node)) {
            const std::string_view key = sys::config_key_name(plug.id());
            if (std::ranges::none_of(prefixes, [&](std::string_view prefix) { return key.starts_with(prefix); }))
                continue;
            const int kept = plug.get_int();
            plug.set_int(kept < 50 ? 90 : 5);
            EXPECT_EQ(processed(source, stage::all) != before, key.starts_with(prefixes[op]))
                << key << ", operator " << op;
            plug.set_int(kept);
        }
    }
}

}  // namespace
}  // namespace quillmark::qmkit::vel
