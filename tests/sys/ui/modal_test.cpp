#include <windows.h>

#include <thread>

#include "sys/ui/os.h"
#include "tests/sys/ui/probe.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;
using testing::ElementsAre;

class dialog_c : public wnd_c {
public:
    void run_over(wnd_c& owner) {
        result = create_modal(&owner, nullptr, owner.hwnd(), L"Modal", {160, 90}, frame::fixed);
    }

    std::optional<dialog_result> result;
};

class Modal : public testing::Test {
protected:
    Modal() { driver.open(main, {400, 300}); }

    void run(dialog_c& dialog, wnd_c& owner) {
        driver.start([&] { dialog.run_over(owner); });
        ASSERT_TRUE(dialog.hwnd());
    }

    ui_driver_c driver;
    wnd_c main;
    dialog_c outer, inner;
};

TEST_F(Modal, EveryWayOfEndingGivesItsResultAndFreesTheOwner) {
    const struct {
        const char* name;
        std::function<void()> end;
        dialog_result result;
    } ways[] = {
        {"accept", [&] { inner.raise_event(event::accept); }, dialog_result::accept},
        {"close box",
         [&] {
             driver.click(spot_t::local(inner, {152, 10}));
         },
         dialog_result::cancel},
        {"Alt+F4", [&] { driver.key(VK_F4, modifier::alt); }, dialog_result::cancel},
        {"WM_CLOSE", [&] { PostMessageW(inner.hwnd(), WM_CLOSE, 0, 0); }, dialog_result::cancel},
        {"destroyed by the system", [&] { DestroyWindow(inner.hwnd()); }, dialog_result::cancel},
        {"torn down", [&] { inner.close(close_mode::destroy); }, dialog_result::cancel},
    };
    run(outer, main);
    for (const auto& [name, end, result] : ways) {
        SCOPED_TRACE(name);
        inner.result.reset();
        run(inner, outer);
        EXPECT_FALSE(outer.enabled());

        end();
        ASSERT_TRUE(driver.wait_for([&] { return inner.result.has_value(); })) << "waited for the inner loop to end";
        EXPECT_EQ(inner.result, result);
        EXPECT_EQ(inner.hwnd(), nullptr);
        EXPECT_TRUE(outer.enabled());
        EXPECT_FALSE(main.enabled());
    }
}

TEST_F(Modal, QuitEndsEveryLoop) {
    run(outer, main);
    run(inner, outer);
    PostQuitMessage(0);
    ASSERT_TRUE(driver.wait_for([&] { return outer.result.has_value(); })) << "waited for the outer loop to end";
    EXPECT_EQ(inner.result, dialog_result::none);
    EXPECT_EQ(outer.result, dialog_result::none);
    EXPECT_TRUE(main.enabled());
}

TEST_F(Modal, AnIdleLoopWakesForACloseSentByAnotherThread) {
    // Runs without the driver's timer, which would wake the loop.
    struct : dialog_c {
        void on_timer(u32) override {
            os_kill_timer(hwnd());
            closer = std::jthread([window = hwnd()] { SendMessageW(window, WM_CLOSE, 0, 0); });
        }
        void on_init() override { os_set_timer(hwnd(), 200); }
        std::jthread closer;
    } dialog;
    dialog.run_over(main);
    EXPECT_EQ(dialog.result, dialog_result::cancel);
}

TEST_F(Modal, OpenedByAControlItBlocksTheWholeFrameAndEndsThePress) {
    probe_c& control = add_probe(driver, main, {0, 0, 50, 50});
    control.reactions["left_down"] = [&] { outer.run_over(control); };
    driver.click(control);
    EXPECT_EQ(outer.get_rect().origin() - main.get_rect().origin(), (point_t{120, 84}));
    EXPECT_FALSE(main.enabled());
    EXPECT_FALSE(control.button_held());
}

TEST_F(Modal, AnOwnerThatWasDisabledStaysSo) {
    main.enable(false);
    run(outer, main);
    outer.close(close_mode::abort);
    ASSERT_TRUE(driver.wait_for([&] { return outer.result == dialog_result::cancel; }))
        << "waited for the loop to end with the owner still disabled";
    EXPECT_FALSE(main.enabled());
}

TEST_F(Modal, TabGoesRoundTheEnabledEditBoxes) {
    run(outer, main);
    probe_c& form = add_probe(driver, outer, {0, 0, 160, 90});
    std::vector<probe_c*> controls;
    for (const i32 x : {0, 30, 60, 90, 120}) controls.push_back(&add_probe(driver, form, {x, 0, x + 20, 20}));
    controls[0]->pretended_class = cid::control_editbox;
    driver.click(*controls[0]);
    driver.key(virtual_key::tab);
    EXPECT_THAT(controls[0]->keys, ElementsAre(virtual_key::tab)) << "a lone edit box gets the key";

    for (const int i : {1, 2, 4}) controls[i]->pretended_class = cid::control_editbox;
    controls[1]->enable(false);
    std::vector<i64> visited;
    for (const u32 modifiers : {0u, 0u, 0u, modifier::shift}) {
        driver.key(virtual_key::tab, modifiers);
        visited.push_back(std::ranges::find_if(controls, &wnd_c::has_focus) - controls.begin());
    }
    EXPECT_THAT(visited, ElementsAre(2, 4, 0, 4));
}

TEST_F(Modal, ShortcutsTakeTheirKeys) {
    run(outer, main);
    probe_c& control = add_probe(driver, outer, {0, 0, 50, 50});
    std::wstring ran;
    for (const wchar_t* shortcut : {L"Ctrl+S", L"Alt+X"}) {
        outer.add_cmd(shortcut, [&ran, shortcut](const args_c&) { ran += shortcut; });
        auto item = make_owned<cmdui_c>(&outer);
        item->command = item->shortcut = shortcut;
        outer.add_cmdui_record(shortcut, std::move(item));
    }
    driver.click(control);
    driver.key('S', modifier::ctrl);
    driver.key('X', modifier::alt);
    driver.key('S');
    EXPECT_EQ(ran, L"Ctrl+SAlt+X");
    EXPECT_EQ(control.typed, "s");
}

TEST_F(Modal, TheWheelGoesToTheWindowUnderThePointer) {
    run(outer, main);
    probe_c& focused = add_probe(driver, outer, {0, 0, 70, 90}, frame::child | frame::auto_scroll_v);
    probe_c& pointed = add_probe(driver, outer, {80, 0, 160, 90}, frame::child | frame::auto_scroll_h);
    for (probe_c* view : {&focused, &pointed}) view->content = {500, 500}, view->relayout(false);
    driver.click(focused);
    driver.wheel(pointed, -1);
    EXPECT_EQ(focused.client_to_content({}), point_t{});
    EXPECT_EQ(pointed.client_to_content({}), (point_t{48, 0}));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
