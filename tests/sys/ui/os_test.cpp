#include "sys/ui/os.h"

#include <windows.h>

#include "tests/sys/ui/probe.h"

namespace quillmark::qmkit::sys::ui {
namespace {

TEST(Clipboard, CarriesTextOfAnyLength) {
    const std::string text = std::string(5000, 'x') + "\xE9";
    ASSERT_TRUE(os_set_clipboard_text(text));
    EXPECT_EQ(os_get_clipboard_text().value().view(), text);

    ASSERT_TRUE(OpenClipboard(nullptr) && EmptyClipboard() && CloseClipboard());
    EXPECT_FALSE(os_get_clipboard_text());
}

TEST(Blit, TakesPaddedBlueFirstRowsAndStretches) {
    const HDC screen = GetDC(nullptr), dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 8, 8, BLACKNESS);

    constexpr u8 blue_over_red[] = {255, 0, 0, 99, 0, 0, 255, 99};
    os_blit_rgb(dc, blue_over_red, {1, 2}, {1, 2}, {0, 0});
    os_blit_rgb(dc, blue_over_red, {3, 6}, {1, 2}, {4, 1});
    os_blit_rgb(dc, blue_over_red, {1, 3}, {1, 3}, {2, 0});
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 6, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 6, 6), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), 0u) << "too few pixels for the size draw nothing";

    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
}

TEST(FolderChooser, GivesAPathWithASeparatorOrNothing) {
    test::ui_driver_c driver;
    for (const int button : {IDOK, IDCANCEL}) {
        std::optional<std::optional<wstring_c>> chosen;
        driver.start([&] { chosen = os_browse_folder(nullptr); });
        ASSERT_TRUE(driver.wait_for([] { return GetDlgItem(GetActiveWindow(), IDOK) != nullptr; }))
            << "waited for the folder chooser";
        PostMessageW(GetActiveWindow(), WM_COMMAND, button, 0);
        ASSERT_TRUE(driver.wait_for([&] { return chosen.has_value(); })) << "waited for the folder chooser to return";
        ASSERT_EQ(chosen->has_value(), button == IDOK);
        EXPECT_TRUE(!*chosen || (*chosen)->view().ends_with(L'\\'));
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
