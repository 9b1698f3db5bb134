#include "qsc/nodes/mtl/materials.h"

#include <gtest/gtest.h>

#include "qsc/nodes/mtl/blocks.h"
#include "qsc/nodes/mtl/layered.h"
#include "qsc/scene.h"

namespace quillmark::qmkit::qsc {
namespace {

using material_c = xmtl_c<float>;

struct Materials : testing::Test {
    node_ref_c create(u32 class_id) { return scene.graph().create_node(class_id); }

    /// Creates a node and links its output to an input.
    node_ref_c feed(node_ref_c user, u32 input, u32 class_id, u32 output) {
        const node_ref_c node = create(class_id);
        EXPECT_EQ(node.connect(output, user.find_plug(input)), status_t::ok);
        return node;
    }

    node_ref_c add_layer(node_ref_c layered, u32 class_id) {
        return feed(layered, attr::qmt_layers, class_id, attr::layer_out);
    }

    static sys::rgb8_c preview_at(node_ref_c material, int x, int y) {
        sys::img_c preview;
        material_c::get_preview(material, preview);
        return preview.row<sys::rgb8_c>(y)[static_cast<size_t>(x)];
    }

    scene_c scene;
};

TEST_F(Materials, PreviewIsTheCentredSquareAndTravelsInTheNodeDocument) {
    const node_ref_c material = create(cid::mtl_bsdf);
    EXPECT_EQ(preview_at(material, 0, 0), (sys::rgb8_c{128, 128, 128}));
    EXPECT_EQ(preview_at(material, 32, 0), (sys::rgb8_c{200, 200, 200}));

    sys::img_c picture(200, 100, sys::pixel_format::rgb8);
    picture.fill_rect(50, 0, 150, 100, {200, 40, 40});
    material_c::set_preview(material, picture);
    for (const int x : {0, 127}) EXPECT_EQ(preview_at(material, x, x), (sys::rgb8_c{200, 40, 40}));

    sys::vfile_c document;
    const node_ref_c copy = create(cid::mtl_bsdf);
    ASSERT_TRUE(material.save(document) && copy.load(document));
    EXPECT_NEAR(preview_at(copy, 64, 64).r, 200, 3);
}

TEST_F(Materials, OnlyAnEmitterLinksToItself) {
    const node_ref_c emitter = create(cid::mtl_emitter), bsdf = create(cid::mtl_bsdf);
    EXPECT_FALSE(material_c::get_link(emitter));
    for (const node_ref_c node : {emitter, bsdf, scene.find_globals_node()}) material_c::update(node);
    EXPECT_EQ(material_c::get_link(emitter), emitter);
    EXPECT_FALSE(material_c::get_link(bsdf));

    status_t status;
    EXPECT_FALSE(mtl::xemitter_c<float>::checked_ref(bsdf, &status));
    EXPECT_EQ(status, status_t::wrong_object);
}

TEST_F(Materials, EmitterPowerFollowsTheUnit) {
    const struct {
        int unit;
        float area, power;
    } cases[] = {{0, 2, 875},           {1, 2, 50}, {2, 2, 100}, {3, 2, 50 * sys::pi},
                 {4, 0, 100 * sys::pi}, {0, 0, 0},  {3, 0, 0}};
    const node_ref_c emitter = create(cid::mtl_emitter);
    emitter.set_int(attr::emitter_multiplier, 1);
    emitter.set_real(attr::emitter_importance, 2);
    for (const auto& [unit, area, power] : cases) {
        emitter.set_int(attr::emitter_units, unit);
        EXPECT_FLOAT_EQ(emitter_power(emitter, area), 20 * power) << unit;
    }
    emitter.set_bool(attr::emitter_use, false);
    EXPECT_EQ(emitter_power(emitter, 1), 0);
    EXPECT_EQ(emitter_power(nullptr, 1), 0);
}

TEST_F(Materials, OneFullLayerBecomesOneMaterialWithAllItsSettings) {
    const node_ref_c user = create(cid::mtl_twosided);
    const node_ref_c layered = feed(user, attr::twosided_front_mtl, cid::mtl_qmt, attr::mtl_out);
    feed(user, attr::twosided_back_mtl, cid::mtl_qmt, attr::mtl_out);
    layered.set_text(attr::mtl_alias, L"brushed");
    layered.set_real(attr::qmt_displacement_height, 0.12345f);
    layered.set_int(attr::qmt_mask_color, 0x102030);
    layered.set_real(attr::mtl_preview_sl, 6.75f);
    const node_ref_c layer = add_layer(layered, cid::layer_bsdf);
    layer.set_real(attr::bsdf_k, 3.5f);
    layer.set_int(attr::bsdf_coat_thickness_min, 7);
    const node_ref_c grain = feed(layer, attr::bsdf_anisotropy_map, cid::map_noise, attr::map_out);

    scene.prepare();
    const node_ref_c material = user.linked_node(attr::twosided_front_mtl);
    EXPECT_EQ(material.class_id(), cid::mtl_bsdf);
    EXPECT_EQ(material.get_name(), L"brushed");
    EXPECT_EQ(material.get_real(attr::mtl_displacement_height), 0.12345f);
    EXPECT_EQ(material.get_int(attr::mtl_mask_color), 0x102030);
    EXPECT_EQ(material.get_real(attr::mtl_preview_sl), 6) << "whole levels only";
    EXPECT_EQ(material.get_real(attr::bsdf_k), 3.5f);
    EXPECT_EQ(material.get_int(attr::bsdf_coat_thickness_min), 7);
    EXPECT_EQ(get_linked_map(material, attr::bsdf_anisotropy_map), grain);
    EXPECT_FALSE(user.linked_node(attr::twosided_back_mtl)) << "a material without layers leaves nothing";
    EXPECT_TRUE(scene.nodes(cid::mtl_qmt).at_end() && scene.nodes(cid::layer).at_end());
}

TEST_F(Materials, LayersBecomeAnAdditiveBlendThatSharesTheirMaps) {
    const node_ref_c user = create(cid::mtl_twosided);
    const node_ref_c layered = feed(user, attr::twosided_front_mtl, cid::mtl_qmt, attr::mtl_out);
    const node_ref_c opacity = feed(layered, attr::qmt_opacity_map, cid::map_filetex, attr::map_out);
    const node_ref_c glow = add_layer(layered, cid::layer_emitter);
    glow.set_text(attr::layer_alias, L"glow");
    glow.set_real(attr::emitter_importance, 4);
    const node_ref_c weight = feed(glow, attr::layer_weight_map, cid::map_filetex, attr::map_out);
    for (int i = 0; i < 5; ++i)
        add_layer(layered, cid::layer_bsdf).set_real(attr::layer_weight, 10.0f * static_cast<float>(i));

    const node_ref_c faint = feed(user, attr::twosided_back_mtl, cid::mtl_qmt, attr::mtl_out);
    add_layer(faint, cid::layer_bsdf).set_real(attr::layer_weight, 50);

    scene.prepare();
    const node_ref_c blend = user.linked_node(attr::twosided_front_mtl);
    EXPECT_TRUE(blend.get_bool(attr::blend_additive));
    EXPECT_EQ(blend.linked_node(attr::blend_1_mtl).get_name(), L"glow");
    EXPECT_EQ(blend.linked_node(attr::blend_1_mtl).get_real(attr::emitter_importance), 4);
    EXPECT_EQ(get_linked_map(blend, attr::blend_1_mask_map), weight);
    EXPECT_EQ(blend.get_real(attr::blend_4_mask), 20);
    EXPECT_EQ(opacity.find_plug(attr::map_out).connection_count(), 6u);
    EXPECT_EQ(user.linked_node(attr::twosided_back_mtl).get_real(attr::blend_1_mask), 50);
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
