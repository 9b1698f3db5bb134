#include "sys/ui/controls/menu.h"

#include "sys/img/theme.h"
#include "sys/os/clock.h"
#include "sys/ui/os.h"
#include "tests/sys/ui/controls/commanded_window.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class Menu : public testing::Test {
protected:
    enum : size_t { file = 0, view = 2, empty, quit };  // The bar's entries.
    enum : size_t { save = 0, undo, line, more };       // Those of "File".

    Menu() {
        window.open(driver, {400, 200}, R"(
            <menu hash="bar" size="22">
              <menu label="File">
                <cmdui>save</cmdui><cmdui>undo</cmdui><sep/><cmdui>unknown</cmdui><cmdui ifdef="never">new</cmdui>
                <menu label="More"><cmdui>new</cmdui><cmdui>grid</cmdui><cmdui>quit</cmdui></menu>
              </menu>
              <sep/>
              <menu label="View"><cmdui>grid</cmdui></menu>
              <menu label="Empty"/>
              <cmdui>quit</cmdui>
            </menu>
            <form hash="body"/>)");
        bar = window.find_child<menu_c>(L"bar");
    }

    static spot_t entry(const menu_c& menu, size_t index) {
        return {menu, menu.entry_rects().at(index).origin() + point_t{3, 3}};
    }

    /// Clicks until the guard against reopening has run out. A popup that closes on the way fails the test.
    menu_c& open(menu_c& menu, size_t index) {
        const weak<menu_c> opener = &menu;
        const bool opened = driver.wait_for([&] {
            if (opener) driver.click(entry(*opener, index));
            return !opener || opener->open_popup();
        });
        if (!opened || !opener) throw std::runtime_error("The popup does not open.");
        return *opener->open_popup();
    }

    bool closed() const { return !bar->open_popup() && bar->child_count() == 0; }

    ui_driver_c driver;
    commanded_window_c window;
    menu_c* bar;
};

TEST_F(Menu, PopupsAreSizedByTheirEntriesAndHangFromTheirOpeners) {
    const i32 file_width = img_c::measure_text(L"File").x + 16;
    EXPECT_EQ(bar->entry_rects()[view].origin(), (point_t{file_width, 0}));

    menu_c& popup = open(*bar, file);
    const i32 width = img_c::measure_text(L"Save the scene").x + img_c::measure_text(L"Ctrl+S").x + 52 + 16;
    EXPECT_EQ(popup.get_rect(), rect_t::at(bar->client_to_top({0, 22}), {width + 2, 92 + 2}));
    const menu_c& nested = open(popup, more);
    EXPECT_EQ(nested.get_rect(), rect_t::at(popup.get_rect().origin() + point_t{width, 68 - 12}, {102, 86}));

    driver.move(entry(nested, 0));
    save_screenshot(driver.capture_screen(window.get_rect()), "menu");
    const rgb8_c face = theme.colors[theme_color::face];
    EXPECT_EQ(driver.pixel(*bar, {1, 1}), face);
    EXPECT_EQ(driver.pixel(popup, {26, 70}), face);
    EXPECT_EQ(driver.pixel(nested, {26, 14}), face);
    EXPECT_EQ(driver.pixel(nested, {26, 38}), theme.colors[theme_color::background]);
    EXPECT_EQ(driver.pixel(nested, {2, 38}), theme.colors[theme_color::accent]);

    driver.move(entry(*bar, empty));
    ASSERT_EQ(bar->child_count(), 1u);
    EXPECT_EQ(bar->open_popup()->get_client_rect().size(), (point_t{100, 100}));
}

TEST_F(Menu, ASecondLevelCommandRunsAfterTheChainHasClosed) {
    window.after_command = [&] { EXPECT_TRUE(closed()); };
    for (size_t round = 0; round < 4; ++round) driver.click(entry(open(open(*bar, file), more), round % 2));
    EXPECT_THAT(window.run, ElementsAre("new", "grid", "new", "grid"));

    driver.click(entry(open(open(*bar, file), more), 2));
    EXPECT_EQ(window.hwnd(), nullptr);
}

TEST_F(Menu, OnlyAClickOutsideTheChainClosesIt) {
    const weak<menu_c> popup = &open(*bar, file), nested = &open(*popup, more);
    for (const size_t index : {undo, line, more}) {
        driver.click(entry(*popup, index));
        ASSERT_TRUE(nested);
    }
    driver.click({*window.find_child(L"body"), {380, 160}});
    EXPECT_TRUE(closed());
    EXPECT_THAT(window.run, IsEmpty());
}

TEST_F(Menu, TheChainOutlastsAMomentWithoutFocus) {
    // A window manager may hold the focus for a moment on its way from one popup to the next.
    const weak<menu_c> popup = &open(*bar, file);
    os_set_focus(nullptr);
    driver.settle();
    ASSERT_TRUE(popup);
    driver.click({*window.find_child(L"body"), {380, 160}});
    EXPECT_TRUE(driver.wait_for([&] { return closed(); })) << "waited for the chain to close once the focus landed";
}

TEST_F(Menu, TheClickThatClosesAPopupDoesNotReopenIt) {
    // A click that a busy machine draws out beyond the guard proves nothing.
    EXPECT_TRUE(driver.wait_for([&] {
        if (closed()) open(*bar, view);
        driver.move(entry(*bar, view));
        const u32 start = tick_count();
        driver.press(entry(*bar, view));
        EXPECT_TRUE(closed() || tick_count() - start > 100);
        driver.release();
        return closed();
    })) << "waited for a click quick enough to show that the bar does not reopen its popup";
}

TEST_F(Menu, TheBarLightsUpUnderThePointerAndRunsItsOwnCommands) {
    const point_t corner = bar->entry_rects()[view].origin();
    driver.move(entry(*bar, view));
    EXPECT_TRUE(closed());
    EXPECT_EQ(driver.pixel(*bar, corner), theme.colors[theme_color::face]);
    driver.move(window);
    EXPECT_TRUE(driver.wait_for([&] { return driver.pixel(*bar, corner) == theme.colors[theme_color::background]; }))
        << "waited for the bar to lose its light when the pointer leaves";

    driver.click(entry(*bar, quit));
    EXPECT_EQ(window.hwnd(), nullptr);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
