#include "tests/support/temp_dir.h"
#include "tests/sys/xml/outline.h"

namespace quillmark::qmkit::sys::xml {
namespace {

using namespace std::literals;
using test::outline;
using test::xml_text;

xml_c parsed(std::string_view text, u32 flags = parse_default) {
    xml_c document;
    EXPECT_TRUE(document.load_text(text, flags)) << text;
    return document;
}

TEST(XmlParser, BuildsTheTree) {
    struct case_t {
        std::string_view text, tree;
        u32 flags = parse_default;
    };
    const case_t cases[] = {
        {"", ""},
        {" \t\r\n<!-- <a> -- --><?xml version=\"1.0\" ?>", ""},
        {"\xEF\xBB\xBF<a/>", "a()"},
        {"+/v8<a/>", "a()"},
        {"<a ><b /><b/></a><c_1/>", "a(b()b())c_1()"},
        {"<a x=\"1\"\n y=\"\" x=\" 2\"/>", "a[x=1][y=][x= 2]()"},
        {"<a>  hello\n world  </a>", "a{hello\n world  }()"},
        {"<a>   </a>", "a()"},
        {"<a><b/><!---->last</a>", "a{last}(b())"},
        {"<a x=\"a&quot;b\">&lt;&gt;&amp;lt;&apos;&deg;&pow2;&pow3;</a>", "a[x=a\"b]{<>&lt;'°²³}()"},
        {"<\u0100€>é</\u0100€>", "\u0100€{é}()"},
        {"<a>\xE9\x80</a>", "a{é\xC2\x80}()", parse_strict_entities},
        {"<a x=\"<\">&nbsp;&#65;&lt;>'&</a>", "a[x=<]{&nbsp;&#65;<>'&}()", parse_utf8},
        {"<!-- Men\xFC \xE9--><a/>", "a()"},
        {"<!--c\0--><a x=\"v\0\">t\0</a>"sv, "a[x=v]{t}()"},
    };
    for (const auto& [text, tree, flags] : cases) EXPECT_EQ(outline(*parsed(text, flags).root()), tree) << text;
}

TEST(XmlParser, AnswersEachFaultWithItsStatus) {
    const std::pair<u32, std::vector<std::string_view>> cases[] = {
        {1, {"abc", "<a/>x"}},
        {2,
         {"<",
          "< a/>",
          "<a",
          "<a/",
          "<a-b/>",
          "<é/>",
          "</",
          "<a></a >",
          "<a></a",
          "<!-- a",
          "<!-- \0 -->"sv,
          "<?",
          "<?a",
          "<?a b?>",
          "<a x/>",
          "<a x =\"1\"/>",
          "<a x= \"1\"/>",
          "<a x='1'/>",
          "<a x=\"1",
          "<a x=\"1\"y=\"2\"/>",
          "<a x=\"\0z\"/>"sv,
          "<a>x",
          "<a>x<b/></a>",
          "<a>x<!----></a>",
          "<!DOCTYPE a>",
          "<a><![CDATA[x]]></a>",
          "<a/>\0"sv,
          "<a>x\0y</a>"sv,
          "<a>\x80</a>",
          "<a>x\xFF</a>",
          "<a>x\xE2\x82"}},
        {3, {"<a>", "<a><b></b> "}},
        {5, {"</a>", "<a/></a>"}},
        {6, {"<a></b>", "<a>x</A>"}},
        {7,
         {"<a>&nbsp;</a>", "<a>&#65;</a>", "<a>&LT;</a>", "<a>&lt</a>", "<a>></a>", "<a>'</a>", "<a>\"</a>",
          "<a x=\"<\"/>", "<?a x=\"&\"?>"}},
    };
    for (const auto& [status, texts] : cases) {
        for (const std::string_view text : texts) {
            xml_c document;
            EXPECT_FALSE(document.load_vfile(test::file_of(text))) << text;
            EXPECT_EQ(static_cast<u32>(document.status()), status) << text;
        }
    }
}

TEST(XmlParser, BoundsTheDepth) {
    const auto nested = [](size_t depth) {
        std::string text;
        for (size_t tag = 0; tag < 2 * depth; ++tag) text += tag < depth ? "<a>" : "</a>";
        return text;
    };
    xml_c document = parsed(nested(max_depth));
    for (const size_t depth : {max_depth + 1, size_t{200'000}}) {
        EXPECT_FALSE(document.load_text(nested(depth)));
        EXPECT_EQ(document.status(), status_t::syntax_error);
    }
}

TEST(XmlParser, AFailedParseKeepsItsStartAndAnUnreadableFileTheOldTree) {
    const test::temp_dir_c dir;
    xml_c document;
    ASSERT_TRUE(document.load_file(dir.write(L"good.xml", "<old/>")));
    EXPECT_FALSE(document.load_file(dir / L"missing.xml"));
    EXPECT_EQ(outline(*document.root()), "old()");
    EXPECT_EQ(document.status(), status_t::ok);

    EXPECT_FALSE(document.load_text("<a><b/><c x=1/></a>"));
    EXPECT_EQ(outline(*document.root()), "a(b())");
}

TEST(XmlWriter, WritesAFileOrACArray) {
    xml_c document = parsed("<a x=\"1\"><b>t</b><c><d/></c></a><e/>");
    EXPECT_EQ(xml_text(document),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<a x=\"1\">\n  <b>t</b>\n  <c>\n    <d></d>\n  </c>\n</a>\n<e></e>\n");

    const writer_t branch{.depth = 3, .element = document.root()->get_child(L"e")};
    EXPECT_EQ(xml_text(document, &branch), "    <e></e>\n");

    document = parsed("<a x=\"1\"><b>t</b></a>");
    const writer_t c_array{.c_array = true};
    EXPECT_EQ(
        xml_text(document, &c_array),
        "static const char data_xml [] = \n\n\t\t\t\t\"<a x=\\\"1\\\">\"\n\t\t\t\t\"  <b>t</b>\"\n\t\t\t\t\"</a>\"\n");
}

TEST(XmlWriter, EscapesUnitByUnitAndTheParserReadsBothFormsOfAPair) {
    const wchar_t text[] = {L'<', L'>', L'&', L'"', L'\'', 0xB0, 0x20AC, 0xD83D, 0xDE00, 0};
    const std::string escaped = test::written_by([&](marshal_c& out) { return xml_c::write_escaped_text(out, text); });
    EXPECT_EQ(escaped, "&lt;&gt;&amp;&quot;&apos;\xC2\xB0\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80");
    EXPECT_STREQ(parsed("<a>" + escaped + "</a>").root()->get_child_text(L"a"), text);
    EXPECT_STREQ(parsed("<a>\xF0\x9F\x98\x80</a>").root()->get_child_text(L"a"), text + 7);
}

TEST(XmlWriter, FailsWithoutARootOrAStream) {
    trace::null_c progress;
    vfile_c file;
    marshal_c out;
    marshal_c::ctx_t ctx{.stream = &out};
    EXPECT_FALSE(parsed("<a/>").marshal(progress, ctx));
    out.open_write(file);
    EXPECT_FALSE(xml_c().marshal(progress, ctx));
}

TEST(XmlQueries, ConvertValuesOrGiveTheFallback) {
    const xml_c document = parsed(R"(<a n="2" n="3" f="1.5" word="abc"><v>-7.5</v><none/></a>)");
    const atom_c& a = *document.root()->get_child(L"a");
    EXPECT_EQ(a.get_attr_int(L"n", 9), 2);
    EXPECT_EQ(a.get_attr_int(L"N", 9), 9);
    EXPECT_EQ(a.get_attr_int(L"word", 9), 0);
    EXPECT_EQ(a.get_attr_float(L"f"), 1.5f);
    EXPECT_TRUE(a.get_attr_bool(L"n") && a.get_attr_bool(L"x", true) && !a.get_attr_bool(L"word", true));
    EXPECT_STREQ(a.get_attr(L"x"), L"");
    size_t index = 0;
    EXPECT_TRUE(a.find_attr(L"f", &index) && index == 2);
    EXPECT_TRUE(!a.find_attr(L"x", &index) && index == 4);

    EXPECT_EQ(a.get_child(L"v")->get_text_int(), -7);
    EXPECT_EQ(a.get_child(L"v")->get_text_float(), -7.5f);
    EXPECT_STREQ(a.get_child_text(L"none", L"fallback"), L"fallback");
    EXPECT_STREQ(atom_c(L"e", L"").get_text(L"fallback"), L"");
}

TEST(XmlQueries, FindChildrenAmongOthersAndBelowMissingElements) {
    const xml_c document = parsed(R"(<o/><c>0</c><o k="v"/><c k="">1</c><c k="v">2</c><o/>)");
    const atom_c& root = *document.root();
    EXPECT_EQ(root.count_children(L"c"), 3u);
    EXPECT_EQ(root.get_child(L"c", 1)->get_text_int(), 1);
    EXPECT_EQ(root.get_child(L"c", 3), nullptr);
    EXPECT_EQ(root.find_child_by_attr(L"c", L"k", L"")->get_text_int(), 1);
    EXPECT_EQ(root.find_child_by_attr(L"c", L"k", L"v")->get_text_int(), 2);

    atom_c::iter_c child(&root, L"c");
    for (; !child.at_end(); child.next()) EXPECT_EQ(child.get()->get_text_int(-1), static_cast<int>(child.index()));
    child.next();
    EXPECT_EQ(child.index(), 3u);

    const atom_c* missing = get_child(get_child(&root, L"x"), L"y");
    EXPECT_EQ(find_child_by_attr(missing, L"c", L"k", L"v"), nullptr);
    EXPECT_STREQ(get_child_text(missing, L"c"), L"");
    EXPECT_EQ(atom_c::iter_c(missing, L"c").get(), nullptr);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::xml
