#include "sys/ui/forms/file_dialogs.h"

#include <gmock/gmock.h>
#include <windows.h>

#include "sys/os/registry.h"
#include "sys/text/format.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::sys::ui::modal {
namespace {

using namespace test;
using testing::ElementsAre;

TEST(FileDialogKinds, HaveTheirKeysAndWellFormedFilters) {
    const struct {
        const explorer_c& dialog;
        std::wstring key, extension;
        int filters;
    } kinds[] = {
        {explorer::ies_c(), L"common\\recent\\{0207-953D}", L"ies", 2},
        {explorer::ior_c(), L"common\\recent\\{07F3-A698}", L"ior", 2},
        {explorer::xml_c(), L"common\\recent\\{0764-ED8B}", L"xml", 2},
        {explorer::img_c(), L"common\\recent\\{03AC-3D8F}", L"jpg", 9},
        {explorer::gbf_c(), L"common\\recent\\{03FD-7A55}", L"exr", 6},
        {explorer_c("no key", 1), L"quillmark\\recent\\{0000-0001}", L"txt", 1},
    };
    for (const auto& [dialog, key, extension, filters] : kinds) {
        EXPECT_EQ(dialog.key().c_str(), L"Software\\Quillmark\\" + key);
        EXPECT_EQ(dialog.get_default_ext(), extension);
        int count = 0;
        for (const wchar_t* text = dialog.get_filter(); *text; ++count) {
            const std::wstring description = text, patterns = text + description.size() + 1;
            EXPECT_TRUE(description.ends_with(L" (" + patterns + L")")) << description;
            text += description.size() + patterns.size() + 2;
        }
        EXPECT_EQ(count, filters) << extension;
    }
}

/// Works under a key of its own, so that the user's recent files stay as they are.
class RecentFiles : public testing::Test {
protected:
    RecentFiles() { forget(); }
    ~RecentFiles() override { forget(); }

    static void forget() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuillmarkTest"); }

    std::wstring stored(std::wstring_view name) const {
        return os::read_registry_text({true, dialog.key(), name}, 300).value_or(L"absent").c_str();
    }

    /// From the last slot down, without the empty ones at the end.
    std::vector<std::wstring> recent() const {
        std::vector<std::wstring> files;
        for (int slot = 31; slot >= 0; --slot) files.push_back(stored(format(L"MRU%02u", slot)));
        while (!files.empty() && files.back().empty()) files.pop_back();
        return files;
    }

    explorer_c dialog{"Software\\QuillmarkTest\\forms", 1};
};

TEST_F(RecentFiles, AreNormalisedPackedAndKeptOnce) {
    dialog.store_result(L"C:/jobs/./a.txt");
    EXPECT_EQ(stored(L"userdir"), L"C:\\jobs\\");
    EXPECT_THAT(recent(), ElementsAre(L"C:\\jobs\\a.txt"));

    dialog.write_recent(7, L"D:\\b.txt");
    dialog.store_result(L"C:\\c.txt");
    EXPECT_THAT(recent(), ElementsAre(L"C:\\c.txt", L"C:\\jobs\\a.txt", L"D:\\b.txt"));

    dialog.store_result(L"c:/JOBS/old/../A.txt");
    EXPECT_STREQ(dialog.result.c_str(), L"c:\\JOBS\\A.txt");
    EXPECT_THAT(recent(), ElementsAre(L"c:\\JOBS\\A.txt", L"C:\\c.txt", L"D:\\b.txt"));
}

TEST_F(RecentFiles, OnlyANewFilePushesTheOldestOutOfAFullList) {
    for (u32 slot = 0; slot < 32; ++slot) dialog.write_recent(slot, format(L"C:\\%u", slot));
    dialog.store_result(L"C:\\20");
    EXPECT_EQ(stored(L"MRU31"), L"C:\\20");
    EXPECT_EQ(stored(L"MRU20"), L"C:\\21");
    EXPECT_EQ(stored(L"MRU00"), L"C:\\0");

    dialog.store_result(L"C:\\new");
    EXPECT_EQ(stored(L"MRU30"), L"C:\\20");
    EXPECT_EQ(stored(L"MRU00"), L"C:\\1");
}

class FileDialog : public RecentFiles {
protected:
    FileDialog() { driver.open(owner, {300, 200}); }

    /// Waits for a window of the system that `parent` owns, and returns it.
    HWND popup_of(HWND parent) {
        HWND popup = nullptr;
        EXPECT_TRUE(driver.wait_for([&] {
            popup = GetLastActivePopup(owner.hwnd());
            return GetWindow(popup, GW_OWNER) == parent && IsWindowVisible(popup);
        })) << "waited for the system dialog over its owner";
        return popup;
    }

    /// Opens the dialog, enters a name and presses a button.
    HWND answer(bool save, std::wstring name, int button = IDOK) {
        chosen.reset();
        driver.start([this, save] { chosen = save ? dialog.run_save(owner.hwnd()) : dialog.run_open(owner.hwnd()); });
        const HWND box = popup_of(owner.hwnd());
        driver.activate(box);
        SetWindowTextW(GetFocus(), name.c_str());
        PostMessageW(box, WM_COMMAND, button, 0);
        return box;
    }

    bool outcome() {
        EXPECT_TRUE(driver.wait_for([&] { return chosen.has_value(); })) << "waited for the file dialog to return";
        return chosen.value_or(false);
    }

    std::wstring in_dir(std::wstring_view name) const { return path_c(dir / name).c_str(); }

    std::optional<bool> chosen;
    const temp_dir_c dir;
    ui_driver_c driver;
    wnd_c owner;
};

TEST_F(FileDialog, SavesUnderANewNameAndThenOpensInThatFolder) {
    wchar_t before[MAX_PATH], after[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    answer(true, in_dir(L"\u5915\u713C\u3051"));
    ASSERT_TRUE(outcome());
    EXPECT_EQ(dialog.result.c_str(), in_dir(L"\u5915\u713C\u3051.txt"));

    dir.write(L"old.txt", "text");
    answer(false, L"old.txt");
    ASSERT_TRUE(outcome());
    const auto both = ElementsAre(in_dir(L"old.txt"), in_dir(L"\u5915\u713C\u3051.txt"));
    EXPECT_THAT(recent(), both);

    answer(false, L"old.txt", IDCANCEL);
    EXPECT_FALSE(outcome());
    EXPECT_FALSE(dialog.result.valid());
    EXPECT_THAT(recent(), both);

    GetCurrentDirectoryW(MAX_PATH, after);
    EXPECT_STREQ(after, before);
}

TEST_F(FileDialog, ObjectsToOverwritingAndToOpeningWhatIsNotThere) {
    dir.write(L"old.txt", "text");
    for (const bool save : {true, false}) {
        const HWND box = answer(save, in_dir(save ? L"old.txt" : L"missing.txt"));
        const HWND question = popup_of(box);
        PostMessageW(question, WM_COMMAND, save ? IDNO : IDOK, 0);
        ASSERT_TRUE(driver.wait_for([&] { return !IsWindow(question); })) << "waited for the question to close";
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        EXPECT_FALSE(outcome());
    }
    EXPECT_EQ(stored(L"userdir"), L"absent");
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::modal
