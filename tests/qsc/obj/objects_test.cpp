#include "qsc/nodes/obj/cloud.h"
#include "qsc/nodes/obj/field.h"
#include "qsc/nodes/obj/light.h"
#include "tests/support/scenery.h"

namespace quillmark::qmkit::qsc::obj {
namespace {

using namespace test;

TEST(Objects, OnlyObjectClassesAreCreatedAsObjects) {
    scenery_c scene;
    for (const u32 class_id : {cid::obj_mesh, cid::obj, cid::cam}) EXPECT_FALSE(scene.create_object(class_id));
    EXPECT_EQ(scene.graph().nodes().count(), 6u);

    for (const auto& [class_id, inputs] :
         {std::pair{cid::obj_geom, 10u}, {cid::obj_cloud, 11u}, {cid::obj_field, 11u}, {cid::obj_light, 33u}}) {
        obj_c& object = *scene.create_object(class_id);
        EXPECT_EQ(sys::dag::count_plugs(object.node(), sys::dag::plug_filter::inputs), inputs);
        EXPECT_EQ(object.get_name(), L"Object");
        EXPECT_FALSE(object.validate());
    }
}

TEST(Objects, GeometryIsValidWhenItsKeysAgree) {
    scenery_c scene;
    geom_c& object = scene.place<geom_c>({{}, {}});
    EXPECT_FALSE(object.validate());
    mesh_c& mesh = scene.add_mesh(object, {flat_triangle(1, 1)});
    EXPECT_TRUE(object.validate());
    const mesh_c::key_t key = mesh.keys[0];
    mesh.keys = {key, key, key};
    EXPECT_FALSE(object.validate());
    object.pivots.push_back({});
    EXPECT_TRUE(object.validate());

    mesh.keys[2].triangles[0].vertex[1] = 0;
    EXPECT_FALSE(object.validate());
    mesh.keys[2] = key, mesh.keys[2].vertices.pop_back();
    EXPECT_FALSE(object.validate());
    mesh.keys[2] = key, mesh.keys[2].triangles.clear();
    EXPECT_FALSE(object.validate());
}

TEST(Objects, GeometryIsBoundedWhileItIsWarm) {
    scenery_c scene;
    geom_c& object = scene.place<geom_c>({moved_to({0, 0, 10}), moved_to({50, 0, 0})});
    const mesh_c& mesh = scene.add_mesh(object, {flat_triangle(1, 2)});
    scene.add_mesh(object, {flat_triangle(1, 1, {-1, 2, 5})});
    scene.warm();
    EXPECT_EQ(object.bbox, (num::box_t{{-1, 0, 10}, {1, 3, 15}}));
    EXPECT_FLOAT_EQ(mesh.area(), 1 / (40.96f * 40.96f));
    scene.cool_down();
    EXPECT_EQ(object.bbox, num::box_t());
    EXPECT_EQ(mesh.area(), 0);
    EXPECT_FALSE(mesh.owner());
}

TEST(Mesh, PreparingTurnsTrianglesAndFindsTheirTangents) {
    scenery_c scene;
    mesh_c& mesh = scene.add_mesh({flat_triangle(10, 1), {{{0, 0, 0}, {10, 0, 0}, {10, 1, 0}}}});
    mesh_c::triangle_t& turned = mesh.keys[0].triangles[1];
    turned.edge_flags = 0b011;
    turned.normal[1] = {1, 0, 0};
    mesh.prepare();

    EXPECT_EQ(mesh.keys[0].triangles[0].vertex, (std::array<u32, 3>{0, 1, 2}));
    EXPECT_EQ(turned.vertex, (std::array<u32, 3>{4, 5, 3}));
    EXPECT_EQ(turned.edge_flags, 0b101u);
    EXPECT_EQ(turned.uv[0], (vec2_t{1, 0}));
    EXPECT_EQ(turned.normal[0], (vec3_t{1, 0, 0}));
    EXPECT_TRUE(close_to(mesh.corner_tangent(1, 2, 0), {1, 0, 0}));
    EXPECT_TRUE(close_to(mesh.corner_bitangent(1, 2, 0), sys::normalize({10, 1, 0})));
}

TEST(Mesh, CornersFollowTheirKeysAndTheirFirstOwner) {
    scenery_c scene;
    const auto stretched = [](float x) { return num::pivot_t{{x, 0, 0}, {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; };
    mesh_c& mesh = scene.add_mesh(scene.place<geom_c>({stretched(0), stretched(100)}), {});
    scene.link(mesh.node(), attr::mesh_out, scene.place<geom_c>().node(), attr::geom_meshes);
    mesh.keys.clear();
    for (const float z : {0, 10, 30}) mesh.keys.push_back(scenery_c::key_of({flat_triangle(1, 1, {0, 0, z})}));
    mesh.keys[2].triangles[0].normal[1] = {1, 0, 0};
    mesh.bind_owner(true);

    EXPECT_EQ(mesh.corner_position(0, 1, -1), (vec3_t{2, 0, 0}));
    EXPECT_EQ(mesh.corner_position(0, 1, 0.75f), (vec3_t{77, 0, 20}));
    EXPECT_EQ(mesh.corner_position(0, 1, 1.2f), (vec3_t{102, 0, 30}));
    EXPECT_TRUE(close_to(mesh.corner_normal(0, 1, 0.75f), sys::normalize({1, 0, 2})));
}

TEST(Cloud, NumbersItsInstancesByPointAndThenByKey) {
    scenery_c scene;
    cloud_c& cloud = scene.place<cloud_c>({moved_to({}), {.origin = {100, 0, 0}}});
    cloud.allocate(2, 3);
    cloud.point(1, 1).frame = moved_to({1, 2, 3});
    EXPECT_EQ(cloud.instance_count(), 6u);
    EXPECT_EQ(cloud.instance_transform(3), (num::pivot_t{.origin = {101, 3, 2}}));
    cloud.pivots.keys.pop_back();
    EXPECT_EQ(cloud.point_transform(7, 1), moved_to({1, 2, 3}));
    cloud.allocate(2, 0);
    EXPECT_EQ(cloud.key_count(), 0u);
}

TEST(Field, BoundsItsSegmentsAndChecksItsFibres) {
    scenery_c scene;
    field_c& field = scene.place<field_c>({moved_to({}), moved_to({0, 0, 50})});
    field.allocate(2, 2, 12);
    field.set_fiber(0, {4, 0});
    EXPECT_FALSE(field.validate());
    field.set_fiber(1, {2, 9});
    EXPECT_FALSE(field.validate());
    field.set_fiber(1, {2, 8});
    EXPECT_TRUE(field.validate());
    EXPECT_EQ(field.primitive_count(), 4u);

    field.set_point(1, 1, 0, {{0, 0, 0}, 1});
    field.set_point(1, 1, 1, {{10, 0, 0}, 2});
    EXPECT_EQ(field.segment_bounds(0, 1, 0), num::box_t());
    EXPECT_EQ(field.segment_bounds(5, 1, 0), (num::box_t{{-1, -2, 48}, {12, 2, 52}}));
}

TEST(Light, HasTheAreaAndTheBoxOfItsShape) {
    scenery_c scene;
    light_c& light = scene.place<light_c>({{{5, 0, 0}, {{0, 3, 0}, {0, 0, 1}, {1, 0, 0}}}});
    EXPECT_FLOAT_EQ(light.power(), 7000);
    light.node().set_real(attr::light_size_a, 100);
    light.node().set_real(attr::light_size_b, 200);

    const std::pair<float, vec3_t> shapes[] = {
        {2, {0, 3, 2}}, {sys::pi / 4, {0, 3, 1}}, {sys::pi, {1, 1, 1}}, {2 * sys::pi, {2, 3, 1}}};
    for (i32 primitive = 0; const auto& [area, reach] : shapes) {
        light.node().set_int(attr::light_primitive, primitive++);
        EXPECT_FLOAT_EQ(light.area(), area);
        EXPECT_TRUE(close_to(light.bounds(3), num::box_t::around({5, 0, 0}, reach * 20.48f))) << primitive;
    }
}

}  // namespace
}  // namespace quillmark::qmkit::qsc::obj
