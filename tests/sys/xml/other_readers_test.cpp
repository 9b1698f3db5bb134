#include <expat.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"
#include "tests/sys/xml/outline.h"

namespace quillmark::qmkit::sys::xml {
namespace {

/// Builds the line of test::outline from expat's events. The indentation between tags is no text.
struct expat_outline_t {
    std::string line, text;
    bool in_leaf = false;

    void start(const char* name, const char** attrs) {
        if (in_leaf) line += "(";
        line += name;
        for (; *attrs; attrs += 2) line += format("[%s=%s]", attrs[0], attrs[1]);
        text.clear();
        in_leaf = true;
    }

    void end() {
        if (in_leaf) line += text.empty() ? "(" : "{" + text + "}(";
        line += ")";
        in_leaf = false;
    }

    static expat_outline_t& of(void* data) { return *static_cast<expat_outline_t*>(data); }
};

std::string outline_by_expat(const std::string& text) {
    expat_outline_t outline;
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              XML_ParserFree);
    XML_SetUserData(parser.get(), &outline);
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const char* name, const char** attrs) { expat_outline_t::of(data).start(name, attrs); },
        [](void* data, const char*) { expat_outline_t::of(data).end(); });
    XML_SetCharacterDataHandler(parser.get(), [](void* data, const char* part, int size) {
        expat_outline_t::of(data).text.append(part, size);
    });
    EXPECT_EQ(XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), true), XML_STATUS_OK);
    return outline.line;
}

TEST(XmlWriter, OtherReadersSeeTheSameTree) {
    wstring_c characters = L"x]]> --> &amp; ";
    for (wchar_t unit = 0x20; unit < 0xFFFE; unit += unit < 0x900 ? 1 : 61)
        if (unit < 0xD800 || unit > 0xDFFF) characters += unit;

    xml_c document;
    ASSERT_TRUE(
        document.load_text("<scene><empty/><group><\u0100 a=\"\" b=\" 1 \">two\n lines </\u0100></group></scene>"));
    atom_c scene = document.root()->children()[0];
    scene.add_child(atom_c(L"all", characters.c_str())).add_attr(L"value", characters);
    *document.root() = atom_c(L"xml");
    document.root()->add_child(scene);

    const std::string text = test::xml_text(document), tree = test::outline(*document.root());
    EXPECT_EQ(outline_by_expat(text), tree);
    ASSERT_TRUE(document.load_text(text));
    EXPECT_EQ(test::outline(*document.root()), tree);

    const test::temp_dir_c dir;
    EXPECT_EQ(std::system(format("xmllint --noout '%s'", dir.write(L"written.xml", text)).c_str()), 0);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::xml
