#include <windows.h>

#include "sys/ui/os.h"
#include "tests/sys/ui/probe.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;
using testing::ElementsAre;

class Input : public testing::Test {
protected:
    probe_c& open_probe() {
        driver.open(window, {200, 150});
        return add_probe(driver, window, {10, 20, 110, 80}, frame::child | frame::sunken);
    }

    ui_driver_c driver;
    test_window_c window;
    probe_c& probe = open_probe();
};

TEST_F(Input, ButtonsArriveInClientCoordinates) {
    driver.click({probe, {7, 9}});
    EXPECT_EQ(probe.last_point, (point_t{7, 9}));
    driver.click({probe, {7, 9}});
    driver.double_click(probe);
    EXPECT_THAT(probe.take_calls(), ElementsAre("focus", "left_down", "left_up", "left_down", "left_up", "left_down",
                                                "left_up", "left_double", "left_up"));
    driver.click(probe, mouse_button::right);
    driver.click(probe, mouse_button::middle);
    driver.click(spot_t::local(probe, {0, 5}));
    EXPECT_THAT(probe.take_calls(), ElementsAre("right_down", "right_up", "middle_down"));
}

TEST_F(Input, ADragBeginsOnceBeyondFivePixelsAndFollowsThePointerOutside) {
    const auto drags_begun = [&] { return std::ranges::count(probe.take_calls(), "drag_begin"); };
    driver.press({probe, {20, 20}});
    driver.move({probe, {23, 24}});
    EXPECT_EQ(drags_begun(), 0);
    driver.glide({probe, {24, 24}});
    EXPECT_EQ(drags_begun(), 1);
    driver.glide({probe, {-300, 20}});
    EXPECT_EQ(drags_begun(), 0);
    EXPECT_EQ(probe.last_point, (point_t{-300, 20}));
}

TEST_F(Input, OnlyThePressingButtonOrALostCaptureEndsAPress) {
    driver.press(probe);
    probe.take_calls();
    driver.click(probe, mouse_button::right);
    EXPECT_TRUE(probe.button_held());

    os_set_capture(window.hwnd());
    os_release_capture();
    driver.release();
    EXPECT_FALSE(probe.button_held());
    auto calls = probe.take_calls();
    std::erase(calls, "drag");
    EXPECT_THAT(calls, ElementsAre("cancelled"));
}

TEST_F(Input, HoverIsReportedAfterARestAndLeavingAtOnce) {
    probe.hovers = true;
    bool rested = false;
    probe.reactions["hover"] = [&] { rested = true; };
    driver.move({probe, {12, 13}});
    ASSERT_TRUE(driver.wait_for([&] { return rested; })) << "waited for the hover after the pointer came to rest";
    EXPECT_EQ(probe.last_point, (point_t{12, 13}));

    driver.move({window, {150, 100}});
    ASSERT_TRUE(driver.wait_for([&] { return !probe.pointer_inside(); }))
        << "waited for the probe to notice that the pointer left";
    EXPECT_THAT(probe.take_calls(), ElementsAre("enter", "hover", "leave"));
}

TEST_F(Input, KeysReachTheFocusWithTheirCharacters) {
    driver.click(probe);
    driver.type("aB 1.");
    driver.key(virtual_key::left);
    EXPECT_EQ(probe.typed, "aB 1.");
    EXPECT_EQ(probe.keys.back(), virtual_key::left);

    driver.hold(modifier::ctrl | modifier::shift);
    EXPECT_EQ(os_modifier_mask(), 3u);
    EXPECT_FALSE(os_is_modifier_down(3));
}

TEST_F(Input, DisablingReachesChildrenOnlyWhereTheWindowPassesItOn) {
    struct : control_c {
        bool propagates_enable() const override { return true; }
    } toolbar;
    ASSERT_TRUE(toolbar.create_child(probe));
    const probe_c& button = add_probe(driver, toolbar, {0, 0, 10, 10});

    probe.enable(false);
    EXPECT_TRUE(toolbar.enabled());
    for (const bool enabled : {false, true}) {
        toolbar.enable(enabled);
        EXPECT_EQ(button.enabled(), enabled);
    }
}

TEST_F(Input, AWindowKeepsTheCursorItChose) {
    struct : control_c {
        hcursor_t get_cursor(point_t point) const override {
            return point.x < 20 ? os_load_cursor(cursor_shape::cross) : nullptr;
        }
    } canvas;
    ASSERT_TRUE(canvas.create_child(window));
    driver.place(canvas, {120, 0, 200, 80});

    driver.move({canvas, {10, 10}});
    driver.move({canvas, {50, 10}});
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
    driver.move(probe);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(Input, AHookSeesInputFirst) {
    struct : hook_c {
        bool on_input(u32, u64, i64) override { return true; }
    } swallower;
    probe.set_hook(&swallower);
    driver.type("a");
    probe.set_hook(nullptr);
    driver.type("b");
    EXPECT_EQ(probe.typed, "b");
}

TEST_F(Input, ClicksCloseTheFrameOrBecomeCommandsByName) {
    struct : wnd_c {
        bool on_accept() override { return willing; }
        bool on_command(std::wstring_view name) override { return commands += name, true; }
        bool willing = false;
        std::wstring commands;
    } dialog;
    driver.open(dialog, {100, 100});
    probe_c& button = add_probe(driver, add_probe(driver, dialog, {0, 0, 50, 50}), {0, 0, 20, 20});

    for (const wchar_t* name : {L"cancel_all", L"xaccept", L"ok::accept"}) {
        button.set_name(name);
        EXPECT_TRUE(button.raise_event(event::button_clicked));
    }
    EXPECT_EQ(dialog.commands, L"cancel_allxaccept");
    EXPECT_FALSE(button.raise_event(event::slider_moved));
    {
        const suspension_c quiet(button);
        EXPECT_FALSE(button.raise_event(event::cancel));
    }
    ASSERT_TRUE(dialog.hwnd());

    dialog.willing = true;
    EXPECT_TRUE(button.raise_event(event::button_clicked));
    EXPECT_EQ(dialog.modal_result(), dialog_result::accept);
    EXPECT_EQ(dialog.hwnd(), nullptr);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
