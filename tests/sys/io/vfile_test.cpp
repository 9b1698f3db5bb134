#include "sys/io/vfile.h"

#include <array>

#include "tests/support/bytes.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::sys {
namespace {

using namespace std::literals;
using test::file_of;

TEST(Vfile, SavesAndLoadsAndIsEmptyAfterAFailedLoad) {
    const test::temp_dir_c dir;
    const wstring_c path = dir / L"a.bin";
    ASSERT_TRUE(file_of("a\0\r\n\x1Az"sv).save(path));
    EXPECT_EQ(dir.read(L"a.bin"), "a\0\r\n\x1Az"sv);
    EXPECT_FALSE(file_of("a").save(dir / L"no/such/folder"));

    for (const wstring_c& bad : {dir / L"missing", dir.write(L"empty", ""), dir.path()}) {
        vfile_c file;
        ASSERT_TRUE(file.load(path));
        EXPECT_EQ(file.text(), "a\0\r\n\x1Az"sv);
        EXPECT_EQ(file.mode, 420);
        EXPECT_FALSE(file.load(bad));
        EXPECT_EQ(file.size() + file.mode, 0u);
        EXPECT_EQ(file.name, path);
    }
}

TEST(Vfile, ReadsWhatIsLeft) {
    vfile_c file = file_of("abcdef");
    std::array<u8, 4> bytes{};
    EXPECT_EQ(file.read(bytes), 4u);
    EXPECT_EQ(file.read(bytes), 2u);
    EXPECT_EQ(text_of(bytes), "efcd");
    file.cursor = 100;
    EXPECT_EQ(file.read(bytes), 0u);
    EXPECT_EQ(file.read_int(), 0);
}

TEST(Vfile, ReadsLinesInPiecesThatFit) {
    vfile_c file = file_of("a\r\nb\0cdefg"sv);
    for (const char* expected : {"a", "b", "cd", "ef", "g", ""}) {
        char line[3] = {'?', '?', '?'};
        file.read_line(line);
        EXPECT_STREQ(line, expected);
    }
}

TEST(Vfile, ReadsNumbersAndSplitsOverlongTokens) {
    vfile_c file = file_of("  12,34\n-5\0\t1.5e2\r\n"sv);
    for (const int expected : {12, 34, -5}) EXPECT_EQ(file.read_int(), expected);
    EXPECT_EQ(file.read_float(), 150);
    EXPECT_EQ(file.read_int(), 0);

    file = file_of(std::string(511, 'x') + "42 7");
    for (const int expected : {0, 42, 7}) EXPECT_EQ(file.read_int(), expected);
}

TEST(Vfile, KnowsTheCrcAndTheSignatures) {
    EXPECT_EQ(file_of("abc").crc32(), 0x352441C2u);
    EXPECT_EQ(vfile_c().crc32(), 0u);

    const std::pair<std::string_view, size_t> cases[] = {
        {"\xEF\xBB\xBF<", 3}, {"+/v8", 4}, {"+/v", 0}, {"\xFF\xFE<", 0}, {"", 0}};
    for (const auto& [text, size] : cases)
        EXPECT_EQ(vfile_c::bom_size(vfile_c::detect_bom(bytes_of(text))), size) << text;
}

std::string decoded(auto text, size_t capacity = 16) {
    vfile_c out(capacity);
    return std::string(out.text().substr(0, vfile_c::base64_decode(out.data, text)));
}

TEST(Base64, MatchesRfc4648) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF", "+/+/"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(vfile_c::base64_encode(bytes_of(bytes)), text);
        EXPECT_EQ(decoded(text), bytes);
    }
}

TEST(Base64, BreaksLinesAndPassesOverLayout) {
    EXPECT_EQ(vfile_c::base64_encode(bytes_of("abcdef"), 4, "  "), "  YWJj\n  ZGVm");
    EXPECT_EQ(vfile_c::base64_encode(bytes_of("abcdefg"), 5), "YWJjZGVm\nZw==");
    EXPECT_EQ(vfile_c::base64_encode({}, 4, "  "), "");

    EXPECT_EQ(decoded(L" YW\nJj\n  "sv), "abc");
    EXPECT_EQ(decoded("YQ\n"sv), "a");
    EXPECT_EQ(decoded("YWJj"sv, 2), "ab");
}

}  // namespace
}  // namespace quillmark::qmkit::sys
