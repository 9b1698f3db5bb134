#include <limits>
#include <thread>

#include "sys/dag/plug.h"
#include "tests/qsc/map/map_fixture.h"

namespace quillmark::qmkit::qsc {
namespace {

using Map = map_fixture_c;
using sys::img_c;
using sys::rgb8_c;

TEST_F(Map, EveryClassDeclaresItsAttributesAndTakesAnyPoint) {
    const std::pair<u32, size_t> counts[] = {
        {cid::map_cellular, 30},   {cid::map_checker, 24}, {cid::map_colorgen, 21}, {cid::map_composite, 22},
        {cid::map_correction, 15}, {cid::map_dirt, 12},    {cid::map_filetex, 26},  {cid::map_fresnel, 4},
        {cid::map_gradient, 24},   {cid::map_mix, 9},      {cid::map_noise, 29},    {cid::map_photometric, 3},
        {cid::map_tiles, 28},
    };
    using limits = std::numeric_limits<float>;
    for (const auto& [class_id, count] : counts) {
        SCOPED_TRACE(sys::class_id_name(class_id));
        const node_ref_c node =
            make(class_id, {{attr::fresnel_preset, 3}, {attr::filetex_lerp, 1}, {attr::checker_soften, 0.2f}});
        EXPECT_EQ(node.get_plugs(sys::dag::side_t::both).count(), count);
        EXPECT_TRUE(node.has_flags(sys::dag::node_flag::live_swatch));
        EXPECT_EQ(at(node, limits::quiet_NaN(), limits::infinity(), -limits::infinity()), at(node, 0, 0));
        for (const float x : {limits::max(), -limits::max(), 3e9f, -1e-30f}) {
            EXPECT_THAT(at(node, x, x, x), is_grey(0.5f, 0.5f)) << x;
        }
    }

    status_t status{};
    EXPECT_FALSE(map_c::checked_ref(scene.find_globals_node(), &status));
    EXPECT_EQ(status, status_t::wrong_object);
    EXPECT_EQ(at(scene.find_globals_node(), 1, 1), vec3_t{});
}

TEST_F(Map, TransformsInOrder) {
    map_c::uvw_t placement;
    placement.w.set_rotation(90);
    placement.v.set_rotation(90);
    EXPECT_THAT(map_c::transform_uvw(placement, {1, 0.5f, 0.5f}, false), is_near({0.5f, 1, 0.5f}));

    // About u the point goes to (0.9, 0.3, 0.8), about v to (0.2, 0.3, 0.9), about w to (0.7, 0.2, 0.9).
    placement.three_dimensional = true;
    placement.u.set_rotation(90);
    placement.w.flip = true;
    EXPECT_THAT(map_c::transform_uvw(placement, {0.9f, 0.8f, 0.7f}, false), is_near({0.7f, 0.2f, 0.1f}));

    placement = {};
    placement.u = placement.v = placement.w = {.flip = true, .offset = 0.25f, .tiling = 2};
    placement.v.clamp = true;
    EXPECT_THAT(map_c::transform_uvw(placement, {0.4f, 0.4f, 0.4f}, false), is_near({1.45f, 1, 0.4f}));
}

TEST_F(Map, WarpsEnvironmentsOnly) {
    map_c::uvw_t placement;
    placement.warp = map_c::warp_t::light_probe;
    EXPECT_THAT(map_c::transform_uvw(placement, {0.5f, 0}, false), is_near({0.5f, 0}));
    EXPECT_THAT(map_c::transform_uvw(placement, {0.5f, 0.5f}, true), is_near({0.5f, 0.5f}));
    EXPECT_THAT(map_c::transform_uvw(placement, {0.5f, 0}, true), is_near({0.5f, 0.25f}));
    EXPECT_THAT(map_c::transform_uvw(placement, {0.625f, 0.5f}, true), is_near({0.625f, 0.5f}));
    placement.warp = map_c::warp_t::mirror_ball;
    EXPECT_THAT(map_c::transform_uvw(placement, {0.5f, 0}, true), is_near({0.5f, 0.146447f}));
}

TEST_F(Map, BakesUpwardsInsideTheClipRectangle) {
    img_c image(4, 2, sys::pixel_format::rgb8);
    image.fill(rgb8_c::blue);
    image.set_clip({0, 0, 2, 2});
    make(cid::map_colorgen).get_proxy()->render_swatch(image, 1);
    EXPECT_THAT(image.row<rgb8_c>(0),
                testing::ElementsAre(rgb8_c{32, 191, 0}, rgb8_c{96, 191, 0}, rgb8_c::blue, rgb8_c::blue));
    EXPECT_EQ(image.row<rgb8_c>(1)[0], (rgb8_c{32, 64, 0}));

    img_c pixel(1, 1, sys::pixel_format::rgb8);
    make(cid::map_checker).get_proxy()->render_swatch(pixel, 1);
    EXPECT_EQ(pixel.row<rgb8_c>(0)[0], rgb8_c::grey);

    img_c other(1, 1, sys::pixel_format::rgba8);
    make(cid::map_correction).get_proxy()->render_swatch(other, 0);
    EXPECT_THAT(other.bytes(), testing::Each(0));
}

TEST_F(Map, TakesALinkThatClosesACycleForNone) {
    // Each is half way from its A, which is black unless linked, to white.
    const node_ref_c first = make(cid::map_mix), second = make(cid::map_mix);
    link(first, second, attr::mix_a_color_map);
    second.find_plug(attr::map_out).get()->connect(*first.find_plug(attr::mix_a_color_map).get());
    EXPECT_THAT(at(first, 0, 0), is_grey(0.75f));
    EXPECT_THAT(at(second, 0, 0), is_grey(0.75f));

    ASSERT_TRUE(scene.save_file(nullptr, folder / L"cycle.qsc"));
    scene_c loaded;
    ASSERT_TRUE(loaded.load_file(nullptr, folder / L"cycle.qsc"));
    std::vector<int> baked;
    for (const node_ref_c node : loaded.nodes(cid::map)) baked.push_back(*node.get_proxy()->current_swatch().pixels());
    EXPECT_THAT(baked, testing::UnorderedElementsAre(128, 191));
}

TEST_F(Map, EndsLongChainsAndSharesBranchesOnEveryThread) {
    // Followed link by link, this graph has 3^1000 paths.
    node_ref_c top = make(cid::map_colorgen), shallow;
    for (int level = 0; level < 1000; ++level) {
        const node_ref_c below = std::exchange(top, make(cid::map_mix));
        for (const u32 input : {attr::mix_a_color_map, attr::mix_b_color_map, attr::mix_amount_map})
            link(below, top, input);
        if (level == 100) shallow = top;
    }
    EXPECT_THAT(at(top, 0.2f, 0.3f), is_grey(0.5f));
    EXPECT_THAT(at(shallow, 0.2f, 0.3f), is_near({0.2f, 0.3f, 0}));

    const auto sweep = [shallow](float v) {
        for (float u = 0; u < 1; u += 0.02f) EXPECT_EQ(at(shallow, u, v), (vec3_t{u, v, 0}));
    };
    std::thread other(sweep, 0.25f);
    sweep(0.75f);
    other.join();
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
