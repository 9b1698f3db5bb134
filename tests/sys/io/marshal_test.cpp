#include "sys/io/marshal.h"

#include "sys/xml/xml.h"
#include "tests/support/bytes.h"

namespace quillmark::qmkit::sys {
namespace {

using test::file_of;
using test::from_hex;
using test::reader_t;
using test::written_by;
using enum marshal_c::mode_t;

TEST(Marshal, RefusesOtherModesAndThenHasNothingOpen) {
    vfile_c file = file_of("abcd");
    marshal_c marshal;
    u8 byte;
    for (const auto mode : {closed, read_keyed, read_file, write_memory}) {
        ASSERT_TRUE(marshal.open_read(read_memory, &file));
        EXPECT_FALSE(marshal.open_read(mode, &file) || marshal.read_u8(byte) || marshal.write_u8(1));
        EXPECT_TRUE(marshal.close());
    }
    EXPECT_FALSE(marshal.open_write(read_memory, &file));
    EXPECT_FALSE(marshal.open_read(read_memory, nullptr));
}

TEST(Marshal, ReopeningAndDestructionCompleteTheWriting) {
    vfile_c first, second;
    {
        marshal_c out;
        out.open_write(first);
        EXPECT_TRUE(out.write_repeat(2000, ' ') && out.write_hash(0xF22ED01, false));
        out.open_write(second);
        EXPECT_TRUE(out.write_hash(0xF22ED01, true) && out.printf("%s=%d", std::string(2000, 'x'), 5));
    }
    EXPECT_EQ(first.text(), std::string(2000, ' ') + "{0F22-ED01}");
    EXPECT_EQ(second.text(), "\"{0F22-ED01}\"" + std::string(2000, 'x') + "=5");
}

TEST(Marshal, EmbeddedFilesAreCheckedAgainstTheirCrcAndTheData) {
    const std::string record = from_hex("03000000 c2412435 05000000 61002e00740078007400") + "abc";
    EXPECT_EQ(written_by([](marshal_c& out) { return out.write_vfile(file_of("abc", L"a.txt")); }), record);

    vfile_c file;
    EXPECT_TRUE(reader_t(record).in.read_vfile(file));
    EXPECT_TRUE(file.name == L"a.txt" && file.text() == "abc" && file.mode == 420);
    for (size_t size = 0; size < record.size(); ++size)
        EXPECT_FALSE(reader_t(record.substr(0, size)).in.read_vfile(file));
    EXPECT_FALSE(reader_t(record.substr(0, record.size() - 1) + "d").in.read_vfile(file));
    EXPECT_EQ(file.text(), "abd");

    EXPECT_TRUE(reader_t(from_hex("02000000 02000000 61e9") + "xy").in.read_vfile_legacy(file));
    EXPECT_TRUE(file.name == L"a\u00E9" && file.text() == "xy");

    EXPECT_FALSE(reader_t(from_hex("ffffffff 00000000 00000000 00")).in.read_vfile(file));
    EXPECT_FALSE(reader_t(from_hex("ffffffff 00000000 00")).in.read_vfile_legacy(file));
    EXPECT_EQ(file.size(), 2u) << "a size that the data cannot back must not be allocated";
}

bool read_blob(std::string_view text, vfile_c& file) {
    xml_c document;
    EXPECT_TRUE(document.load_text(text));
    return marshal_c::read_vfile_blob(document.root()->get_child(L"b"), file);
}

// The texts and hashes are those of Python's base64 and zlib.
TEST(Blob, IsWrittenAndReadAsPythonCodesIt) {
    std::string counting;
    for (char c = 0; c < 60; ++c) counting += c;
    const std::pair<vfile_c, std::string_view> cases[] = {
        {file_of("xyz", L"a"), "  <b hash=\"{5BF2-9E4A}\">\nAQAAAAMAAABhAHh5eg==\n  </b>\n"},
        {file_of(counting, L"b"),
         "  <b hash=\"{91CC-C243}\">\nAQAAADwAAABiAAABAgMEBQYHCAkKCwwNDg8QERITFBUWFxgZGhscHR4fICEiIyQlJicoKSorLC0u\n"
         "LzAxMjM0NTY3ODk6Ow==\n  </b>\n"},
    };
    for (const auto& [file, text] : cases) {
        EXPECT_EQ(written_by([&file = file](marshal_c& out) { return out.write_vfile_blob(2, "b", file); }), text);
        vfile_c read;
        EXPECT_TRUE(read_blob(text, read));
        EXPECT_TRUE(read.name == file.name && read.data == file.data);
    }
}

TEST(Blob, IsRefusedAsAWhole) {
    const std::pair<const char*, const char*> cases[] = {
        {"no element", "<c/>"},
        {"no text", R"(<b hash="{0000-0000}"/>)"},
        {"lower-case hash", R"(<b hash="{5bf2-9e4a}">AQAAAAMAAABhAHh5eg==</b>)"},
        {"changed character", R"(<b hash="{5BF2-9E4A}">AQAAAAMAAABhAHh6eg==</b>)"},
        {"seven bytes", R"(<b hash="{9D6C-DF7E}">AAAAAAAAAA==</b>)"},
        {"a byte too many", R"(<b hash="{8A31-5102}">AQAAAAMAAABhAHh5enc=</b>)"},
        {"a byte too few", R"(<b hash="{3F93-F383}">AQAAAAQAAABhAHh5eg==</b>)"},
        {"lengths that add up in 32 bits", R"(<b hash="{1D9B-4DDE}">AAAAgAMAAAB4eXo=</b>)"},
        {"empty file", R"(<b hash="{70AE-59AE}">AQAAAAAAAABhAA==</b>)"},
    };
    for (const auto& [fault, text] : cases) {
        vfile_c file = file_of("old");
        EXPECT_FALSE(read_blob(text, file)) << fault;
        EXPECT_EQ(file.text(), "old") << fault;
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys
