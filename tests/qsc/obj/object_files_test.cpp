#include "qsc/nodes/obj/cloud.h"
#include "qsc/nodes/obj/field.h"
#include "qsc/nodes/obj/light.h"
#include "tests/support/bytes.h"
#include "tests/support/scenery.h"

// The legacy bodies here are built from the description of their layout.

namespace quillmark::qmkit::qsc::obj {
namespace {

using namespace test;

std::string saved(scene_c& scene) {
    return written_by([&](sys::marshal_c& out) {
        sys::trace_c progress;
        scene_c::ctx_t ctx{.stream = &out};
        return scene.marshal(progress, ctx) && progress.ticks() == 100;
    });
}

bool load(scene_c& scene, std::string_view bytes, u32 version = sys::format_version) {
    reader_t reader(bytes);
    sys::trace::null_c silent;
    scene_c::ctx_t ctx{.stream = &reader.in, .version = version};
    return scene.unmarshal(silent, ctx) && reader.in.remaining() == 0;
}

template <class Proxy>
Proxy& first(const scene_c& scene) {
    return *scene.nodes(Proxy::static_id).get().template as<Proxy>();
}

/// Numbers as they lie in memory.
std::string raw(auto... numbers) {
    return (std::string(reinterpret_cast<const char*>(&numbers), sizeof numbers) + ...);
}

const std::string reserved(64, 0);

/// A legacy record of values that sets at most one.
std::string values(u32 class_id, u32 id = 0, const std::string& value = {}) {
    const auto suid = [](u32 number) { return " suid=\"" + std::string(sys::narrow(sys::id_to_text(number))) + "\">"; };
    const std::string text =
        "<blob" + suid(class_id) + "<pblock><value" + suid(id) + value + "</value></pblock></blob>";
    return raw(static_cast<u32>(text.size()), 0) + text;
}

/// A legacy scene with two materials and one object, which has the default transform key and the alias "old".
std::string old_scene(u32 class_id, const std::string& data) {
    const std::string material = reserved + raw(5, 5) + std::string(768 + 25, 0) + raw(0) + values(cid::mtl_qmt);
    return reserved + values(cid::globals) + reserved + values(cid::sky) + raw(2) + material + material + raw(0) +
           raw(1, class_id) + reserved + raw(0) + values(class_id, attr::obj_alias, "old") + data;
}

bool load_old(scene_c& scene, u32 class_id, const std::string& data) {
    return load(scene, old_scene(class_id, data), 0x2040);
}

/// One triangle with two sets of texture coordinates.
std::string old_mesh(u32 material, u8 last_index = 2) {
    const auto corner = [](u8 index) { return raw(index, sys::pi / 2, sys::pi / 2, 9.0f, 9.0f, 0.25f, 1.0f * index); };
    return raw(material) + reserved + raw(1, 3, 1, 2) + raw(0.0, 0.0, 0.0, 4.0, 0.0, 0.0, 0.0, 5.0, 0.0) + corner(0) +
           corner(1) + corner(last_index) + raw(u8{5});
}

TEST(ObjectFiles, MeshesKeepTheirKeysWithIndicesOfEveryWidth) {
    std::vector<size_t> sizes;
    for (const u32 vertices : {255, 256, 65535, 65536}) {
        scenery_c scene, copy;
        mesh_c& mesh = scene.add_mesh(scene.place<geom_c>({moved_to({1, 2, 3}), {}}), {}, scene.add(cid::mtl_bsdf));
        mesh_c::key_t& key = mesh.allocate(vertices, 1);
        key.triangles[0] = {
            {vertices - 1, 0, 7}, {{{1, 2}, {3, 4}, {5, 6}}}, {{{0, 0, 1}, {0, 0, -1}, {-0.6f, 0.48f, 0.64f}}}, 6};
        mesh.keys.push_back(key).vertices.back().position = {0.1f, -2, 3e9f};
        scene.add(cid::obj_mesh);

        const std::string bytes = saved(scene);
        sizes.push_back(bytes.size() / 2 - vertices * 24);
        ASSERT_TRUE(load(copy, bytes));
        ASSERT_EQ(first<geom_c>(copy).meshes().count(), 1u);
        EXPECT_EQ(first<geom_c>(copy).pivots.keys, first<geom_c>(scene).pivots.keys);
        const mesh_c& read = first<mesh_c>(copy);
        EXPECT_EQ(read.material_node().class_id(), cid::mtl_bsdf);
        ASSERT_EQ(read.key_count(), 2u);
        EXPECT_EQ(read.corner_position(0, 0, 1), (vec3_t{0.1f, -2, 3e9f}));
        const mesh_c::triangle_t &got = read.keys[1].triangles[0], &given = mesh.keys[1].triangles[0];
        EXPECT_TRUE(got.vertex == given.vertex && got.uv == given.uv && got.edge_flags == given.edge_flags);
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(close_to(got.normal[i], given.normal[i]));
    }
    EXPECT_EQ(sizes, (std::vector{sizes[0], sizes[0] + 3, sizes[0] + 3, sizes[0] + 9}));
}

TEST(ObjectFiles, CloudsFieldsAndLightsComeBack) {
    scenery_c scene, copy;
    cloud_c& cloud = scene.place<cloud_c>();
    cloud.allocate(2, 3);
    cloud.point(1, 2) = {77, {{1, 2, 3}, {{4, 5, 6}, {7, 8, 9}, {10, 11, 12}}}};
    field_c& field = scene.place<field_c>();
    field.allocate(2, 2, 10);
    field.set_fiber(0, {2, 0});
    field.set_fiber(1, {3, 4, {0.25f, 0.5f}, {0, 0, 1}});
    field.set_point(1, 1, 2, {{1, 2, 3}, 4});
    scene.place<light_c>({moved_to({0, 0, 9})}).node().set_real(attr::light_size_a, 80);

    ASSERT_TRUE(load(copy, saved(scene)));
    EXPECT_EQ(first<cloud_c>(copy).point(1, 2).id, 77u);
    EXPECT_EQ(first<cloud_c>(copy).point_transform(1, 2), cloud.point(1, 2).frame);
    EXPECT_EQ(first<field_c>(copy).fibers()[1].values, (vec2_t{0.25f, 0.5f}));
    EXPECT_EQ(first<field_c>(copy).fibers()[1].root_normal, vec3_t());
    EXPECT_EQ(first<field_c>(copy).segment_bounds(1, 1, 1), (num::box_t{{-3, -2, -1}, {5, 6, 7}}));
    EXPECT_EQ(first<light_c>(copy).bounds(0), first<light_c>(scene).bounds(0));
}

TEST(ObjectFiles, LegacyGeometryBringsItsMeshes) {
    scene_c scene;
    ASSERT_TRUE(load_old(scene, cid::obj_geom, raw(2) + old_mesh(1) + old_mesh(2)));
    const sys::xvector_c<mesh_c*> meshes = first<geom_c>(scene).meshes();
    ASSERT_EQ(meshes.count(), 2u);
    EXPECT_EQ(first<geom_c>(scene).get_name(), L"old");
    EXPECT_EQ(meshes[0]->material_node(), sys::dag::find_node(scene.graph(), cid::mtl, 1));
    EXPECT_FALSE(meshes[1]->material_node());

    meshes[1]->bind_owner(true);
    const mesh_c::triangle_t& triangle = meshes[1]->keys[0].triangles[0];
    EXPECT_EQ(meshes[1]->corner_position(0, 2, 0), (vec3_t{0, 0, 5}));
    EXPECT_TRUE(close_to(triangle.normal[0], {0, 1, 0}));
    EXPECT_EQ(triangle.uv[2], (vec2_t{0.25f, 2}));
    EXPECT_EQ(triangle.edge_flags, 5u);
}

TEST(ObjectFiles, ReadsTheOtherLegacyObjects) {
    scene_c scene;
    ASSERT_TRUE(load_old(scene, cid::obj_cloud, raw(1, 1, 42, 1.0, 2.0, 3.0) + raw(7.0f) + std::string(32, 0)));
    EXPECT_EQ(first<cloud_c>(scene).point(0, 0).id, 42u);
    EXPECT_EQ(first<cloud_c>(scene).point_transform(0, 0), (num::pivot_t{{1, 3, 2}, {{7, 0, 0}}}));

    ASSERT_TRUE(load_old(scene, cid::obj_field,
                         raw(1, 1, 2) + raw(2, 0, 0.5f, 0.5f) + raw(0.0, 0.0, 0.0, 1.0f, 0.0, 9.0, 0.0, 2.0f)));
    EXPECT_EQ(first<field_c>(scene).segment_bounds(0, 0, 0), (num::box_t{{-2, -2, -1}, {2, 2, 11}}));

    ASSERT_TRUE(load_old(scene, cid::obj_light, ""));
    EXPECT_TRUE(first<light_c>(scene).validate());
}

TEST(ObjectFiles, DamageGivesFalseAndLeavesAUsableScene) {
    constexpr u32 huge = 0xFFFFFFFF;
    const std::string mesh_lead = raw(1, 0) + reserved, two_points(56, 0);
    const std::tuple<const char*, u32, std::string> cases[] = {
        {"an index beyond the vertices", cid::obj_geom, raw(1) + old_mesh(0, 3)},
        {"meshes beyond the data", cid::obj_geom, raw(huge) + old_mesh(0)},
        {"keys beyond the data", cid::obj_geom, mesh_lead + raw(huge, 0, 0, 1)},
        {"vertices beyond the data", cid::obj_geom, mesh_lead + raw(1, huge, 0, 1)},
        {"triangles beyond the data", cid::obj_geom, mesh_lead + raw(1, 0, huge, huge)},
        {"points beyond the data", cid::obj_cloud, raw(huge, huge)},
        {"fibres beyond the data", cid::obj_field, raw(1, huge, huge)},
        {"fibres without a key", cid::obj_field, raw(0, 1, 2) + raw(2, 0, 0, 0) + two_points},
        {"an empty fibre", cid::obj_field, raw(1, 1, 2) + raw(0, 0, 0, 0) + two_points},
        {"a fibre that starts too late", cid::obj_field, raw(1, 1, 2) + raw(2, huge, 0, 0) + two_points},
        {"a fibre that lacks a key", cid::obj_field, raw(2, 1, 2) + raw(2, 0, 0, 0) + two_points},
        {"fibres on the same points", cid::obj_field, raw(1, 2, 2) + raw(2, 0, 0, 0, 2, 0, 0, 0) + two_points},
    };
    for (const auto& [name, class_id, data] : cases) {
        scenery_c scene;
        EXPECT_FALSE(load_old(scene, class_id, data)) << name;
        EXPECT_EQ(scene.count_objects(), 1u) << name;
        scene.prepare();
        scene.warm();
    }
}

}  // namespace
}  // namespace quillmark::qmkit::qsc::obj
