#include <gmock/gmock.h>

#include "sys/dag/resources.h"
#include "sys/io/file.h"
#include "sys/xml/xml.h"
#include "tests/support/bytes.h"
#include "tests/support/sample_graph.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit {
namespace {

using namespace sys;
using dag::flow_t, dag::node_ref_c;
using test::file_of, test::from_hex, test::sample_graph_c, test::temp_dir_c, test::written_by;
using testing::EndsWith, testing::HasSubstr, testing::StartsWith;
using ctx_t = marshal_c::ctx_t;

trace::null_c silent;
const std::string reserved(64, '\0');

std::string binary_of(dag_c& graph, ctx_t ctx = {}) {
    return written_by([&](marshal_c& out) { return ctx.stream = &out, graph.save_binary(silent, ctx); });
}

std::string xml_of(node_ref_c root, ctx_t ctx = {}) {
    const img_c thumbnail(8, 8, pixel_format::rgb8);
    return written_by(
        [&](marshal_c& out) { return ctx.stream = &out, write_document_xml(silent, ctx, root, thumbnail); });
}

bool read_binary(dag_c& graph, std::string_view bytes, ctx_t ctx = {}, dag_c::load_t mode = dag_c::load_t::replace) {
    test::reader_t reader(bytes);
    ctx.stream = &reader.in;
    return graph.load_binary(silent, ctx, mode);
}

bool read_xml(dag_c& graph, std::string_view text, ctx_t ctx = {}) {
    xml_c document;
    return document.load_text(text) && graph.unmarshal_xml(silent, ctx, *document.root());
}

std::string record_of(std::string_view data, std::wstring_view name = L"") {
    return written_by([&](marshal_c& out) { return out.write_vfile(file_of(data, name)); });
}

/// One map feeds two layers of a material. Neither fan of links is in the order of the nodes.
node_ref_c make_diamond(sample_graph_c& graph) {
    const node_ref_c map = graph.map(), light = graph.layer(), heavy = graph.layer(), material = graph.material();
    light.set_int(attr::layer_weight, 10);
    material.set_text(attr::mtl_alias, L"5° -->");
    for (const node_ref_c layer : {heavy, light}) graph.feed(layer, material, attr::qmt_layers);
    for (const node_ref_c layer : {heavy, light}) graph.feed(map, layer, attr::layer_weight_map);
    return material;
}

void expect_diamond(node_ref_c material) {
    const node_ref_c heavy = material.linked_node(attr::qmt_layers, 0),
                     light = material.linked_node(attr::qmt_layers, 1);
    const node_ref_c map = heavy.linked_node(attr::layer_weight_map);
    EXPECT_EQ(material.get_name().view(), L"5° -->");
    EXPECT_EQ(heavy.get_int(attr::layer_weight), 100);
    EXPECT_EQ(light.get_int(attr::layer_weight), 10);
    EXPECT_EQ(map.linked_node(attr::map_out, 0), heavy);
    EXPECT_EQ(map.linked_node(attr::map_out, 1), light);
}

TEST(DagFile, ADiamondSurvivesBinaryXmlAndDuplication) {
    sample_graph_c graph, other;
    const node_ref_c material = make_diamond(graph);
    graph.feed(material, graph.create_node(cid::obj_mesh), attr::mesh_mtl);
    graph.map().set_flags(dag::node_flag::transient);

    const std::string binary = binary_of(graph);
    ASSERT_TRUE(read_binary(other, binary));
    expect_diamond(dag::find_node(other, cid::mtl));
    EXPECT_EQ(binary_of(other), binary);

    ASSERT_TRUE(read_xml(other, xml_of(material)));
    EXPECT_EQ(other.sought_node, dag::find_node(other, cid::mtl, 1));
    expect_diamond(other.sought_node);
    EXPECT_EQ(other.nodes().count(), 5u + 4u);
    ASSERT_TRUE(read_binary(other, binary));
    ASSERT_TRUE(read_binary(other, binary, {}, dag_c::load_t::add));
    EXPECT_EQ(other.nodes().count(), 5u + 5u);

    for (dag_c* const target : {&graph, &other}) {
        const size_t before = target->nodes().count();
        expect_diamond(target->duplicate_node(material, flow_t::upstream));
        EXPECT_TRUE(target->duplicate_node(material).get_connections(flow_t::both).empty());
        EXPECT_EQ(target->nodes().count(), before + 4 + 1);
        EXPECT_TRUE(target->validate());
    }
}

TEST(DagFile, BothFormsHaveTheSameBytesEverywhere) {
    sample_graph_c graph;
    const node_ref_c material = make_diamond(graph);
    const struct {
        const char *head, *names, *suid, *attr;
    } nodes[] = {
        {"01000000 8EDB9A04", "File texture map | ", "{049A-DB8E}", nullptr},
        {"02000000 1AE21406", "BSDF layer | BSDF layer", "{0614-E21A}", R"("{02DF-355D}" ustr="layer.weight">10)"},
        {"03000000 1AE21406", "BSDF layer | BSDF layer", "{0614-E21A}", nullptr},
        {"04000000 3074F908", "Legacy material | 5? - ->", "{08F9-7430}",
         R"("{08DE-3E06}" ustr="mtl.alias">5° --&gt;)"},
    };
    std::string binary = reserved + from_hex("00000000") + reserved;
    std::string xml = "</thumbnail>\n\n<dag qmkit=\"0x0305\" version=\"0x3053\" root=\"{0000-0004}\">\n\n  <nodes>\n";
    int uid = 0;
    for (const auto& node : nodes) {
        ++uid;
        const auto element = [&](const char* indent, int id) {
            return format(
                "\n%s<!-- [ %s ]. -->\n\n%s<node id=\"%d\" cuid=\"{0000-000%d}\" suid=\"%s\" ui=\"0,0,0\" "
                "expand=\"\">\n%s%s</node>\n",
                indent, node.names, indent, id, uid, node.suid,
                node.attr ? format("%s  <attr suid=%s</attr>\n", indent, node.attr) : "", indent);
        };
        binary += from_hex(node.head) + record_of(element("  ", uid));
        xml += (element("    ", 0) + "\n").view();
    }
    binary += from_hex(
        "00000000 00000000"
        "03000000 F0590300 04000000 E049B006  02000000 F0590300 04000000 E049B006"
        "01000000 3F05C20E 03000000 135F810B  01000000 3F05C20E 02000000 135F810B"
        "00000000 00000000 00000000 00000000");
    xml += R"(  </nodes>

  <connections>
    <connection O_node="3" O_plug="{0003-59F0}" I_node="4" I_plug="{06B0-49E0}" />
    <connection O_node="2" O_plug="{0003-59F0}" I_node="4" I_plug="{06B0-49E0}" />
    <connection O_node="1" O_plug="{0EC2-053F}" I_node="3" I_plug="{0B81-5F13}" />
    <connection O_node="1" O_plug="{0EC2-053F}" I_node="2" I_plug="{0B81-5F13}" />
  </connections>

</dag>
)";
    EXPECT_EQ(binary_of(graph), binary);
    EXPECT_THAT(xml_of(material), StartsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n<thumbnail hash="));
    EXPECT_THAT(xml_of(material), EndsWith(xml));
}

TEST(DagFile, RefusesBinaryDataThatIsCutDamagedOrOfAnUnknownClass) {
    sample_graph_c graph, other;
    make_diamond(graph);
    std::string binary = binary_of(graph);
    for (size_t size = 0; size < binary.size(); ++size)
        ASSERT_FALSE(read_binary(other, binary.substr(0, size))) << size;

    dag_c without_classes;
    EXPECT_FALSE(read_binary(without_classes, binary));
    binary[binary.find(">10<") + 1] = '2';
    EXPECT_FALSE(read_binary(other, binary));
}

TEST(DagFile, XmlDropsUnknownNodesAndImpossibleLinks) {
    sample_graph_c graph;
    EXPECT_FALSE(read_xml(graph, "<nodes/>"));
    EXPECT_FALSE(read_xml(graph, R"(<dag root="10"><nodes><node suid="{049A-DB8E}"/></nodes></dag>)"));
    ASSERT_TRUE(read_xml(graph, R"(<dag root="{0000-0010}"><nodes>
        <node cuid="{0000-0001}" suid="{0645-C902}"/>
        <node cuid="{0000-0010}" suid="{049A-DB8E}"/>
        <node cuid="{0000-0011}" suid="{049A-DB8E}"/>
    </nodes><connections>
        <connection O_node="17" O_plug="{0EC2-053F}" I_node="16" I_plug="{086A-4832}"/>
        <connection O_node="16" O_plug="{0EC2-053F}" I_node="17" I_plug="{086A-4832}"/>
        <connection O_node="1" O_plug="{0EC2-053F}" I_node="16" I_plug="{086A-4832}"/>
    </connections></dag>)"));
    EXPECT_EQ(graph.nodes().count(), 2u);
    EXPECT_EQ(graph.sought_node.linked_node(attr::mix_a_color_map).uid(), 2u);
    EXPECT_TRUE(graph.sought_node.get_connections(flow_t::downstream).empty());
}

// Hand-built: no file of these versions was at hand.
TEST(DagFile, ReadsOlderBinaryVersions) {
    const std::string block = R"(<node><attr suid="{02DF-355D}">42</attr></node>)";
    const std::string nodes = reserved + from_hex("07000000 1AE21406") + static_cast<char>(block.size()) +
                              from_hex("000000 01000000") + "n" + block + std::string(8 + 16, '\0');
    const std::string resources = reserved + from_hex("02000000 00 01") + record_of("data", L"a.png");
    for (const auto& [version, bytes] : {std::pair(0x3050u, nodes), {0x3051u, resources + nodes}}) {
        sample_graph_c graph;
        ASSERT_TRUE(read_binary(graph, bytes, {.version = version}));
        EXPECT_EQ(dag::find_node(graph, cid::layer_bsdf).get_int(attr::layer_weight), 42);
    }
}

TEST(DagFile, ADressingFileOverridesJustTheNodesThatItNames) {
    const temp_dir_c folder;
    const wstring_c written = folder / L"written.xml";
    sample_graph_c graph, other;
    make_diamond(graph);
    const std::string binary = binary_of(graph, {.dressing_path = written.c_str()});
    EXPECT_THAT(folder.read(L"written.xml"), AllOf(HasSubstr("<node id=\"1\""), HasSubstr("<node id=\"4\"")));

    const wstring_c dressing =
        folder.write(L"d.xml", R"(<dressing><node id="3"><attr suid="{02DF-355D}">55</attr></node></dressing>)");
    ASSERT_TRUE(read_binary(other, binary, {.dressing_path = dressing.c_str()}));
    EXPECT_EQ(dag::find_node(other, cid::layer_bsdf, 0).get_int(attr::layer_weight), 10);
    EXPECT_EQ(dag::find_node(other, cid::layer_bsdf, 1).get_int(attr::layer_weight), 55);
}

TEST(DagResources, TravelInBothFormsAndAppearOnlyWhereTheyAreMissing) {
    sample_graph_c graph, other;
    const node_ref_c map = graph.map(), lost = graph.map();
    graph.feed(lost, map);
    std::string binary, xml;
    {
        const temp_dir_c home;
        map.set_text(attr::filetex_path, home.write(L"wood.png", "grain"));
        lost.set_text(attr::filetex_path, home / L"lost.png");
        binary = binary_of(graph, {.embed_resources = true});
        xml = xml_of(map, {.embed_resources = true});
        const wstring_c document = home / L"scene.qsc";
        ASSERT_TRUE(read_binary(other, binary, {.document_path = document.c_str()}));
        EXPECT_FALSE(file_exists(home / L"resources"));
    }
    for (const bool as_xml : {false, true}) {
        const temp_dir_c away, blocked;
        const auto read_in = [&](const temp_dir_c& folder) {
            const wstring_c document = folder / L"scene.qsc";
            const ctx_t ctx{.document_path = document.c_str()};
            return as_xml ? read_xml(other, xml, ctx) : read_binary(other, binary, ctx);
        };
        ASSERT_TRUE(read_in(away));
        EXPECT_EQ(away.read(L"resources/wood.png"), "grain");
        away.write(L"resources/wood.png", "edited");
        ASSERT_TRUE(read_in(away));
        EXPECT_EQ(away.read(L"resources/wood.png"), "edited");

        blocked.write(L"resources", "a file in the folder's place");
        EXPECT_FALSE(read_in(blocked));
    }
}

TEST(DagResources, StayInsideTheirFolderWhateverTheirNames) {
    const temp_dir_c folder;
    const auto extract = [&](std::wstring_view name) {
        return dag::extract_resource(file_of("payload", name), folder / L"scene.qsc");
    };
    for (const wchar_t* name : {L"a\\..", L"a/", L"ab:stream", L"x.dll.", L"x.dll ", L"nul", L"dir\\Con .tar.gz",
                                L"COM1.png", L"lpt²", L"a\tb", L"*.png"}) {
        EXPECT_FALSE(extract(name)) << name;
    }
    EXPECT_FALSE(extract(std::wstring(256, L'a')));
    EXPECT_FALSE(file_exists(folder / L"resources"));

    EXPECT_TRUE(extract(L"ab:\\..\\..\\x.dll") && extract(L"../../console..com10.png") &&
                extract(L"\\\\host\\share\\COM10"));
    for (const wchar_t* name : {L"resources/x.dll", L"resources/console..com10.png", L"resources/COM10"}) {
        EXPECT_EQ(folder.read(name), "payload") << name;
    }
    for (const wchar_t* path :
         {L"\\\\host\\a", L"//host/a", L"/\\host/a", L"\\\\?\\UNC\\host\\a", L"\\??\\UNC\\host\\a"}) {
        EXPECT_TRUE(dag::is_network_path(path)) << path;
    }
}

}  // namespace
}  // namespace quillmark::qmkit
