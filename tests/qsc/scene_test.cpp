#include "qsc/scene.h"

#include <gmock/gmock.h>

#include "qsc/material.h"
#include "qsc/pivotable.h"
#include "sys/io/file.h"

namespace quillmark::qmkit::qsc {
namespace {

std::vector<u32> classes_of(const scene_c& scene) {
    std::vector<u32> classes;
    for (const node_ref_c node : scene.nodes(cid::px_node)) classes.push_back(node.class_id());
    return classes;
}

TEST(Scene, ResetLeavesTheSixSettingsNodes) {
    const sys::owned<scene_c> scene = sys::make_owned<scene_c>();
    EXPECT_FALSE(scene->validate());
    const node_ref_c camera = scene->graph().create_node(cid::cam);
    const u32 last_uid = camera.uid();
    EXPECT_TRUE(scene->validate());
    scene->find_globals_node().set_int(attr::display_resolution_w, 1920);
    scene->graph().delete_node(scene->find_veltrafx_node());
    EXPECT_FALSE(scene->find_veltrafx_node());
    scene->set_thumbnail(sys::img_c(8, 8, sys::pixel_format::rgb8));

    scene->reset();
    EXPECT_THAT(classes_of(*scene),
                testing::ElementsAre(0xB1D3C8D, 0x10EF7C6, 0x354856B, 0xECFD058, 0xFED8B3E, 0x680E4D4));
    EXPECT_EQ(scene->find_veltrafx_node().uid(), last_uid + 2);
    EXPECT_EQ(scene->thumbnail(), nullptr);

    const node_ref_c globals = scene->find_globals_node();
    EXPECT_EQ(globals.get_int(attr::display_resolution_w), 800);
    EXPECT_EQ(globals.get_text(attr::render_gbuffer),
              sys::special_folder(sys::shell_folder::documents).text() + L"\\Quillmark\\gbuffer.exr");
}

TEST(Scene, ClassesDeclareTheirAttributes) {
    const std::pair<u32, size_t> counts[] = {
        {cid::hardware, 5},    {cid::globals, 160},      {cid::aovs, 57},        {cid::media, 3},
        {cid::ibl, 20},        {cid::cam, 24},           {cid::sky, 48},         {cid::mtl_bsdf, 63},
        {cid::mtl_blend, 17},  {cid::mtl_twosided, 7},   {cid::mtl_emitter, 29}, {cid::mtl_qmt, 22},
        {cid::layer_bsdf, 48}, {cid::layer_emitter, 22},
    };
    scene_c scene;
    for (const auto& [class_id, count] : counts) {
        const node_ref_c node = scene.graph().create_node(class_id);
        EXPECT_EQ(node.get_plugs(sys::dag::side_t::both).count(), count) << sys::class_id_name(class_id);
    }
    for (const u32 base : {cid::mtl, cid::layer, cid::map, cid::gen, cid::obj})
        EXPECT_FALSE(scene.graph().create_node(base));

    const plug_ref_c stereo = scene.find_globals_node().find_plug(attr::display_stereo);
    ASSERT_EQ(stereo.item_count(), 9u);
    EXPECT_STREQ(stereo.item_at(8), L"Anaglyph | ColorCode 3D");
}

TEST(Scene, FindsMaterialsAndObjects) {
    scene_c scene;
    const node_ref_c first = scene.graph().create_node(cid::mtl_blend);
    const node_ref_c steel = scene.graph().create_node(cid::mtl_bsdf);
    steel.set_text(attr::mtl_alias, L"steel");
    xmtl_c<float>::set_tag(steel, 7);
    EXPECT_EQ(scene.find_material_by_alias(L"STEEL"), steel);
    EXPECT_EQ(scene.find_material_by_tag(7), steel);
    EXPECT_EQ(scene.find_material_by_tag(0), first);
    EXPECT_FALSE(scene.find_material_by_tag(8));

    scene.graph().create_node(cid::obj_geom);
    const node_ref_c mesh = scene.graph().create_node(cid::obj_mesh);
    const node_ref_c lamp = scene.graph().create_node(cid::obj_light);
    lamp.set_text(attr::obj_alias, L"Lamp");
    EXPECT_EQ(scene.find_object_by_alias(L"lamp"), lamp);
    EXPECT_EQ(scene.count_objects(), 2u);
    EXPECT_EQ(scene.object_index(lamp), 1);
    EXPECT_EQ(scene.object_index(mesh), -1);
}

TEST(Camera, PublishesGainApertureAndZoom) {
    scene_c scene;
    const node_ref_c camera = scene.graph().create_node(cid::cam);
    EXPECT_FLOAT_EQ(camera.get_real(attr::cam_cache_gain), 1.0f / 16000);
    EXPECT_FLOAT_EQ(camera.get_real(attr::cam_cache_radius), 2.1875f);
    EXPECT_FLOAT_EQ(camera.get_real(attr::cam_cache_fz_x), 70.0f / 36);
    camera.set_real(attr::cam_focal_length, 12);
    EXPECT_FLOAT_EQ(camera.get_real(attr::cam_cache_fz_y), 1);
}

TEST(Pivots, BlendBetweenEvenlySpreadKeys) {
    xpivotable_c<float> pivots;
    for (const float x : {0, 2, 10}) pivots.push_back({.origin = {x, 0, 0}, .axes = {{x, 1, 0}}});
    const std::pair<float, float> cases[] = {{-1, 0}, {NAN, 0}, {0.25f, 1}, {0.5f, 2}, {0.75f, 6}, {1, 10}, {1.5f, 10}};
    for (const auto& [time, x] : cases) {
        EXPECT_EQ(pivots.evaluate(time).origin.x, x) << time;
        EXPECT_EQ(pivots.evaluate(time).axes[0], (vec3_t{x, 1, 0})) << time;
    }
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
