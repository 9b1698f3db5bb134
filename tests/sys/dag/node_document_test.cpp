#include <gmock/gmock.h>

#include "sys/dag/attr/desc.h"
#include "sys/img/image_records.h"
#include "sys/xml/xml.h"
#include "tests/support/bytes.h"
#include "tests/support/sample_graph.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit {
namespace {

using namespace sys;
using dag::node_ref_c;
using test::file_of, test::sample_graph_c;
using testing::HasSubstr, testing::Not;
namespace node_flag = dag::node_flag;

std::string saved(node_ref_c node) {
    vfile_c file;
    EXPECT_TRUE(node.save(file));
    return std::string(file.text());
}

TEST(NodeDocument, HoldsChangedInputsAndEditorState) {
    sample_graph_c graph;
    const node_ref_c map = graph.map(), copy = graph.map();
    map.set_text(attr::map_alias, L"5° ---> \x0416&'\"");
    map.set_int(attr::mix_a_color, 0x0080FF);
    map.set_real(attr::map_tiling_u, 4);
    map.move_to({-10, 20});
    for (const u32 section : {0, 37, 24}) map.expand_section(section);

    EXPECT_EQ(saved(map), R"(
<!-- [ File texture map | 5? - - -> ?&'" ]. -->

<node id="0" cuid="{0000-0001}" suid="{049A-DB8E}" ui="-10,20,1" expand="XOOOOX">
  <attr suid="{0BE0-1BA3}" ustr="map.alias">5° ---&gt; Ж&amp;&apos;&quot;</attr>
  <attr suid="{02E0-0C98}" ustr="mix.a.color">1.000,0.502,0.000</attr>
</node>
)");

    const test::temp_dir_c folder;
    ASSERT_TRUE(map.save_file(folder / L"caf\xE9.xml"));
    copy.set_real(attr::filetex_gamma, 5);
    ASSERT_TRUE(copy.load_file(narrow(folder.path()) + "/caf\xE9.xml"));
    EXPECT_EQ(copy.get_name(), map.get_name());
    EXPECT_EQ(copy.get_int(attr::mix_a_color), 0x0080FF);
    EXPECT_EQ(copy.get_real(attr::filetex_gamma), 1);
    EXPECT_EQ(copy.get_rect(), map.get_rect());
    EXPECT_TRUE(copy.has_flags(node_flag::placed) && copy.is_section_expanded(5));
    EXPECT_EQ(copy.as<test::sample_map_c>()->loads, 1);
    EXPECT_FALSE(copy.load_file(folder / L"missing.xml"));
    EXPECT_FALSE(copy.save_file(folder / L"missing/node.xml"));
}

TEST(NodeDocument, MatchesAttributesByUpperCaseIdAndHonoursTheirFlags) {
    sample_graph_c graph;
    const node_ref_c map = graph.map();
    map.add_attr(1, dag::decl::integer(1, L"").describe(), dag::plug_flag::not_loaded);
    map.add_attr(2, dag::decl::integer(2, L"").describe(), dag::plug_flag::not_saved);
    for (const u32 section : {0, 3}) map.expand_section(section);
    ASSERT_TRUE(map.load(file_of(R"(<node ui="10,20" expand="OXO">
        <attr suid="{0be0-1ba3}" ustr="map.alias">lower case</attr>
        <attr suid="{0403-2830}" ustr="wrong">2</attr> <attr suid="{0403-2830}">3</attr>
        <attr suid="{0000-0001}">7</attr> <attr suid="{0000-0002}">8</attr> <attr suid="{0000-0003}">9</attr>
    </node>)")));
    EXPECT_TRUE(map.get_name().empty());
    EXPECT_EQ(std::tuple(map.get_int(attr::filetex_gamma), map.get_int(1), map.get_int(2)), std::tuple(2, 0, 8));

    map.set_int(1, 6);
    const std::string text = saved(map);
    EXPECT_THAT(text, HasSubstr(R"(ui="10,20,0" expand="OXOX">)"));
    EXPECT_THAT(text, HasSubstr(R"(<attr suid="{0000-0001}" ustr="no.ustr">6</attr>)"));
    EXPECT_THAT(text, Not(HasSubstr("{0000-0002}")));
}

TEST(NodeDocument, CarriesTheSwatchEvenIfItWasNeverShown) {
    sample_graph_c graph;
    const node_ref_c material = graph.material(), copy = graph.material();
    material.set_flags(node_flag::saves_swatch);
    ASSERT_TRUE(copy.load(file_of(saved(material))));
    EXPECT_NEAR(copy.get_proxy()->swatch().row<rgb8_c>(40)[40].g, 160, 8);

    const vfile_c broken = file_of(R"(<node><swatch hash="{0000-0001}">AAAA</swatch></node>)");
    EXPECT_FALSE(copy.load(broken, 0x3052));
    EXPECT_TRUE(copy.load(broken, 0x3051));
    EXPECT_NEAR(copy.get_proxy()->swatch().row<rgb8_c>(40)[40].g, 160, 8);
}

TEST(NodeDocument, AStoredSwatchDoesNotDecideHowTheNextIsRendered) {
    sample_graph_c graph;
    const node_ref_c material = graph.material();
    const std::string document = test::written_by([](marshal_c& out) {
        return out.write_text("<node>") && write_image_blob(out, 0, "swatch", img_c(300, 20, pixel_format::r8)) &&
               out.write_text("</node>");
    });
    ASSERT_TRUE(material.load(file_of(document)));

    const img_c& swatch = material.get_proxy()->current_swatch();
    ASSERT_EQ(std::tuple(swatch.width(), swatch.height(), swatch.format()), std::tuple(64, 64, pixel_format::rgb8));
    EXPECT_EQ(swatch.row<rgb8_c>(40)[40].g, 160);
}

// The fixtures of the parameter-block form are hand-built: no file of that age was at hand.
constexpr u32 legacy_version = 0x25FF;

TEST(LegacyNodeDocument, ReadsEachFormOfAColour) {
    const std::pair<std::string, i32> cases[] = {
        {R"(<value class="colorref">#FF8000</value>)", 0x0080FF},
        {R"(<param class="rgb">#0a0b</param>)", 0x000B0A},
        {R"(<property class="rgb">#ZZ</property>)", 0},
        {R"(<value class="rgb"/>)", 0xFFFFFF},
        {"<pblock><r>1</r><g>258</g><b>3</b></pblock>", 0x030201},
        {"<pblock><r>1</r><g>2</g></pblock>0,1,0", 0x00FF00},
        {R"(<value class="float">#FF8000</value>0,0,1)", 0xFF0000},
    };
    sample_graph_c graph;
    const node_ref_c map = graph.map();
    for (const auto& [content, packed] : cases) {
        const std::string text =
            R"(<pblocks><pblock/><pblock><param suid="{02E0-0C98}">)" + content + "</param></pblock></pblocks>";
        ASSERT_TRUE(map.load(file_of(text), legacy_version)) << content;
        EXPECT_EQ(map.get_int(attr::mix_a_color), packed) << content;
    }
    EXPECT_TRUE(map.load(file_of("<other/>"), legacy_version));
    EXPECT_EQ(map.get_int(attr::mix_a_color), 0xFF0000);
}

/// A map whose first input is another, `depth` times over. The innermost has a gamma of 2.5.
vfile_c nested_maps(size_t depth, std::string_view active = "1") {
    std::string text = R"(<blob><pblock><value suid="{0403-2830}">2.5</value></pblock></blob>)";
    for (; depth > 0; --depth) {
        text = format(R"(<blob><pblock><property suid="{086A-4832}"><value active="%s"/>%s</property></pblock></blob>)",
                      active, text)
                   .view();
    }
    return file_of(text);
}

TEST(LegacyNodeDocument, TurnsNestedMapsIntoLinkedNodesUpToALimit) {
    sample_graph_c graph;
    const node_ref_c map = graph.map();
    EXPECT_TRUE(map.load(nested_maps(2, "0"), legacy_version));
    EXPECT_FALSE(map.load(nested_maps(xml::max_depth / 3 + 1), legacy_version));
    EXPECT_EQ(graph.nodes().count(), 1u);

    constexpr size_t deepest = xml::max_depth / 3 - 1;
    ASSERT_TRUE(map.load(nested_maps(deepest), legacy_version));
    node_ref_c innermost = map;
    for (size_t i = 0; i < deepest; ++i) innermost = innermost.linked_node(attr::mix_a_color_map);
    EXPECT_EQ(innermost.get_real(attr::filetex_gamma), 2.5f);
}

}  // namespace
}  // namespace quillmark::qmkit
