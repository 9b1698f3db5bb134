#include "sys/ui/controls/button.h"

#include <gmock/gmock.h>

#include "sys/img/theme.h"
#include "sys/ui/controls/tooltip.h"
#include "sys/ui/os.h"
#include "tests/support/sketch.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using testing::ElementsAre;

class Button : public testing::Test {
protected:
    Button() {
        driver.open(window, {200, 100});
        window.add_cmd(
            L"go", [this](const args_c&) { action(); }, [this](const args_c&) { return command_enabled; });
        command.command = L"go";
    }

    button_c& add(u32 style, cmdui_c* item = nullptr, point_t size = {80, 24}) {
        auto& button = window.make_child<button_c>(item);
        button.create_child(window, style);
        driver.place(button, rect_t::at({10, 10}, size));
        return button;
    }

    spot_t outside() const { return {window, {150, 80}}; }
    std::vector<i64> clicks() const { return window.values_of(event::button_clicked); }

    int runs = 0;
    std::function<void()> action = [this] { ++runs; };
    bool command_enabled = true;
    ui_driver_c driver;
    cmdui_c command{&window};
    test_window_c window;
};

TEST_F(Button, ClicksOnlyWhenReleasedOverItself) {
    const button_c& button = add(0);
    const img_c up = driver.capture(button);
    driver.press(button);
    const img_c down = driver.capture(button);
    EXPECT_FALSE(same_picture(down, up));
    driver.move(outside());
    EXPECT_TRUE(same_picture(driver.capture(button), up));
    driver.release();
    EXPECT_THAT(clicks(), ElementsAre());

    driver.press(button);
    driver.move(outside());
    driver.move(button);
    EXPECT_TRUE(same_picture(driver.capture(button), down));
    driver.release();
    EXPECT_THAT(clicks(), ElementsAre(0));
}

TEST_F(Button, LatchingOnesToggleOnThePressAndReportOnAnyRelease) {
    for (const u32 style : {button_c::style_checkbox, button_c::style_pushbutton}) {
        window.events.clear();
        button_c& button = add(style);
        driver.press(button);
        EXPECT_TRUE(button.state());
        EXPECT_THAT(clicks(), ElementsAre());
        driver.move(outside());
        driver.release();
        driver.double_click(button);
        EXPECT_THAT(clicks(), ElementsAre(1, 0, 1));
        button.destroy_self();
    }
}

TEST_F(Button, APressThatLosesTheCaptureChangesNothing) {
    button_c& box = add(button_c::style_checkbox);
    for (const mouse_button which : {mouse_button::left, mouse_button::right}) {
        box.set_state(true, true);
        driver.press(box, which);
        os_release_capture();
        driver.release(which);
        EXPECT_TRUE(box.state());
    }
    EXPECT_THAT(clicks(), ElementsAre());
}

TEST_F(Button, RunsAnEnabledCommandAndReportsTheClickOtherwise) {
    const button_c& button = add(0, &command);
    driver.click(button);
    EXPECT_THAT(clicks(), ElementsAre());
    command_enabled = false;
    driver.click(button);
    EXPECT_THAT(clicks(), ElementsAre(0));
    EXPECT_EQ(runs, 1);
}

TEST_F(Button, SurvivesACommandThatDestroysIt) {
    action = [&] { window.destroy_children(); };
    driver.click(add(0, &command));
    EXPECT_EQ(window.child_count(), 0u);
}

TEST_F(Button, TheTickHas27PixelsAndFadesWhenDisabled) {
    button_c& box = add(button_c::style_checkbox);
    EXPECT_EQ(box.get_content_size(), (point_t{15, 15}));
    box.set_caption(L"Enable");
    EXPECT_EQ(box.get_content_size(), (point_t{img_c::measure_text(L"Enable").x + 18, 15}));

    const auto tick_pixels = [&](rgb8_c color) { return count_pixels(driver.capture(box), {3, 7, 12, 16}, color); };
    EXPECT_EQ(tick_pixels({224, 224, 224}), 0);
    box.set_state(true, true);
    EXPECT_EQ(tick_pixels({224, 224, 224}), 27);
    box.enable(false);
    EXPECT_EQ(tick_pixels({138, 138, 138}), 27);
}

TEST_F(Button, TheIconIsFittedAndFadesWithItsCommand) {
    img_c icon(40, 24, pixel_format::rgb8);
    icon.fill(rgb8_c::green);
    command.set_icon(icon);
    const button_c& button = add(button_c::style_nolabel, &command, {20, 20});
    driver.move(button);
    EXPECT_EQ(count_pixels(driver.capture(button), {2, 5, 18, 16}, rgb8_c::green), 16 * 9);

    command_enabled = false;
    window.update_all();
    EXPECT_EQ(driver.pixel(button, {10, 10}), blend({52, 52, 52}, rgb8_c::green, theme.ghost_alpha));
}

TEST_F(Button, ShowsTheTooltipWhileThePointerRests) {
    command.tooltip = L"Start at once";
    const button_c& button = add(0, &command);
    const auto rest = [&] {
        driver.move({button, {5, 6}});
        return driver.wait_for([&] { return button.child_count() == 1; });
    };
    ASSERT_TRUE(rest());
    EXPECT_EQ(button.child_at(0).get_rect(),
              rect_t::at(button.client_to_top({5, 30}), img_c::measure_text(command.tooltip) + point_t{12, 12}));
    EXPECT_EQ(os_active_window(), window.hwnd());
    driver.move(outside());
    EXPECT_TRUE(driver.wait_for([&] { return button.child_count() == 0; }))
        << "waited for the button to drop its popup";

    ASSERT_TRUE(rest());
    driver.press({button, {5, 6}});
    EXPECT_EQ(button.child_count(), 0u);
}

TEST(Tooltip, StaysInTheWorkArea) {
    const struct {
        point_t at;
        bool centred;
        point_t corner;
    } cases[] = {
        {{400, 300}, false, {400, 324}}, {{400, 556}, false, {400, 580}}, {{400, 590}, false, {400, 570}},
        {{750, 300}, false, {650, 324}}, {{400, 300}, true, {350, 290}},  {{790, 595}, true, {700, 580}},
        {{10, 3}, true, {0, 0}},         {{900, 3}, true, {850, -7}},
    };
    for (const auto& [at, centred, corner] : cases) {
        EXPECT_EQ(tooltip_c::place_popup(at, {100, 20}, centred, {0, 0, 800, 600}), corner);
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
