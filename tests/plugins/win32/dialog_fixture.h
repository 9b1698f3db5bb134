#pragma once

#include <gmock/gmock.h>
#include <windows.h>

#include <optional>

#include "host/session.h"
#include "plugins/common/plugin.h"
#include "tests/support/ui_driver.h"

namespace quillmark::Vph {

/// Operates the native dialogs of a real module, over a window that stands for the host's.
class dialog_test_c : public testing::Test {
protected:
    dialog_test_c() { driver.open(owner, {1500, 1100}, sys::ui::frame::fixed, L"Host"); }
    void TearDown() override;

    /// Has the session send selectors, until they return or wait for the user.
    void begin(host::session_c& session, std::function<ps::result_t()> selectors);
    /// The same, for selectors that must open `dialog`.
    void open(host::session_c& session, std::function<ps::result_t()> selectors);
    /// Waits for what the selectors return.
    std::optional<ps::result_t> outcome();
    std::optional<ps::result_t> close_with(i32 button) { return click(button), outcome(); }

    /// Waits for a window that `parent` owns, and gives it the keyboard.
    HWND popup_of(HWND parent);
    /// Waits until the popup has gone and the user can work in `dialog` again.
    void await_return(HWND popup);

    /// A control of the dialog or of one of its pages; null when there is none.
    HWND control(i32 id) const;
    std::string text(i32 id) const { return text_of(control(id)); }
    static std::string text_of(HWND window);
    bool is_ticked(i32 id) const { return send(id, BM_GETCHECK) == BST_CHECKED; }
    LRESULT send(i32 id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;

    void click(i32 id);
    void choose(i32 combo_id, int index);
    void enter(i32 edit_id, std::string_view text);
    void show_tab(i32 tabs_id, int index);

    /// Clicks an About button, looks at the box and closes it.
    void visit_product_about(i32 button_id);
    /// Sends the About selector, looks at the box and closes it.
    void visit_module_about(host::session_c& session, i32 version_id, std::string_view screenshot_name);

    void screenshot(std::string_view name) { test::save_screenshot(driver.capture(dialog), name); }

    test::ui_driver_c driver;
    sys::ui::wnd_c owner;
    HWND dialog = nullptr;

private:
    bool running_ = false;
    std::optional<ps::result_t> result_;
};

}  // namespace quillmark::Vph
