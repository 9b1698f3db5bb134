// The system layer against what Windows itself says.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sys/io/file.h"
#include "sys/os/network.h"
#include "sys/os/registry.h"
#include "sys/os/shell.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::sys {
namespace {

TEST(WindowsFolders, AreThoseOfTheEnvironment) {
    EXPECT_STREQ(special_folder(shell_folder::app_data).c_str(), _wgetenv(L"APPDATA"));
    EXPECT_STREQ(path_c::get_filename(special_folder(shell_folder::documents)).c_str(), L"Documents");

    const test::temp_dir_c dir;
    const std::wstring usual = _wgetenv(L"TMP");
    const path_c wanted(dir / L"new/tmp/");
    SetEnvironmentVariableW(L"TMP", wanted.c_str());
    EXPECT_STREQ(temp_folder(false).c_str(), wanted.c_str());
    EXPECT_FALSE(file_exists(wanted));
    EXPECT_TRUE(file_exists(temp_folder(true)));
    SetEnvironmentVariableW(L"TMP", usual.c_str());
}

TEST(WindowsPaths, ReachAShareWhoseNamesHoldDots) {
    // Wine finds \\server\share below its own folder; the folder's name comes with the prefix \??\.
    const wchar_t* wine_folder = _wgetenv(L"WINECONFIGDIR");
    if (!wine_folder) GTEST_SKIP() << "a share can be set up only under Wine";
    const auto server = std::filesystem::path(wine_folder + 4) / "dosdevices" / "unc" / "nas.test";
    std::filesystem::create_directories(server / "renders");

    path_c path(LR"(\\nas.test\renders\v1.2\old\..\beauty)");
    EXPECT_TRUE(make_dirs(path));
    EXPECT_TRUE(file_open(path.append(L"a.exr"), L"wb").close());
    EXPECT_TRUE(std::filesystem::exists(server / "renders" / "v1.2" / "beauty" / "a.exr"));

    EXPECT_FALSE(make_dirs(LR"(\\nas.test\no-such-share\a)"));
    EXPECT_FALSE(std::filesystem::exists(server / "no-such-share"));
    std::filesystem::remove_all(server);
}

TEST(WindowsPaths, AHostileNameStaysInsideItsFolder) {
    const test::temp_dir_c dir;
    path_c path(dir / L"a/resources");
    ASSERT_TRUE(make_dirs(path));
    EXPECT_TRUE(file_open(path.append(path_c::get_filename(LR"(ab:\..\..\x)")), L"wb").close());
    EXPECT_TRUE(file_exists(dir / L"a/resources/x"));
    EXPECT_FALSE(file_exists(dir / L"a/x"));
}

TEST(WindowsRegistry, StoresTerminatedStringsAndReadsAnyTypeAsText) {
    constexpr const wchar_t* subkey = LR"(Software\Quillmark\os-test)";
    const os::registry_value_t value{true, subkey, L"value"};

    ASSERT_TRUE(os::write_registry_text(value, L"ab"));
    wchar_t stored[8]{};
    DWORD bytes = sizeof stored;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, subkey, L"value", RRF_RT_REG_SZ, nullptr, stored, &bytes), ERROR_SUCCESS);
    EXPECT_STREQ(stored, L"ab");

    // Three units and a half, unterminated.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, subkey, L"value", REG_BINARY, L"wxyz", 7), ERROR_SUCCESS);
    EXPECT_STREQ(os::read_registry_text(value, 4).value_or(L"unread").c_str(), L"wxy");
    EXPECT_FALSE(os::read_registry_text(value, 3));
    RegDeleteKeyW(HKEY_CURRENT_USER, subkey);
}

TEST(WindowsShell, WaitsForWhatItStartedAndReportsWhatItCouldNot) {
    const test::temp_dir_c dir;
    const wstring_c command = wstring_c(L"/c echo done> \"") + path_c(dir / L"out.txt") + L"\"";
    EXPECT_TRUE(shell_open(L"cmd.exe", command.c_str(), true, true));
    EXPECT_EQ(dir.read(L"out.txt"), "done\r\n");

    for (const bool wait : {false, true}) EXPECT_FALSE(shell_open((dir / L"missing.exe").c_str(), nullptr, wait));
}

TEST(WindowsShell, WorkAreaLiesOnTheScreen) {
    const rect_t area = ui::os_work_area();
    EXPECT_FALSE(area.empty());
    EXPECT_TRUE(intersect(area, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}) == area);
}

TEST(Winsock, ServesSocketsOnceStarted) {
    EXPECT_TRUE(winsock_startup());
    char name[256];
    EXPECT_EQ(gethostname(name, sizeof name), 0);
}

}  // namespace
}  // namespace quillmark::qmkit::sys
