#include <windows.h>

#include "tests/support/win32/modules.h"
#include "tests/sys/ui/probe.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;
using testing::ElementsAre;

/// Lives on pages of its own that are locked when it is released, so that any later use of it is a crash.
class mortal_c : public probe_c {
public:
    static void* operator new(size_t size) {
        return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    }
    static void operator delete(void* block) { VirtualFree(block, 0, MEM_DECOMMIT); }
};

class Lifetime : public testing::Test {
protected:
    Lifetime() { driver.open(window, {200, 150}); }

    mortal_c& add_mortal(wnd_c& parent) {
        mortal_c& mortal = parent.make_child<mortal_c>();
        EXPECT_TRUE(mortal.create_child(parent));
        driver.place(mortal, {0, 0, 100, 100});
        return mortal;
    }

    ui_driver_c driver;
    wnd_c window;
};

TEST_F(Lifetime, AnyHandlerMayReleaseItsOwnWindowOrTheOneAroundIt) {
    for (const char* handler :
         {"enter", "focus", "left_down", "drag_begin", "drag", "left_up", "key", "leave", "blur", "disable", "size"}) {
        for (const bool whole_panel : {false, true}) {
            SCOPED_TRACE(handler);
            mortal_c& panel = add_mortal(window);
            mortal_c& control = add_mortal(panel);
            const weak<wnd_c> alive = &control;
            const hwnd_t hwnd = control.hwnd();
            auto layout = make_owned<layout::vlist_c>();
            layout->add_window(control, stretched);
            add_probe(panel, *layout, {});
            panel.set_layout(std::move(layout));
            control.hovers = true;
            control.reactions[handler] = [&] { (whole_panel ? panel : control).destroy_self(); };

            driver.drag({window, {10, 10}}, {window, {50, 50}});
            driver.key('A');
            driver.move({window, {150, 120}});
            ASSERT_TRUE(driver.wait_for([&] { return !alive || !control.pointer_inside(); }))
                << "waited for the pointer to leave the control, or the control to go";
            window.set_focus();
            if (alive) control.enable(false);
            if (alive) panel.set_rect({1, 22, 90, 90}, true);

            EXPECT_FALSE(alive);
            EXPECT_FALSE(IsWindow(hwnd));
            EXPECT_EQ(GetCapture(), nullptr);
            window.destroy_children();
        }
    }
}

TEST_F(Lifetime, APopupMayCloseItselfWhenAClickTakesItsFocus) {
    mortal_c& opener = add_mortal(window);
    weak<wnd_c> popup;
    opener.reactions["right_down"] = [&] {
        mortal_c& list = opener.make_child<mortal_c>();
        popup = &list;
        list.create(opener, {}, 0, frame::borderless | frame::border, {});
        list.reactions["blur"] = [&] { opener.destroy_child(popup.get()); };
        list.set_rect(rect_t::at(opener.client_to_top({0, 100}), {100, 200}), false);
        list.show();
    };
    driver.click(opener, mouse_button::right);
    ASSERT_TRUE(driver.wait_for([&] { return popup && popup->has_focus(); }))
        << "waited for the popup to take the focus";
    driver.click(*popup);
    ASSERT_TRUE(popup);

    opener.take_calls();
    driver.click(opener);
    EXPECT_FALSE(popup);
    EXPECT_THAT(opener.take_calls(), testing::IsSupersetOf({"left_down", "left_up"}));
}

TEST_F(Lifetime, AnEventStopsClimbingWhenItsSourceIsReleased) {
    struct : probe_c {
        bool on_event(wnd_c& source, event, const event_arg_t&) override { return source.destroy_self(), false; }
    } panel;
    ASSERT_TRUE(panel.create_child(window));
    EXPECT_FALSE(add_mortal(panel).raise_event(event::cancel));
    EXPECT_TRUE(window.hwnd());
}

TEST_F(Lifetime, ADestructorTakesTheNativeWindowAndTheListingWithIt) {
    hwnd_t hwnd = nullptr;
    {
        control_c control;
        ASSERT_TRUE(control.create_child(window));
        hwnd = control.hwnd();
        EXPECT_EQ(window.find_child_by_hwnd(hwnd), &control);
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window.child_count(), 0u);
}

TEST_F(Lifetime, TeardownReleasesOwnedChildrenAndLeavesTheRestReusable) {
    probe_c listed;
    for (const bool by_system : {false, true}) {
        ASSERT_TRUE(listed.create_child(window));
        const weak<wnd_c> owned_child = &add_mortal(window);
        listed.enable(false);
        by_system ? void(DestroyWindow(window.hwnd())) : window.close(close_mode::destroy);

        EXPECT_FALSE(owned_child);
        EXPECT_THAT(listed.take_calls(), ElementsAre("disable", "destroy"));
        EXPECT_TRUE(listed.enabled());
        EXPECT_EQ(listed.parent(), nullptr);
        EXPECT_EQ(window.kind(), wnd_kind::none);
        EXPECT_EQ(window.state_word(), 0u);
        driver.open(window, {200, 150});
    }
}

TEST_F(Lifetime, AChildListedElsewhereIsOwnedWhereItIsListed) {
    weak<wnd_c> child;
    {
        wnd_c elsewhere;
        owned<mortal_c> made = make_owned<mortal_c>();
        elsewhere.add_child(*made);
        layout::vlist_c layout;
        mortal_c& adopted = window.adopt_child(std::move(made), L"taken", &layout);
        child = &adopted;
        EXPECT_EQ(adopted.parent(), &elsewhere);
        EXPECT_TRUE(adopted.get_name().empty());
        EXPECT_EQ(window.child_count(), 0u);
        EXPECT_EQ(layout.entries().count(), 0u);
    }
    EXPECT_FALSE(child) << "released with the window that lists it";
}

int count_windows() {
    int count = 0;
    const auto add = [](HWND, LPARAM total) CALLBACK -> BOOL { return ++*reinterpret_cast<int*>(total); };
    EnumThreadWindows(GetCurrentThreadId(), add, reinterpret_cast<LPARAM>(&count));
    return count;
}

/// Counts by trying every slot of the handle table, which also works where `GetGuiResources` does not.
int count_gdi_objects() {
    int count = 0;
    for (uintptr_t slot = 1; slot < 0x4000; ++slot) count += GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0;
    return count;
}

TEST_F(Lifetime, AModuleLeavesNothingBehindWhenItIsUnloaded) {
    const auto use_module = [&] {
        const HMODULE module = LoadLibraryW(L"window_module.dll");
        ASSERT_TRUE(module);
        const auto show_window =
            reinterpret_cast<bool (*)()>(reinterpret_cast<void (*)()>(GetProcAddress(module, "show_window")));
        EXPECT_TRUE(show_window());
        WNDCLASSW description;
        EXPECT_TRUE(GetClassInfoW(module, L"quillmark::qmkit::sys::ui::wnd_c", &description));
        FreeLibrary(module);
        EXPECT_EQ(GetModuleHandleW(L"window_module.dll"), nullptr);
        EXPECT_FALSE(GetClassInfoW(module, L"quillmark::qmkit::sys::ui::wnd_c", &description));
        driver.settle();
    };
    use_module();
    const int windows = count_windows(), objects = count_gdi_objects();
    ASSERT_GT(objects, 0);
    constexpr int rounds = 12;
    expect_steady_usage(rounds, use_module);
    EXPECT_EQ(count_windows(), windows);
    EXPECT_LT(count_gdi_objects(), objects + rounds) << "the system caches a few, but a leak grows with every round";
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
