#include "sys/io/file.h"

#include <gmock/gmock.h>

#include <array>
#include <vector>

#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::sys {
namespace {

TEST(File, WritesAndReadsUnderAnyUnicodeName) {
    const test::temp_dir_c dir;
    const wchar_t name[] = {L'M', 0xFC, 0x6E32, 0xD83D, 0xDE00, 0};
    const path_c path(dir / name);

    file_handle_c file = file_open(path, L"wb");
    EXPECT_TRUE(file.write("abc") && file.write(std::array<u8, 2>{0, '\n'}) && file.close());
    EXPECT_EQ(dir.read(name), std::string("abc\0\n", 5));

    file = file_open(path, L"rb");
    std::array<u8, 3> bytes{};
    EXPECT_TRUE(file.seek(1));
    EXPECT_EQ(file.size(), 5);
    EXPECT_TRUE(file.read(bytes));
    EXPECT_THAT(bytes, testing::ElementsAre('b', 'c', 0));
    EXPECT_FALSE(file.read(bytes));
    EXPECT_TRUE(file.close());
}

TEST(File, EveryOperationFailsWithoutAFile) {
    const test::temp_dir_c dir;
    file_handle_c file = file_open(dir / L"missing", L"rb");
    std::array<u8, 1> byte{};
    EXPECT_FALSE(file || file.read(byte) || file.write("") || file.seek(0) || file.flush() || file.close());
    EXPECT_EQ(file.size(), -1);
}

TEST(File, TellsExistenceAndSize) {
    const test::temp_dir_c dir;
    EXPECT_TRUE(file_exists(dir.path()));
    EXPECT_EQ(file_size(dir.path()), -1);
    EXPECT_FALSE(file_exists(dir / L"missing"));
    EXPECT_EQ(file_size(dir / L"missing"), -1);
    EXPECT_EQ(file_size(dir.write(L"empty", "")), 0);
}

TEST(File, SeeksBeyondFourGibibytes) {
    const test::temp_dir_c dir;
    constexpr i64 far = 5'000'000'000;
    file_handle_c file = file_open(dir.write(L"small", "x"), L"rb");
    EXPECT_TRUE(file.seek(far));
    EXPECT_EQ(file.tell(), far);
}

TEST(Folders, AreCreatedAsFarAsMissing) {
    const test::temp_dir_c dir;
    EXPECT_TRUE(make_dirs(dir / L"a/./b.c\\unused\\..\\d"));
    EXPECT_EQ(file_size(dir.write(L"a/b.c/d/file", "xy")), 2);
    EXPECT_FALSE(file_exists(dir / L"a/b.c/unused"));

    EXPECT_TRUE(make_dirs(dir / L"a/b.c/"));
    EXPECT_FALSE(make_dir(dir / L"a"));
    EXPECT_FALSE(make_dir(dir / L"x/y"));
    EXPECT_FALSE(make_dirs(L""));
}

TEST(Folders, CannotBeMadeWhereAFileIs) {
    const test::temp_dir_c dir;
    const wstring_c file = dir.write(L"plain", "data");
    EXPECT_FALSE(make_dirs(file));
    EXPECT_FALSE(make_dirs(file + L"/below"));
    EXPECT_EQ(dir.read(L"plain"), "data");
}

TEST(Folders, OfTheUserLieUnderTheMakersName) {
    const wstring_c app_data = special_folder(shell_folder::app_data).text();
    EXPECT_STREQ(user_folder("Vph3").c_str(), (app_data + L"\\Quillmark\\Vph3").c_str());

    const wstring_c expected = app_data + L"\\Quillmark\\a.log";
    std::vector<wchar_t> buffer(expected.length() + 1);
    EXPECT_TRUE(appdata_file_path(L"a.log", buffer));
    EXPECT_STREQ(path_c(buffer.data()).c_str(), expected.c_str());
    EXPECT_FALSE(appdata_file_path(L"ab.log", buffer));
    EXPECT_STREQ(buffer.data(), L"");
}

}  // namespace
}  // namespace quillmark::qmkit::sys
