#include "qsc/generator.h"
#include "qsc/nodes/gen/cache.h"
#include "qsc/nodes/obj/cloud.h"
#include "qsc/nodes/obj/field.h"
#include "qsc/rttree/rttree.h"
#include "tests/support/scenery.h"

namespace quillmark::qmkit::qsc {
namespace {

using namespace test;
using namespace obj;

/// Has a base of two triangles that face up, with areas of 1 to 3.
struct Generators : testing::Test {
    node_ref_c add(u32 class_id, i32 count) {
        const bool fur = class_id == cid::gen_fur;
        const node_ref_c generator = scene.add(class_id);
        generator.set_int(fur ? attr::fur_count : attr::scatter_count, count);
        scene.link(base, attr::geom_out, generator, fur ? attr::fur_base : attr::scatter_base);
        return generator;
    }

    template <class Object>
    Object& result(size_t index = 0) {
        return *sys::dag::find_node(scene.graph(), Object::static_id, index).template as<Object>();
    }

    /// The first fibre after a new warm-up, from its root.
    std::vector<vec3_t> strand() {
        scene.warm();
        const field_c& field = result<field_c>();
        std::vector<vec3_t> points;
        for (size_t i = 0; i < field.fibers()[0].count; ++i) {
            points.push_back(field.point(0, 0, i).position - field.point(0, 0, 0).position);
        }
        return points;
    }

    scenery_c scene;
    node_ref_c base = scene.add_mesh({flat_triangle(1, 1), flat_triangle(3, 1, {10, 0, 0})}).owner_node();
};

float as_uniform(std::mt19937& engine) { return static_cast<float>(engine() / 4294967295.0); }

TEST_F(Generators, SpreadPointsByAreaInRightHandedFrames) {
    const auto points = gen_c::build_pivots(base, 8000, nullptr, 5);
    ASSERT_EQ(points.count(), 8000u);
    EXPECT_NEAR(std::ranges::count_if(points, [](auto& point) { return point.position.x < 5; }), 2000, 120);
    for (const gen_c::pivot_t& point : points) {
        const vec2_t uv = point.uv;
        ASSERT_TRUE(uv.x >= 0 && uv.y >= 0 && uv.x + uv.y <= 1.000001f);
        ASSERT_TRUE(close_to(point.position, {point.position.x < 5 ? uv.x : 10 + 3 * uv.x, uv.y, 0}));
        ASSERT_TRUE(close_to(cross(point.a, point.t), {0, 0, 1}));
    }
    EXPECT_TRUE(gen_c::build_pivots(scene.add(cid::obj_light), 10, nullptr, 0).empty());
    EXPECT_TRUE(gen_c::build_pivots(scene.add(cid::obj_geom), 10, nullptr, 0).empty());
}

TEST_F(Generators, SampleMeshesThatAreNotShownButNotThoseThatAreDamaged) {
    geom_c& unplaced = scene.place<geom_c>({});
    scene.add_mesh(unplaced, {flat_triangle(2, 2, {0, 0, 7})});
    scene.add_mesh(unplaced, {flat_triangle(50, 50)}).keys[0].triangles[0].vertex[2] = 3;
    ASSERT_TRUE(unplaced.renderable_meshes().empty());

    const auto points = gen_c::build_pivots(unplaced.node(), 50, nullptr, 0);
    ASSERT_EQ(points.count(), 50u);
    for (const gen_c::pivot_t& point : points)
        ASSERT_TRUE(close_to(point.position, {2 * point.uv.x, 2 * point.uv.y, 7}));
}

TEST_F(Generators, DrawTheirNumbersInAFixedOrder) {
    std::mt19937 engine(7 + 123);
    for (const gen_c::pivot_t& point : gen_c::build_pivots(base, 5, nullptr, 7)) {
        EXPECT_EQ(point.position.x < 5, as_uniform(engine) < 0.25f);
        const vec2_t uv{as_uniform(engine), as_uniform(engine)};
        EXPECT_EQ(point.uv, (uv.x + uv.y > 1 ? vec2_t{1, 1} - uv : uv));
        const float spin = 2 * sys::pi * as_uniform(engine);
        EXPECT_TRUE(close_to(point.a, {-std::cos(spin), -std::sin(spin), 0}));
    }
}

TEST_F(Generators, MapsWeighByTheirLuminance) {
    // The colour (u, v, 0) has the mean (1/3, 1/3, 0) on each triangle.
    const node_ref_c ramp = scene.add(cid::map_colorgen);
    EXPECT_NEAR(gen_c::build_pivots(base, 8000, ramp, 0).count(), 8000 * (0.212639 + 0.715169) / 3, 130);
    EXPECT_FLOAT_EQ(gen_c::vary(1, 10, 0.25f, {0, 1}, ramp), 12.5f * 0.715169f);
    EXPECT_FLOAT_EQ(gen_c::vary(0, 10, 0.25f, {}, base), 7.5f);
}

TEST(TangentFrame, LeavesOutTheSmallestComponent) {
    const std::pair<vec3_t, vec3_t> cases[] = {
        {{0, 0, 1}, {0, -1, 0}}, {{}, {0, -1, 0}}, {{3, 4, 1}, {-0.8f, 0.6f, 0}}, {{3, 1, 4}, {-0.8f, 0, 0.6f}}};
    for (const auto& [normal, t] : cases) EXPECT_TRUE(close_to(gen::tangent_frame(normal).t, t));
    EXPECT_TRUE(close_to(gen::tangent_frame({}).a, {-1, 0, 0}));
}

TEST_F(Generators, FurBendsUnderItsOwnWeight) {
    const node_ref_c fur = add(cid::gen_fur, 10);
    for (const u32 id : {attr::fur_length_var, attr::fur_direction_var, attr::fur_stiffness_var, attr::fur_gravity_var,
                         attr::fur_gravity, attr::fur_direction}) {
        fur.set_real(id, 0);
    }
    fur.set_int(attr::fur_segments, 2);
    fur.set_int(attr::fur_primitive, 1);
    const std::vector<vec3_t> straight = strand();
    ASSERT_EQ(straight.size(), 3u);
    EXPECT_TRUE(close_to(straight[1], {0, 0, 2.048f}, 1e-3f) && close_to(straight[2], {0, 0, 4.096f}, 1e-3f));
    EXPECT_FLOAT_EQ(result<field_c>().point(0, 9, 1).radius, 2.5f * 0.04096f);
    EXPECT_EQ(result<field_c>().node().get_int(attr::field_primitive), 1);
    EXPECT_EQ(result<field_c>().get_name(), L"Generator");

    // A slight push D turns an even fibre by 20 S D L (t - t² / 2), which moves its tip by 20 S D L² / 3.
    fur.set_real(attr::fur_radius_tip, 3);
    fur.set_real(attr::fur_stiffness, 50);
    fur.set_real(attr::fur_direction, 0.5f);
    const vec3_t tip = strand().back();
    EXPECT_NEAR(std::hypot(tip.x, tip.y), 20 * 0.25 * 0.005 * 4.096 * 4.096 / 3, 0.002);

    fur.set_real(attr::fur_gravity, 250);
    EXPECT_LT(strand().back().z, 0);
    fur.set_real(attr::fur_stiffness, 100);
    EXPECT_EQ(strand(), straight);
}

TEST_F(Generators, EqualSeedsRepeatAndFursKeepTheirOwnMaterials) {
    std::vector<node_ref_c> materials;
    for (const wchar_t* const alias : {L"red", L"blue", L"grey"}) {
        materials.push_back(scene.add(cid::mtl_bsdf));
        materials.back().set_text(attr::mtl_alias, alias);
        const node_ref_c fur = add(cid::gen_fur, 10);
        fur.set_text(attr::fur_qmt, alias);
        fur.set_int(attr::fur_qrn_seed, materials.size() == 3);
    }
    scene.warm();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(result<field_c>(i).node().linked_node(attr::field_mtl), materials[i]);
    const auto last_tip = [&](size_t field) { return result<field_c>(field).point(0, 9, 3).position; };
    EXPECT_EQ(last_tip(0), last_tip(1));
    EXPECT_NE(last_tip(0), last_tip(2));
}

TEST_F(Generators, ScatterScalesTheSampledFrames) {
    const node_ref_c scatter = add(cid::gen_scatter, 10);
    scatter.set_text(attr::scatter_source, L"Pebble");
    scatter.set_int(attr::scatter_qrn_seed, 3);
    scatter.set_real(attr::scatter_size_y, 0);
    scatter.set_real(attr::scatter_size_z, 200);
    scatter.set_real(attr::scatter_size_z_var, 0);
    scene.warm();

    const cloud_c& cloud = result<cloud_c>();
    EXPECT_EQ(cloud.node().get_text(attr::cloud_source), L"Pebble");
    ASSERT_EQ(cloud.instance_count(), 10u);
    std::mt19937 engine(3);
    for (size_t i = 0; const gen_c::pivot_t& point : gen_c::build_pivots(base, 10, nullptr, 3)) {
        const num::pivot_t frame = cloud.instance_transform(i++);
        EXPECT_EQ(frame.origin, point.position);
        EXPECT_TRUE(close_to(frame.axes[0], point.a * (0.75f + as_uniform(engine) / 2)));
        EXPECT_TRUE(close_to(frame.axes[1], {}) && close_to(frame.axes[2], {0, 0, 2}));
        engine.discard(2);
    }
}

TEST_F(Generators, NeverPileUpTheirResults) {
    const node_ref_c fur = add(cid::gen_fur, 10);
    add(cid::gen_scatter, 20).set_text(attr::scatter_source, L"Object");
    scene.add(cid::gen_scatter);
    const size_t cold = scene.graph().nodes().count();
    for (const bool cool : {false, true, true}) {
        scene.warm();
        EXPECT_EQ(scene.graph().nodes().count(), cold + 2);
        EXPECT_EQ(scene.tree()->primitive_count(), 1u + 30 + 20);
        EXPECT_TRUE(result<cloud_c>().node().has_flags(sys::dag::node_flag::transient));
        if (cool) scene.cool_down();
    }
    EXPECT_EQ(scene.graph().nodes().count(), cold);

    fur.get_proxy()->warm_up(&scene.transcript);
    EXPECT_EQ(scene.graph().nodes().count(), cold);
    for (int run = 0; run < 2; ++run) fur.get_proxy()->warm_up(&scene);
    EXPECT_EQ(scene.graph().nodes().count(), cold + 1);
    EXPECT_FALSE(result<field_c>().node().has_flags(sys::dag::node_flag::transient));
}

TEST(GeneratorCache, MakesACloudOfEachSet) {
    scene_c scene;
    cache_c cache;
    for (const size_t key : {0, 1, 0}) cache.add_named_point(key, moved_to({1, 2, 3}), L"b");
    cache.add_named_point(0, {}, L"a");
    const auto clouds = cache.transfer_cloud(scene, L"made");
    ASSERT_EQ(clouds.count(), 2u);
    EXPECT_EQ(clouds[0].get_text(attr::cloud_source), L"a");
    cloud_c& cloud = *clouds[1].as<cloud_c>();
    EXPECT_TRUE(cloud.key_count() == 2 && cloud.primitive_count() == 2);
    EXPECT_EQ(cloud.point(1, 0).frame, moved_to({1, 2, 3}));
    EXPECT_EQ(cloud.point(1, 1).frame, (num::pivot_t{{}, {}}));
}

TEST(GeneratorCache, MakesAFieldOnlyOfRecordsThatFit) {
    scene_c scene;
    const auto transfer = [&](auto spoil) {
        cache_c cache;
        for (const size_t fiber : {1, 0}) {
            cache.add_fiber(fiber, {1.0f * fiber, 0}, {});
            for (size_t i = 0; i < 2 * (3 - fiber); ++i) cache.add_fiber_point(i % 2, fiber, i / 2, {}, 1.0f * i);
        }
        spoil(cache);
        return cache.transfer_field(scene, L"made", true).as<field_c>();
    };
    EXPECT_FALSE(transfer([](cache_c& cache) { cache.clear(); }));
    EXPECT_FALSE(transfer([](cache_c& cache) { cache.add_fiber(2, {}, {}); }));
    EXPECT_FALSE(transfer([](cache_c& cache) { cache.add_fiber_point(0, 2, 0, {}, 0); }));
    EXPECT_FALSE(transfer([](cache_c& cache) { cache.add_fiber_point(0, 1, 0, {}, 0); }));
    EXPECT_FALSE(
        transfer([](cache_c& cache) { cache.add_fiber_point(0, 1, 3, {}, 0), cache.add_fiber_point(1, 1, 2, {}, 0); }));
    EXPECT_EQ(scene.count_objects(), 0u);

    const field_c* const field = transfer([](cache_c&) {});
    ASSERT_TRUE(field && field->has_sound_fibers());
    EXPECT_TRUE(field->fibers()[1].first == 6 && field->fibers()[1].count == 2 && field->fibers()[1].values.x == 1);
    EXPECT_EQ(field->point(1, 0, 2).radius, 5);
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
