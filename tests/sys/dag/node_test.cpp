#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "sys/dag/attr/desc.h"
#include "sys/dag/px_auto.h"
#include "sys/dag/tooltips.h"
#include "tests/support/sample_graph.h"

namespace quillmark::qmkit {
namespace {

using namespace sys;
using dag::category_t, dag::flow_t, dag::node_ref_c, dag::plug_iter_c, dag::plug_ref_c, dag::side_t, dag::status_t;
using test::sample_graph_c, test::sample_map_c;
namespace node_flag = dag::node_flag;
namespace plug_filter = dag::plug_filter;

std::vector<u32> ids_of(const auto& plugs) {
    std::vector<u32> ids;
    for (const plug_ref_c plug : plugs) ids.push_back(plug.id());
    return ids;
}

class block_c : public xclass_c<dag::px_auto_c, 0x38B1212> {
public:
    void declare_attributes() override {
        using namespace dag::decl;
        static constexpr row_c attributes[] = {
            integer(30, L"Auto rate", 5).range(1, 30).step(2).unit(L"Hz"),
            real(10, L"Gain", 0.5).range(0, 2).step(0.25).not_saved(),
            choice(20, L"Quality", L"Low quality|High", 1).not_loaded(),
            boolean(40, L"Result", true).computed(),
            action(50, L"Go"),
            output(5),
        };
        node().add_attrs(attributes);
        ++declarations;
    }

    int declarations = 0;
};

TEST(ParameterBlock, DeclaresOnceOnANodeOfItsOwn) {
    block_c first, second;
    EXPECT_EQ(first.node(), first.node());
    EXPECT_EQ(first.declarations, 1);
    EXPECT_EQ(first.node().class_id(), 0x38B1212u);
    EXPECT_TRUE(first.node().is_a(0x38B1212) && first.node().is_a(0xB2F6E99) && !first.node().is_a(0xF22ED01));
    EXPECT_TRUE(first.node().set_int(30, 9));
    EXPECT_EQ(second.node().get_int(30), 5);
}

TEST(Plug, DescribesItsDeclaration) {
    block_c block;
    const node_ref_c node = block.node();
    const plug_ref_c rate = node.find_plug(30), gain = node.find_plug(10), quality = node.find_plug(20);
    EXPECT_STREQ(rate.key(), L"auto_rate");
    EXPECT_STREQ(rate.unit(), L"Hz");
    EXPECT_EQ(std::tuple(rate.default_int(), rate.min_int(), rate.max_int(), rate.step_int()), std::tuple(5, 1, 30, 2));
    EXPECT_EQ(std::tuple(gain.default_real(), gain.max_real(), gain.step_real()), std::tuple(0.5f, 2.0f, 0.25f));
    EXPECT_EQ(std::tuple(rate.max_real(), rate.step_real(), gain.max_int(), gain.step_int()),
              std::tuple(0.f, 1.f, 0, 1));
    ASSERT_EQ(quality.item_count(), 2u);
    EXPECT_STREQ(quality.item_at(0), L"Low quality");
    EXPECT_EQ(node.find_plug(5).flags(), 0x29u);
    EXPECT_EQ(node.find_plug(40).flags(), 0x3Bu);
    EXPECT_FALSE(node.find_plug(50).set_bool(true));

    EXPECT_TRUE(gain.set_real(0.5004f));
    EXPECT_TRUE(gain.is_default());
    EXPECT_TRUE(gain.step(1));
    EXPECT_FALSE(gain.is_default());
    EXPECT_EQ(node.add_attr(30, {}), status_t::exists);
    EXPECT_EQ(rate.kind(), dag::kind_t::integer);
}

TEST(Node, ListsPlugsByIdAndIteratesThemByDeclaration) {
    using ids = std::vector<u32>;
    block_c block;
    const node_ref_c node = block.node();
    EXPECT_EQ(ids_of(node.get_plugs(side_t::inputs)), (ids{10, 20, 30, 50}));
    EXPECT_EQ(node.plug_index(node.find_plug(40), side_t::outputs), 1u);
    EXPECT_EQ(node.plug_index(node.find_plug(40), side_t::inputs), node_ref_c::npos);
    EXPECT_EQ(ids_of(plug_iter_c(node, 0)), (ids{30, 10, 20, 50}));
    EXPECT_EQ(ids_of(plug_iter_c(node, 1)), (ids{40, 5}));
    EXPECT_EQ(ids_of(plug_iter_c(node, 4)), (ids{30, 10, 50}));
    EXPECT_EQ(ids_of(plug_iter_c(node, 8)), (ids{30, 20, 50}));
    EXPECT_EQ(ids_of(plug_iter_c(node, 0x13)), ids{5});

    sample_graph_c graph;
    const node_ref_c material = graph.material();
    EXPECT_EQ(count_plugs(material, 0x30), 1u);
    EXPECT_EQ(count_plugs(material, 0x52), 1u);
    for (int i = 0; i < 2; ++i) graph.feed(graph.layer(), material, attr::qmt_layers);
    EXPECT_EQ(count_plugs(material, 0x10), 1u);
    EXPECT_EQ(count_plugs(material, 0x30), 2u);
    EXPECT_EQ(count_plugs(material, 0x52), 3u);
}

TEST(Node, HandlesToWhatIsMissingAreHarmless) {
    block_c block;
    status_t status{};
    const node_ref_c no_node(object_c(block.node().find_plug(30)), &status);
    EXPECT_EQ(status, status_t::wrong_object);
    EXPECT_FALSE(no_node.is_a(cid::base) || no_node.set_int(30, 1) || no_node.get_int(30) || no_node.linked_node(5));
    EXPECT_TRUE(plug_iter_c(no_node).at_end());
    EXPECT_FALSE(plug_ref_c(object_c(block.node())));
    EXPECT_EQ(node_ref_c(object_c(block.node()), &status), block.node());
    EXPECT_EQ(status, status_t::ok);
    EXPECT_TRUE(block.node().get_text(99, &status).empty());
    EXPECT_EQ(status, status_t::no_attr);
}

TEST(Node, CopiesOnlyTheAttributesThatTheSourceHas) {
    block_c block;
    sample_graph_c graph;
    const node_ref_c source = graph.layer();
    source.add_attr(10, dag::decl::real(10, L"Gain", 1.23456).describe());
    EXPECT_EQ(block.node().copy_attrs(source), status_t::ok);
    EXPECT_EQ(block.node().get_real(10), 1.235f);
    EXPECT_EQ(block.node().get_int(30), 5);
    EXPECT_EQ(block.node().copy_attrs({}), status_t::wrong_object);
}

TEST(Node, UpdatesOnceWhenAnOutputIsReadAfterAChange) {
    sample_graph_c graph;
    const node_ref_c map = graph.map();
    const int& updates = map.as<sample_map_c>()->updates;
    map.set_real(attr::filetex_gamma, 3);
    EXPECT_EQ(map.get_real(attr::filetex_gamma), 3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(map.get_real(attr::map_tiling_u), 6);
    EXPECT_FALSE(map.set_real(attr::filetex_gamma, 3));
    EXPECT_TRUE(map.set_real(attr::map_tiling_u, 1));
    EXPECT_EQ(map.get_real(attr::map_tiling_u), 1);
    EXPECT_EQ(updates, 1);
}

TEST(Node, InvalidationFlowsDownstreamUpToADirtyNode) {
    sample_graph_c graph;
    const node_ref_c a = graph.map(), b = graph.map(), c = graph.map();
    graph.feed(a, b);
    graph.feed(b, c);
    const auto dirty = [&] {
        return std::array{a.has_flags(node_flag::dirty), b.has_flags(node_flag::dirty), c.has_flags(node_flag::dirty)};
    };
    for (const node_ref_c node : {a, b, c}) node.update();
    b.set_real(attr::filetex_gamma, 2);
    EXPECT_EQ(dirty(), (std::array{false, true, true}));

    c.update();
    b.clear_flags(node_flag::swatch_dirty);
    a.set_real(attr::filetex_gamma, 2);
    EXPECT_EQ(dirty(), (std::array{true, true, false}));
    EXPECT_TRUE(b.has_flags(node_flag::swatch_dirty));

    EXPECT_EQ(b.disconnect(attr::map_out, c.find_plug(attr::mix_a_color_map)), status_t::ok);
    EXPECT_TRUE(c.has_flags(node_flag::dirty));
}

TEST(Node, KeepsItsBoxWholeAndWithinReach) {
    sample_graph_c graph;
    const node_ref_c node = graph.map();
    node.set_rect({0, 0, 100, 100}, {100, 50});
    EXPECT_TRUE(node.has_flags(node_flag::placed));
    EXPECT_EQ(node.plug_rect(2, side_t::inputs, 3), (rect_t{97, 112, 113, 128}));
    EXPECT_EQ(node.plug_rect(0, side_t::outputs, 3), (rect_t{187, 76, 203, 92}));
    node.move_to({10, 20});
    EXPECT_EQ(node.get_rect(), (rect_t{10, 20, 110, 120}));

    constexpr i32 far = node_ref_c::max_coordinate;
    node.move_to({INT_MAX, INT_MIN});
    EXPECT_EQ(node.get_rect(), (rect_t{far - 100, -far, far, 100 - far}));
}

TEST(Node, TakesNameAndCategoryFromItsClass) {
    sample_graph_c graph;
    const node_ref_c map = graph.map(), layer = graph.layer(), material = graph.material();
    map.set_text(attr::map_alias, L"Bricks");
    EXPECT_EQ(map.get_name().view(), L"Bricks");
    EXPECT_EQ(material.get_name().view(), L"");
    EXPECT_EQ(layer.get_name().view(), L"BSDF layer");
    EXPECT_EQ(map.category(), category_t{9});
    EXPECT_EQ(material.category(), category_t{13});
    EXPECT_EQ(layer.category(), category_t{14});
    EXPECT_EQ(graph.create_node(cid::obj_mesh).find_plug(attr::mesh_mtl).link_category(), category_t{13});
    EXPECT_EQ(material.find_plug(attr::qmt_layers).link_category(), category_t{17});
}

TEST(ClassIcon, ThirtyOneDistinctIconsServeTheClasses) {
    std::set<std::vector<u8>> pictures;
    for (const id_name_t& row : id_table) {
        img_c icon(64, 64, pixel_format::rgb8);
        std::ranges::fill(icon.bytes(), 77);
        dag::px_node_c::draw_class_icon(icon, row.id);
        pictures.emplace(icon.bytes().begin(), icon.bytes().end());
    }
    EXPECT_EQ(pictures.erase(std::vector<u8>(64 * 64 * 3)), 1u);
    EXPECT_EQ(pictures.size(), 31u);
}

TEST(ClassIcon, BecomesTheCoverageOfAnRgbaTargetAndTheDefaultSwatch) {
    img_c grey(32, 32, pixel_format::rgb8), mask(32, 32, pixel_format::rgba8), canvas(40, 32, pixel_format::rgb8);
    dag::px_node_c::draw_class_icon(grey, cid::mtl);
    dag::px_node_c::draw_class_icon(mask, cid::mtl);
    sample_graph_c graph;
    graph.material().draw_swatch(canvas, {8, 0}, {32, 32});

    // The ball's body is a grey of 160: (160 - 5) * 255 / 250 = 158.
    EXPECT_EQ(grey.row<rgb8_c>(20)[20], (rgb8_c{160, 160, 160}));
    EXPECT_EQ(mask.row<rgba8_c>(20)[20], (rgba8_c{255, 255, 255, 158}));
    EXPECT_EQ(mask.row<rgba8_c>(0)[0], (rgba8_c{255, 255, 255, 0}));
    EXPECT_TRUE(std::ranges::equal(canvas.row<rgb8_c>(12).subspan(8), grey.row<rgb8_c>(12)));
}

TEST(Tooltip, TellsMissingTextsFromEmptyOnes) {
    EXPECT_STREQ(dag::attr_tooltip(0x77E2631, true), L"Selection mask");
    EXPECT_STREQ(dag::attr_tooltip(attr::ibl_power, false), L"Sets the power multiplier used for the IBL color/map.");
    EXPECT_STREQ(dag::attr_tooltip(attr::veltra_interactive_hz, false), L"");
    EXPECT_EQ(dag::attr_tooltip(attr::tmap_colorspace, true), nullptr);
    EXPECT_EQ(dag::attr_tooltip(0, false), nullptr);
}

TEST(Tooltip, PairsEveryCaptionWithHelp) {
    constexpr u32 ids[] = {
#define QM_ID(name, id, key) id,
#include "sys/attr_ids.def"
#undef QM_ID
    };
    size_t entries = 0, empty = 0;
    for (const u32 id : ids) {
        const wchar_t* caption = dag::attr_tooltip(id, true);
        if (!caption) continue;
        ++entries;
        empty += *caption == 0;
        EXPECT_EQ(*caption == 0, *dag::attr_tooltip(id, false) == 0) << caption;
    }
    EXPECT_EQ(entries, 332u);
    EXPECT_EQ(empty, 11u);
}

}  // namespace
}  // namespace quillmark::qmkit
