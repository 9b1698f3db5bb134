#include <functional>

#include "qsc/nodes/obj/cloud.h"
#include "qsc/nodes/obj/field.h"
#include "qsc/nodes/obj/light.h"
#include "qsc/rttree/bvh.h"
#include "tests/support/scenery.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::qsc::rttree {
namespace {

using namespace test;
using namespace obj;

constexpr float infinity = std::numeric_limits<float>::infinity();

hit_t trace(const rttree_c& tree, ray_t ray, float t_min = 0, float t_max = infinity, bool any = false,
            bool visible_only = false) {
    hit_t hit;
    ray.hit = &hit;
    tree.intersect(ray, t_min, t_max, any, visible_only);
    return hit;
}

const bvh_c& bvh_of(const scene_c& scene) { return *sys::object_cast<bvh_c>(scene.tree()); }

/// Displaces by 0 to 100 cm, as an 8-bit picture of 4 x 4 texels says.
node_ref_c add_displacement(scenery_c& scene, const temp_dir_c& folder, const std::function<u8(int, int)>& height) {
    sys::img_c picture(4, 4, sys::pixel_format::rgb8);
    for (int i = 0; i < 16; ++i) picture.pixel(i % 4, i / 4)[1] = height(i % 4, i / 4);
    EXPECT_TRUE(picture.save(folder / L"height.tga", 100));

    const node_ref_c material = scene.add(cid::mtl_bsdf), map = scene.add(cid::map_filetex);
    map.set_text(attr::filetex_path, folder / L"height.tga");
    scene.link(map, attr::map_out, material, attr::mtl_displacement_height_map);
    material.set_bool(attr::mtl_displacement_use, true);
    material.set_real(attr::mtl_displacement_height, 100);
    return material;
}

/// Where a ray meets a triangle's plane, and how far within its edges that is, as the least barycentric coordinate.
std::pair<float, float> meet(const ray_t& ray, const corners_t& p) {
    const vec3_t normal = cross(p[1] - p[0], p[2] - p[0]);
    const float t = dot(p[0] - ray.origin, normal) / dot(ray.direction, normal);
    const vec3_t at = ray.origin + ray.direction * t;
    const auto share = [&](size_t i) {
        return dot(cross(p[i] - at, p[(i + 1) % 3] - at), normal) / dot(normal, normal);
    };
    return {t, std::min({share(0), share(1), share(2)})};
}

/// Aims rays at random triangles, and holds the tree's answers against a test of every triangle.
void expect_same_hits_as_brute_force(const scene_c& scene, const rttree_c& tree) {
    std::vector<std::pair<const mesh_c*, size_t>> triangles;
    for (const node_ref_c node : scene.nodes(cid::obj_mesh)) {
        for (size_t i = 0; i < node.as<mesh_c>()->triangle_count(); ++i) triangles.push_back({node.as<mesh_c>(), i});
    }

    dice_t dice;
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        ray_t ray{.origin = dice.point(80), .time = 0.5f + dice.number(0.55f)};
        const auto [aimed_mesh, aimed] = triangles[dice.engine() % triangles.size()];
        const corners_t target = aimed_mesh->positions(aimed, ray.time);
        const vec3_t aim = target[i % 3] * 0.85f + (target[0] + target[1] + target[2]) * 0.05f;
        if (i % 8 == 0) ray.origin.x = aim.x;
        ray.direction = normalize(aim - ray.origin);
        const float t_min = i % 4 == 1 ? 60 : 0, t_max = i % 4 == 2 ? 70 : infinity;

        // Rounding decides about hits on an edge, so the answer may lie between these two.
        float surely = infinity, perhaps = infinity;
        for (const auto& [mesh, triangle] : triangles) {
            const auto [t, inside] = meet(ray, mesh->positions(triangle, ray.time));
            if (!(t > t_min && t < t_max)) continue;
            if (inside > 1e-3f) surely = std::min(surely, t);
            if (inside > -1e-3f) perhaps = std::min(perhaps, t);
        }
        const hit_t closest = trace(tree, ray, t_min, t_max);
        ASSERT_LE(closest.hit ? closest.t : infinity, surely * 1.001f) << "ray " << i;
        ASSERT_GE(closest.hit ? closest.t : infinity, perhaps * 0.999f) << "ray " << i;
        ASSERT_EQ(trace(tree, ray, t_min, t_max, true).hit, closest.hit) << "ray " << i;
        hits += closest.hit;
    }
    EXPECT_GT(hits, 200);
}

TEST(RayTree, FindsTheHitsThatBruteForceFinds) {
    struct shape_t {
        size_t pivots, keys;
    };
    struct case_t {
        const char* name;
        std::vector<shape_t> shapes;
        bool flat = false, displaced = false;
        i32 morton_levels = 0;
    };
    const case_t cases[] = {
        {"still", {{1, 1}, {1, 1}}},
        {"moving", {{3, 1}, {1, 1}}},
        {"deforming while it moves", {{2, 2}}},
        {"mixed key counts", {{5, 1}, {3, 4}, {4, 1}, {2, 2}}},
        {"more shapes than places", {{1, 3}}},
        {"displaced", {{2, 1}}, false, true},
        {"flat", {{1, 1}}, true},
        {"flat, by Morton code", {{1, 1}}, true, false, 2},
        {"by Morton code", {{2, 1}, {1, 1}}, false, false, 8},
    };
    for (const case_t& each : cases) {
        SCOPED_TRACE(each.name);
        dice_t dice;
        const temp_dir_c folder;
        scenery_c scene;
        scene.find_globals_node().set_int(attr::ray_tracing_min_depth, each.morton_levels);
        const node_ref_c material =
            each.displaced ? add_displacement(scene, folder, [](int, int) { return 255; }) : nullptr;
        const auto point = [&](float reach) { return dice.point(reach) * vec3_t{1, 1, each.flat ? 0.0f : 1.0f}; };
        const auto soup = [&] {
            std::vector<corners_t> triangles(200 / each.shapes.size());
            for (corners_t& p : triangles) p[0] = point(40), p[1] = p[0] + point(6), p[2] = p[0] + point(6);
            return triangles;
        };
        for (const auto [pivots, keys] : each.shapes) {
            geom_c& object = scene.place<geom_c>();
            while (object.pivot_count() < pivots) {
                object.pivots.push_back({point(30), {normalize(point(1)), normalize(point(1)), normalize(point(1))}});
            }
            mesh_c& mesh = scene.add_mesh(object, soup(), material);
            while (mesh.key_count() < keys) mesh.keys.push_back(scenery_c::key_of(soup()));
        }
        scene.warm();
        expect_same_hits_as_brute_force(scene, *scene.tree());
    }
}

TEST(RayTree, ManyWorkersBoundAndRefitAsOneDoes) {
    dice_t dice;
    const temp_dir_c folder;
    scenery_c scene;
    std::vector<corners_t> triangles(3000);
    for (corners_t& p : triangles) p = flat_triangle(2, 3, dice.point(2000));
    scene
        .add_mesh(scene.place<geom_c>({moved_to({}), moved_to({5, 0, 0})}), triangles,
                  add_displacement(scene, folder, [](int x, int) { return static_cast<u8>(60 * x); }))
        .bind_owner(true);

    bvh_c shared, alone;
    shared.threads = 5, alone.threads = 1;
    for (bvh_c* const tree : {&shared, &alone}) tree->build_from_scene(scene.transcript, scene);
    ASSERT_TRUE(std::ranges::equal(shared.nodes(), alone.nodes()) && std::ranges::equal(shared.prims(), alone.prims()));
    for (size_t i = 0; i < alone.node_count(); ++i) ASSERT_EQ(shared.node_box(1, i), alone.node_box(1, i));

    const hit_t hit = trace(shared, {triangles[7][0] + vec3_t{-0.5f, -0.5f, -1}, {1, 1, 1}});
    EXPECT_EQ(hit.primitive.index, 7u);
    EXPECT_LT(hit.visits, 100u);
}

TEST(RayTree, AHitDescribesTheSurfaceFromTheSideOfTheRay) {
    scenery_c scene;
    mesh_c& mesh = scene.add_mesh({flat_triangle(1, 1, {9, 9, 0}), flat_triangle(4, 4)});
    mesh.keys[0].triangles[1].normal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    scene.prepare();
    scene.warm();
    for (const float side : {1.0f, -1.0f}) {
        const hit_t hit = trace(*scene.tree(), {{1, 2, 6 * side}, {0, 0, -2 * side}});
        ASSERT_TRUE(hit.hit);
        EXPECT_EQ(hit.backface, side < 0);
        EXPECT_EQ(hit.t, 3);
        EXPECT_EQ(hit.position, (vec3_t{1, 2, 0}));
        EXPECT_EQ(hit.geometric_normal, (vec3_t{0, 0, side}));
        EXPECT_TRUE(close_to(hit.shading_normal, vec3_t{1, 1, 2} * side / std::sqrt(6.0f)));
        EXPECT_TRUE(close_to(hit.tangent, {1, 0, 0}) && close_to(hit.bitangent, {0, 1, 0}));
        EXPECT_EQ(hit.primitive, (prim_t{mesh.node(), kind_t::triangle, 1}));
    }
}

TEST(RayTree, KeepsToTheLimitsAndToWhatIsVisible) {
    scenery_c scene;
    scene.add_mesh({flat_triangle(4, 4, {0, 0, 1})}).owner_node().set_int(attr::obj_visibility, 1);
    for (const float z : {2.0f, 3e6f}) scene.add_mesh({flat_triangle(4, 4, {0, 0, z})});
    for (int i = 0; i < 20; ++i) scene.add_mesh({flat_triangle(4, 4, {10.0f + i, 0, 0})});
    scene.warm();
    const rttree_c& tree = *scene.tree();
    const ray_t up{{1, 1, 0}, {0, 0, 1}};

    EXPECT_EQ(trace(tree, up).t, 1);
    EXPECT_EQ(trace(tree, up, 0, infinity, false, true).t, 2);
    EXPECT_EQ(trace(tree, up, 1.5f).t, 2);
    EXPECT_EQ(trace(tree, up, 2.5f).t, 3e6f);
    EXPECT_EQ(trace(tree, {{1, 1, 1 - 3e-5f}, {0, 0, 1}}).position.z, 2);
    EXPECT_FALSE(trace(tree, up, 0, 1).hit);
    EXPECT_FALSE(trace(tree, {.origin = up.origin, .direction = up.direction, .limit = 1}).hit);
}

TEST(RayTree, ABoxHasRoomForTheHeightsThatItsRefinementFinds) {
    // The corners and the middles of the edges miss the one high texel; the second subdivision meets it.
    for (const auto& [refinement, top] : {std::pair{1, 0.0f}, {2, 0.75f * 40.96f}}) {
        const temp_dir_c folder;
        scenery_c scene;
        const node_ref_c material =
            add_displacement(scene, folder, [](int x, int) { return static_cast<u8>(x == 1 ? 255 : 0); });
        material.set_int(attr::mtl_displacement_midpoint, 25);
        material.set_int(attr::mtl_displacement_refinement, refinement);
        scene.add_mesh({flat_triangle(4, 4)}, material);
        scene.warm();
        EXPECT_EQ(bvh_of(scene).prims()[0].kind, kind_t::displaced_triangle);
        EXPECT_TRUE(close_to(scene.tree()->node_box(0, 0), {{0, 0, -10.24f}, {4, 4, top}})) << refinement;

        material.set_bool(attr::mtl_displacement_use, false);
        scene.warm();
        EXPECT_EQ(scene.tree()->node_box(0, 0), (box_t{{}, {4, 4, 0}}));
    }
}

cloud_c& add_cloud(scenery_c& scene, const wchar_t* source, std::vector<num::pivot_t> frames) {
    cloud_c& cloud = scene.place<cloud_c>();
    cloud.node().set_text(attr::cloud_source, source);
    cloud.allocate(1, frames.size());
    for (size_t i = 0; i < frames.size(); ++i) cloud.point(0, i).frame = frames[i];
    return cloud;
}

TEST(RayTree, CloudsShareTheSubtreeOfTheirSource) {
    scenery_c scene;
    geom_c& source = scene.place<geom_c>({{{100, 0, 0}, {{0, 2, 0}, {-4, 0, 0}, {0, 0, 1}}}});
    source.node().set_text(attr::obj_alias, L"Tree");
    scene.add_mesh(source, {flat_triangle(1, 3), flat_triangle(1, 3, {0, 0, 5})});
    const cloud_c& near_by = add_cloud(scene, L"TREE", {moved_to({0, 10, 0})});
    add_cloud(scene, L"tree", {moved_to({}), moved_to({})});
    add_cloud(scene, L"nothing", {moved_to({})});
    scene.warm();

    const bvh_c& tree = bvh_of(scene);
    ASSERT_EQ(tree.primitive_count(), 4u);
    EXPECT_EQ(tree.instancing()[0].subtree->primitive_count(), 2u);
    EXPECT_EQ(tree.instancing()[0].prim_base, 4u);
    EXPECT_EQ(tree.instancing()[0].node_base, tree.node_count());
    EXPECT_TRUE(close_to(tree.record_box({nullptr, kind_t::instance, 0}, 0), {{88, 0, 0}, {100, 2, 5}}));
    EXPECT_TRUE(close_to(tree.record_box({near_by.node(), kind_t::instance, 1}, 0), {{0, 10, 0}, {1, 13, 5}}));
    EXPECT_TRUE(close_to(tree.bounds(), {{0, 0, 0}, {100, 13, 5}}));
    EXPECT_FALSE(trace(tree, {{99, 0.5f, 9}, {0, 0, -1}}).hit);

    source.pivots.keys[0].axes[2] = {};
    scene.warm();
    EXPECT_EQ(scene.tree()->primitive_count(), 1u) << "a flattened source cannot be placed";
    scene.graph().delete_node(source.meshes()[0]->node());
    scene.warm();
    EXPECT_EQ(scene.tree()->node_count(), 0u);
    EXPECT_FALSE(trace(*scene.tree(), {{}, {0, 0, 1}}).hit);
}

TEST(RayTree, BuildsOnTheBoxesThatTheRefitGivesTheInstances) {
    // An odd and an even number of samples, and the subtree's triangles move, turn and change their shape. The scene's
    // tree holds instances only, so that all of its build boxes are those of the instances at the middle sample.
    for (const size_t samples : {2, 3, 4}) {
        SCOPED_TRACE(samples);
        dice_t dice;
        const auto frame = [&](float reach) {
            return num::pivot_t{dice.point(reach), {normalize(dice.point(1)), normalize(dice.point(1)), {0, 0, 1}}};
        };
        const auto soup = [&] {
            std::vector<corners_t> triangles(50);
            for (corners_t& p : triangles)
                p[0] = dice.point(40), p[1] = p[0] + dice.point(6), p[2] = p[0] + dice.point(6);
            return triangles;
        };
        scenery_c scene;
        geom_c& source = scene.place<geom_c>({});
        while (source.pivot_count() < samples) source.pivots.push_back(frame(30));
        source.node().set_text(attr::obj_alias, L"Tree");
        scene.add_mesh(source, soup()).keys.push_back(scenery_c::key_of(soup()));
        cloud_c& cloud = scene.place<cloud_c>();
        cloud.node().set_text(attr::cloud_source, L"Tree");
        cloud.allocate(2, 20);
        for (size_t i = 0; i < 40; ++i) cloud.point(i / 20, i % 20).frame = frame(300);
        scene.warm();

        const bvh_c& tree = bvh_of(scene);
        ASSERT_EQ(tree.samples(), samples);
        ASSERT_EQ(tree.primitive_count(), 21u);
        size_t unequal = 0;
        for (size_t node = 0; node < tree.node_count(); ++node) {
            unequal += tree.nodes()[node].box != tree.node_box(samples / 2, node);
        }
        EXPECT_EQ(unequal, 0u) << "of " << tree.node_count() << " nodes";
    }
}

TEST(RayTree, ListsSegmentsAndVisibleLightsAndReportsItself) {
    scenery_c scene;
    field_c& field = scene.place<field_c>();
    field.allocate(1, 2, 6);
    field.set_fiber(0, {1, 0});
    field.set_fiber(1, {5, 1});
    field.set_point(0, 1, 4, {{0, 0, 81.92f}});
    scene.place<light_c>();
    scene.place<light_c>({moved_to({900, 0, 0})}).node().set_bool(attr::light_invisible, true);
    scene.find_globals_node().set_int(attr::ray_tracing_min_leaf_cnt, 8);

    EXPECT_FALSE(rttree_c::create(cid::rttree));
    rttree_c::create(cid::bvh)->build_from_scene(scene.transcript, scene, true);
    std::vector<std::string>& lines = scene.transcript.lines;
    EXPECT_EQ(std::erase_if(
                  lines, [](auto& line) { return line.starts_with("[O]+ RAM") || line.starts_with("Warm-up time: "); }),
              3u);
    const std::vector<std::string> expected = {
        "Warming up...",
        "",
        "[O]+ Coarse levels:               0",
        "[O]+ Num leafs:                   1",
        "[O]+ Num inner:                   0",
        "[O]+ Num children:                0",
        "[O]+ Num primitives:              5",
        "",
        "",
        "Scene AABB: <-0.25,-0.25,0.00> x <0.25,0.25,2.00> (m)",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace quillmark::qmkit::qsc::rttree
