#include "sys/io/path.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark::qmkit::sys {
namespace {

std::wstring str(std::wstring_view text) { return std::wstring(text); }

TEST(Path, NormalizesSeparatorsDrivesAndDots) {
    const struct {
        const wchar_t* text;
        const wchar_t* expected;
        path_mode mode = path_mode::backslash;
    } cases[] = {
        {LR"(C:/a//b\c)", LR"(C:\a\b\c)"},
        {LR"(C:/a//b\c)", L"C:/a/b/c", path_mode::slash_drive},
        {LR"(\\\server\\share)", LR"(\\server\share)"},
        {L"//server/share", L"/server/share", path_mode::slash_drive},
        {LR"(\\nas.local\share\v1.2\..\a.exr)", LR"(\\nas.local\share\a.exr)"},
        {LR"(C:\a\.\b\..\c\file.txt)", LR"(C:\a\c\file.txt)"},
        {LR"(a\..\..\..\b)", LR"(..\..\b)"},
        {LR"(a\b\..)", LR"(a\b\..)"},
        {LR"(a\b\..\)", LR"(a\)"},
        {LR"(a\..\b.txt)", L"b.txt"},
        {L"C:", LR"(C:\)"},
        {LR"(.\C:x)", LR"(C:\x)"},
        {L"C:x.txt", LR"(C:\x.txt)"},
        {LR"(\..\x)", LR"(\..\x)"},
        {L"/../x", L"/../x", path_mode::slash_drive},
        // Nothing is left, or ".." climbs above the root.
        {L"", L""},
        {LR"(.\)", L""},
        {LR"(C:\..\x)", L""},
        {LR"(C:\a\..\..\a\x)", L""},
        {LR"(\\server\..\..\x)", L""},
        {L"/../x", L"", path_mode::slash},
        {L"C:../x", L"", path_mode::slash},
    };
    for (const auto& [text, expected, mode] : cases) {
        const path_c path(text, mode);
        EXPECT_EQ(str(path), expected) << str(text);
        EXPECT_EQ(path.valid(), *expected != 0) << str(text);
    }
}

TEST(Path, IsNeverCut) {
    const std::wstring name(5000, L'n');
    const path_c path(L"C:/" + name + L"/./" + name + L".exr");
    EXPECT_EQ(str(path), L"C:\\" + name + L"\\" + name + L".exr");
    EXPECT_EQ(str(path_c::get_filename(path)), name + L".exr");
}

TEST(Path, AppendsWithExactlyOneSeparator) {
    EXPECT_EQ(str(path_c().append(L"x")), L"x");
    EXPECT_EQ(str(path_c(LR"(C:\a\)").append(L"x")), LR"(C:\a\x)");
    EXPECT_EQ(str(path_c(LR"(C:\a)").append(L"../b/x").append_text(L".cfg")), LR"(C:\b\x.cfg)");
    EXPECT_EQ(str(path_c(LR"(\)").append(LR"(\x)")), LR"(\x)");

    path_c twice(L"a/b", path_mode::slash);
    EXPECT_EQ(str(twice.append(twice)), L"a/b/a/b");
}

TEST(Path, SetsAndRemovesTheTrailingSeparator) {
    EXPECT_EQ(str(path_c(LR"(C:\a)").set_trailing_separator(true)), LR"(C:\a\)");
    EXPECT_EQ(str(path_c(LR"(C:\a\)").set_trailing_separator(true)), LR"(C:\a\)");
    EXPECT_EQ(str(path_c(LR"(C:\a\)").set_trailing_separator(false)), LR"(C:\a)");
    EXPECT_EQ(str(path_c(LR"(C:\)").set_trailing_separator(false)), LR"(C:\)");
    EXPECT_FALSE(path_c().set_trailing_separator(true).valid());
}

TEST(Path, SplitsAtTheLastSeparator) {
    const struct {
        const wchar_t *path, *drive, *dir, *filename, *extension;
    } cases[] = {
        {LR"(C:\a\b\c.txt)", L"C:", LR"(\a\b\)", L"c.txt", L".txt"},
        {L"C", L"", L"", L"C", L""},
        {L"C:x.y", L"C:", L"", L"x.y", L".y"},
        {L"dir/file.tar.gz", L"", L"dir/", L"file.tar.gz", L".gz"},
        {LR"(dir\.profile)", L"", LR"(dir\)", L".profile", L".profile"},
        {LR"(v1.2\shot)", L"", LR"(v1.2\)", L"shot", L""},
        {L"shot.exr:a.b", L"", L"", L"shot.exr:a.b", L".exr:a.b"},
        {L"shot:a.b", L"", L"", L"shot:a.b", L":a.b"},
        // A colon must not hide folders in the file name.
        {LR"(ab:\..\..\x)", L"", LR"(ab:\..\..\)", L"x", L""},
        {LR"(\\?\C:\a\b.exr)", L"", LR"(\\?\C:\a\)", L"b.exr", L".exr"},
    };
    for (const auto& [path, drive, dir, filename, extension] : cases) {
        SCOPED_TRACE(testing::Message() << str(path));
        EXPECT_EQ(str(path_c::get_drive(path)), drive);
        EXPECT_EQ(str(path_c::get_dir(path)), dir);
        EXPECT_EQ(str(path_c::get_drive_dir(path)), str(drive) + dir);
        EXPECT_EQ(str(path_c::get_filename(path)), filename);
        EXPECT_EQ(str(path_c::get_extension(path)), extension);
    }
}

TEST(Path, OrdersWithoutAsciiCaseExceptInSlashMode) {
    EXPECT_TRUE(path_c(LR"(C:\ABC)") == path_c(L"c:/abc"));
    EXPECT_TRUE(path_c(L"/ABC", path_mode::slash) < path_c(L"/abc", path_mode::slash));
    EXPECT_TRUE(path_c(L"a") < path_c(L"B"));
    EXPECT_TRUE(path_c(L"a") < path_c(L"Ab"));
    EXPECT_TRUE(path_c(L"\u0141") != path_c(L"A"));
}

}  // namespace
}  // namespace quillmark::qmkit::sys
