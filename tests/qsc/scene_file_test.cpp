#include <gtest/gtest.h>

#include "qsc/nodes/camera.h"
#include "qsc/nodes/mtl/layered.h"
#include "qsc/scene.h"
#include "sys/xml/xml.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_dir.h"

// No files of the older layouts are at hand: those here are built from the layouts' descriptions.

namespace quillmark::qmkit::qsc {
namespace {

using qmt_c = mtl::xqmt_c<float>;
using sys::dag::kind_t;

std::string braced(u32 id) { return std::string(sys::narrow(sys::id_to_text(id))); }

/// Values in the parameter-block form.
std::string blob(u32 class_id, std::initializer_list<std::pair<u32, const char*>> values) {
    std::string text = "<blob suid=\"" + braced(class_id) + "\"><pblock>";
    for (const auto& [id, value] : values) text += "<value suid=\"" + braced(id) + "\">" + value + "</value>";
    return text + "</pblock></blob>";
}

/// Assembles the bytes of an old file.
struct old_file_t {
    old_file_t& number(size_t value) {
        for (const int shift : {0, 8, 16, 24}) bytes += static_cast<char>(value >> shift);
        return *this;
    }
    old_file_t& zeros(size_t count) { return bytes.append(count, 0), *this; }
    old_file_t& record(const std::string& text) { return number(text.size()).number(0).bytes += text, *this; }
    /// A black one of 5 x 5 pixels.
    old_file_t& thumbnail() { return number(5).number(5).zeros(768 + 25); }

    std::string bytes;
};

bool read(sys::marshallable_c& object, std::string_view bytes, u32 version) {
    sys::vfile_c file(L"old", sys::bytes_of(bytes));
    sys::marshal_c in;
    in.open_read(file);
    sys::trace::null_c silent;
    sys::marshal_c::ctx_t ctx{.stream = &in, .version = version};
    return object.unmarshal(silent, ctx) && in.remaining() == 0;
}

std::string stored_by(sys::marshallable_c& object, decltype(&sys::marshallable_c::marshal) form) {
    return test::written_by([&](sys::marshal_c& out) {
        sys::trace::null_c silent;
        sys::marshal_c::ctx_t ctx{.stream = &out};
        return (object.*form)(silent, ctx);
    });
}

std::string old_scene(u32 version) {
    old_file_t file;
    file.zeros(64).record(
        blob(cid::globals, {{attr::tonemapping_iso, "400"}, {attr::aovs_sun_use, "1"}, {attr::media_radius, "3"}}));
    if (version < 0x2040) {
        file.zeros(64);
        for (int i = 0; i < 38; ++i) file.record("x");
        file.number(1).zeros(68).number(2).record("a").record("b").record("c").zeros(2);
    }
    if (version >= 0x2451)
        file.zeros(64).record("<ibl><root>" +
                              blob(cid::ibl, {{attr::ibl_power, "20"}, {attr::ibl_base_power, "5000"}}) +
                              "</root></ibl>");
    file.zeros(64).record(blob(cid::sky, {{attr::sun_hour, "2"}}));

    const std::string material = blob(cid::mtl_qmt, {{attr::qmt_opacity, "40"}});
    const std::string layer = blob(cid::layer_emitter, {{attr::layer_weight, "25"}});
    file.number(1).zeros(64).thumbnail();
    if (version < 0x2450) {
        file.number(1).number(cid::layer_emitter).record(layer).record(material);
    } else {
        file.record("<qmt><root>" + material + "</root><layers><layer>" + layer + "</layer></layers></qmt>");
    }
    file.number(1).number(9).zeros(64).number(0).record(blob(cid::cam, {{attr::cam_fstop, "2"}}));
    return file.number(0).bytes;
}

TEST(SceneFile, ReadsEachOlderLayout) {
    for (const u32 version : {0x1703, 0x2040, 0x2450, 0x25FF}) {
        SCOPED_TRACE(version);
        scene_c scene;
        ASSERT_TRUE(read(scene, old_scene(version), version));
        const auto node = [&](u32 class_id) { return scene.nodes(class_id).get(); };

        EXPECT_EQ(node(cid::veltrafx).get_int(attr::tmap_iso), 400);
        EXPECT_TRUE(node(cid::veltrafx).get_bool(attr::tmap_use)) << "what the globals lack keeps its default";
        EXPECT_TRUE(node(cid::aovs).get_bool(attr::aovs_sun_use));
        EXPECT_EQ(node(cid::media).get_real(attr::media_radius), 3);
        EXPECT_EQ(node(cid::ibl).get_real(attr::ibl_power), 10);
        EXPECT_EQ(node(cid::ibl).get_real(attr::ibl_base_power), version >= 0x2451 ? 5000 : 10000);
        EXPECT_FALSE(node(cid::sky).get_bool(attr::sky_cache_sky_use));
        EXPECT_EQ(node(cid::mtl).get_real(attr::qmt_opacity), 40);
        EXPECT_EQ(qmt_c::get_layer(node(cid::mtl), 0), node(cid::layer_emitter));
        EXPECT_EQ(node(cid::layer).get_real(attr::layer_weight), 25);
        EXPECT_EQ(node(cid::cam).get_real(attr::cam_fstop), 2);
        EXPECT_EQ(node(cid::cam).as<xcam_c<float>>()->pivots.keys[0].axes[1], (vec3_t{0, 0, 1}));
    }
}

TEST(SceneFile, RefusesDamagedOlderFiles) {
    scene_c scene;
    const std::string whole = old_scene(0x2040);
    EXPECT_FALSE(read(scene, old_scene(0x1702), 0x1702));
    for (size_t size = 0; size < whole.size(); size += 37)
        EXPECT_FALSE(read(scene, whole.substr(0, size), 0x2040)) << size;

    old_file_t camera_as_object{whole.substr(0, whole.size() - 4)};
    camera_as_object.number(1).number(cid::cam).zeros(64).number(0).record(blob(cid::cam, {}));
    EXPECT_FALSE(read(scene, camera_as_object.bytes, 0x2040));

    old_file_t material_as_layer;
    material_as_layer.zeros(64).thumbnail().number(1).number(cid::mtl_qmt).zeros(64).thumbnail().number(0);
    material_as_layer.record("<a/>").record("<a/>");
    EXPECT_FALSE(read(*scene.graph().create_node(cid::mtl_qmt).as<qmt_c>(), material_as_layer.bytes, 0x2040));
}

TEST(SceneFile, AnOlderMaterialAlwaysEndsWithALayer) {
    for (const auto& [text, result] : {std::pair{"<other/>", true}, {"<qmt><root/></qmt>", false}}) {
        scene_c scene;
        const node_ref_c material = scene.graph().create_node(cid::mtl_qmt);
        EXPECT_EQ(read(*material.as<qmt_c>(), old_file_t().zeros(64).thumbnail().record(text).bytes, 0x2450), result);
        EXPECT_EQ(qmt_c::get_layer(material, 0).class_id(), cid::layer_bsdf);
    }
}

/// Moves every stored value away from its default.
void change_values(node_ref_c node) {
    for (const plug_ref_c input : sys::dag::plug_iter_c(node, sys::dag::plug_filter::skip_not_saved)) {
        if (input.kind() == kind_t::text) input.set_text(L"<Men\u00FC \u20AC>");
        if (input.kind() == kind_t::color) input.set_int(0x123456);
        if (input.kind() == kind_t::boolean) input.set_bool(!input.get_bool());
        if (input.kind() == kind_t::integer || input.kind() == kind_t::real) input.step(1) || input.step(-1);
    }
}

void expect_same_values(node_ref_c copy, node_ref_c node) {
    ASSERT_EQ(copy.class_id(), node.class_id());
    for (const plug_ref_c input : sys::dag::plug_iter_c(node)) {
        EXPECT_EQ(copy.get_text(input.id()), input.get_text())
            << sys::class_id_name(node.class_id()) << ": " << input.label();
    }
}

TEST(SceneFile, EveryClassSurvivesBothForms) {
    scene_c scene;
    scene.graph().clear();
    for (const auto& row : sys::id_table) change_values(scene.graph().create_node(row.id));
    ASSERT_EQ(scene.graph().nodes().count(), 35u);
    const num::pivot_t key{.origin = {0.1f, 2, -3e7f}};
    scene.nodes(cid::cam).get().as<xcam_c<float>>()->pivots.push_back(key);

    const test::temp_dir_c folder;
    scene_c loaded;
    ASSERT_TRUE(scene.save_file(nullptr, folder / L"all.qsc"));
    ASSERT_TRUE(loaded.load_file(nullptr, folder / L"all.qsc"));
    ASSERT_EQ(loaded.graph().nodes().count(), 35u);
    EXPECT_EQ(loaded.nodes(cid::cam).get().as<xcam_c<float>>()->pivots.keys, sys::xvector_c<num::pivot_t>{key});

    for (const node_ref_c node : scene.nodes(cid::px_node)) {
        expect_same_values(loaded.nodes(node.class_id()).get(), node);
        sys::vfile_c document;
        const node_ref_c copy = loaded.graph().create_node(node.class_id());
        ASSERT_TRUE(node.save(document) && copy.load(document));
        expect_same_values(copy, node);
    }
}

TEST(SceneFile, AMaterialFileAddsToTheSceneOfItsReader) {
    scene_c library;
    library.graph().clear();
    library.graph().create_node(cid::mtl_qmt).set_text(attr::mtl_alias, L"stored");
    const std::string file = stored_by(library, &sys::marshallable_c::marshal);

    scene_c scene;
    ASSERT_TRUE(read(*scene.graph().create_node(cid::mtl_qmt).as<qmt_c>(), file, sys::format_version));
    EXPECT_EQ(scene.graph().nodes().count(), 8u);
    EXPECT_TRUE(scene.find_material_by_alias(L"stored"));
}

TEST(SceneFile, AMaterialInXmlBringsAllThatFeedsIt) {
    scene_c library;
    sys::dag_c& graph = library.graph();
    const node_ref_c material = graph.create_node(cid::mtl_qmt), layer = graph.create_node(cid::layer_bsdf);
    graph.connect_attrs(layer, attr::layer_out, material, attr::qmt_layers);
    graph.connect_attrs(graph.create_node(cid::map_noise), attr::map_out, layer, attr::bsdf_bump_map);
    change_values(layer);

    sys::xml_c document;
    ASSERT_TRUE(document.load_text(stored_by(*material.as<qmt_c>(), &sys::marshallable_c::marshal_xml)));
    scene_c scene;
    sys::trace::null_c silent;
    sys::marshal_c::ctx_t ctx;
    ASSERT_TRUE(scene.graph().unmarshal_xml(silent, ctx, *document.root()));

    EXPECT_EQ(scene.graph().nodes().count(), 9u);
    const node_ref_c copy = qmt_c::get_layer(scene.graph().sought_node, 0);
    expect_same_values(copy, layer);
    EXPECT_EQ(get_linked_map(copy, attr::bsdf_bump_map).class_id(), cid::map_noise);
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
