#include "tests/plugins/win32/dialog_fixture.h"

#include <commctrl.h>

#include <set>

namespace quillmark::Vph {
namespace {

constexpr i32 banner_id = 130;

std::vector<HWND> descendants(HWND window) {
    std::vector<HWND> found;
    const auto add = [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
    };
    EnumChildWindows(window, add, reinterpret_cast<LPARAM>(&found));
    return found;
}

/// Tells a picture, with thousands, from text and blank space.
size_t count_colors(const sys::img_c& image) {
    std::set<u32> colors;
    for (i32 y = 0; y < image.height(); ++y)
        for (const sys::rgb8_c pixel : image.row<sys::rgb8_c>(y)) colors.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
    return colors.size();
}

}  // namespace

void dialog_test_c::TearDown() {
    // After a failure, the module must return before its session goes.
    EXPECT_TRUE(driver.wait_for([&] {
        if (running_) PostMessageW(GetLastActivePopup(owner.hwnd()), WM_CLOSE, 0, 0);
        return !running_;
    })) << "waited for the module to return from its dialog";
}

void dialog_test_c::begin(host::session_c& session, std::function<ps::result_t()> selectors) {
    session.platform.window = owner.hwnd();
    result_.reset();
    running_ = true;
    driver.start([this, selectors] { result_ = selectors(), running_ = false; });
}

void dialog_test_c::open(host::session_c& session, std::function<ps::result_t()> selectors) {
    begin(session, std::move(selectors));
    dialog = popup_of(owner.hwnd());
    EXPECT_FALSE(IsWindowEnabled(owner.hwnd()));
}

std::optional<ps::result_t> dialog_test_c::outcome() {
    EXPECT_TRUE(driver.wait_for([&] { return !running_; })) << "waited for the module to return";
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    return result_;
}

HWND dialog_test_c::popup_of(HWND parent) {
    HWND popup = nullptr;
    EXPECT_TRUE(driver.wait_for([&] {
        popup = GetLastActivePopup(owner.hwnd());
        return GetWindow(popup, GW_OWNER) == parent && IsWindowVisible(popup);
    })) << "waited for a visible popup of that window";
    driver.activate(popup);
    return popup;
}

void dialog_test_c::await_return(HWND popup) {
    EXPECT_TRUE(driver.wait_for([&] { return !IsWindow(popup) && IsWindowEnabled(dialog); }))
        << "waited for the popup to close and its owner to be enabled";
    driver.activate(dialog);
}

HWND dialog_test_c::control(i32 id) const {
    for (const HWND window : descendants(dialog))
        if (GetDlgCtrlID(window) == id) return window;
    return nullptr;
}

std::string dialog_test_c::text_of(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

LRESULT dialog_test_c::send(i32 id, UINT message, WPARAM wparam, LPARAM lparam) const {
    return SendMessageW(control(id), message, wparam, lparam);
}

void dialog_test_c::click(i32 id) {
    ASSERT_TRUE(IsWindowVisible(control(id))) << id;
    driver.click(control(id));
}

void dialog_test_c::choose(i32 combo_id, int index) {
    click(combo_id);
    COMBOBOXINFO combo{.cbSize = sizeof combo};
    GetComboBoxInfo(control(combo_id), &combo);
    ASSERT_TRUE(driver.wait_for([&] { return IsWindowVisible(combo.hwndList); }))
        << "waited for the combo box to show its list";
    RECT item{};
    SendMessageW(combo.hwndList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    driver.click({combo.hwndList, {item.right / 2, (item.top + item.bottom) / 2}});
    EXPECT_EQ(send(combo_id, CB_GETCURSEL), index);
}

void dialog_test_c::enter(i32 edit_id, std::string_view text) {
    click(edit_id);
    driver.key('A', sys::ui::modifier::ctrl);
    driver.type(text);
}

void dialog_test_c::show_tab(i32 tabs_id, int index) {
    RECT tab{};
    TabCtrl_GetItemRect(control(tabs_id), index, &tab);
    driver.click({control(tabs_id), {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2}});
}

void dialog_test_c::visit_product_about(i32 button_id) {
    click(button_id);
    const HWND box = popup_of(dialog);
    EXPECT_EQ(text_of(box), "About VeltraFX for Photoshop");
    EXPECT_FALSE(IsWindowEnabled(dialog));
    const sys::img_c picture = driver.capture(box);
    test::save_screenshot(picture, "plugin-about");
    EXPECT_GT(count_colors(picture), 2000u);

    // The toolkit's controls have no native text or id, but "Ok" is the lowest of them.
    const auto top = [](HWND window) {
        RECT rect;
        return GetWindowRect(window, &rect), rect.top;
    };
    std::vector<HWND> controls = descendants(box);
    std::erase_if(controls, [](HWND window) { return !IsWindowVisible(window); });
    driver.click(std::ranges::max(controls, {}, top));
    await_return(box);
}

void dialog_test_c::visit_module_about(host::session_c& session, i32 version_id, std::string_view screenshot_name) {
    open(session, [&] { return session.about(); });
    EXPECT_EQ(text(version_id), "v3.0.5");
    EXPECT_GT(count_colors(driver.capture(control(banner_id))), 500u);
    screenshot(screenshot_name);
    EXPECT_EQ(close_with(IDOK), ps::result_t::ok);
}

}  // namespace quillmark::Vph
