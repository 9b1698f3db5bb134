#include "sys/ui/controls/textbox.h"

#include <process.h>
#include <windows.h>

#include "sys/io/path.h"
#include "sys/os/process.h"
#include "sys/ui/os.h"
#include "tests/sys/ui/controls/control_bench.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using textbox::range_t;

constexpr i32 cell = 6;  // the width of a character in the fixed font

class TextBox : public control_bench_c {
protected:
    editbox_c& add_edit(i32 row, std::wstring_view text, std::wstring_view style = {}) {
        return add<editbox_c>(rect_t::at({10, 10 + 30 * row}, {150, 20}), style, {.text = text});
    }

    size_t commits() { return take(event::text_committed).size(); }

    /// Presses a shortcut until it has had its effect: any program may have the clipboard open for a moment.
    bool insist(u32 vk, u32 modifiers, const std::function<bool()>& done) {
        return driver.wait_for([&] { return driver.key(vk, modifiers), done(); });
    }
};

TEST_F(TextBox, ShowsItsInitialTextAndCommitsOnEnterAndOnLeaving) {
    editbox_c &first = add_edit(0, L"1.5"), &second = add_edit(1, L"other");
    EXPECT_LT(count_pixels(driver.capture(first), {5, 4, 25, 16}, color(theme_color::field)), 20 * 12 - 20);

    driver.drag({first, {6, 10}}, {first, {12, 10}});
    EXPECT_EQ(first.model().selection(), (range_t{0, 3})) << "the click that brings the focus selects everything";
    driver.key(virtual_key::escape);
    driver.key(virtual_key::tab);
    EXPECT_EQ(first.text(), L"1.5");
    EXPECT_FALSE(first.edited());

    driver.type("Two");
    EXPECT_EQ(first.text(), L"Two");
    EXPECT_TRUE(first.edited());
    EXPECT_EQ(commits(), 0u);
    driver.key(virtual_key::enter);
    EXPECT_EQ(commits(), 1u);
    EXPECT_EQ(first.model().selection(), (range_t{0, 3}));
    EXPECT_FALSE(first.edited());

    driver.click(second);
    EXPECT_EQ(commits(), 1u);
    EXPECT_TRUE(first.model().selection().empty());
}

TEST_F(TextBox, TabVisitsTheEditBoxesOfADialogAndKeepsTheirTexts) {
    test_window_c dialog;
    driver.start([&] { dialog.create_modal(&window, nullptr, window.hwnd(), L"Dialog", {200, 80}, frame::fixed); });
    editbox_c first, second;
    ASSERT_TRUE(first.create_child(dialog, 0, {.text = L"one"}) && second.create_child(dialog, 0, {.text = L"two"}));
    driver.place(first, {10, 10, 150, 30});
    driver.place(second, {10, 40, 150, 60});

    driver.click(first);
    driver.key(virtual_key::tab);
    driver.type("2");
    driver.key(virtual_key::tab);
    EXPECT_TRUE(first.has_focus());
    EXPECT_EQ(first.text(), L"one");
    EXPECT_EQ(second.text(), L"2");
    EXPECT_EQ(dialog.values_of(event::text_committed).size(), 2u);
    dialog.close(close_mode::cancel);
    driver.settle();
}

TEST_F(TextBox, TheCaretBlinksOnlyWhileFocused) {
    editbox_c& box = add_edit(0, L"");
    const auto caret_shows = [&] { return driver.pixel(box, {5, 10}) == color(theme_color::field_text); };
    driver.click(box);
    EXPECT_TRUE(driver.wait_for([&] { return !caret_shows(); }));
    EXPECT_TRUE(driver.wait_for(caret_shows));
    window.set_focus();
    EXPECT_FALSE(caret_shows());
}

TEST_F(TextBox, ReadOnlyBoxesIgnoreTheUser) {
    auto& output = add<output_c>({10, 100, 60, 160}, L"singleline center", {.text = L"a long line\nb"});
    EXPECT_EQ(output.get_content_size(), (point_t{11 * cell + 8, 2 * 11 + 8}));
    for (textbox_c* const box : std::initializer_list<textbox_c*>{&add_edit(0, L"fixed", L"READONLY"), &output}) {
        const std::wstring before(box->text());
        driver.double_click(*box);
        driver.type("x");
        window.set_focus();
        EXPECT_EQ(box->text(), before);
    }
    EXPECT_EQ(commits(), 0u);
}

TEST_F(TextBox, ClicksLandInTextThatIsScrolledBothWays) {
    std::wstring text;
    for (int line = 0; line < 30; ++line) text += L"abc def ghi jkl mno pqr stu vwx\n";
    auto& box = add<textbox_c>({10, 10, 160, 110}, L"sunken lock_scrolls");
    box.set_format(12, false, text_flag::fixed_8);
    box.set_text(text);
    driver.click(box);
    driver.wheel(box, -2);
    const rect_t client = box.get_client_rect();
    driver.click(spot_t::local(box, {client.x1 - 5, client.y1 + 8}));  // the arrow to the right
    const point_t scrolled = box.client_to_content({});
    ASSERT_EQ(scrolled, (point_t{16, 96}));

    // Line 10, before "jkl".
    const point_t gap = point_t{5 + 12 * cell, 4 + 10 * 12 + 6} - scrolled;
    driver.click({box, gap + point_t{2, 0}});
    EXPECT_EQ(box.model().caret(), 10 * 32 + 12u);
    driver.double_click({box, gap + point_t{cell, 0}});
    EXPECT_EQ(box.model().selection(), (range_t{332, 335}));
    const rect_t painted = rect_t::at(client.origin() + gap - point_t{0, 6}, {3 * cell, 12});
    const img_c shown = driver.capture(box);
    EXPECT_GT(count_pixels(shown, painted, color(theme_color::accent)), 100);
    EXPECT_EQ(count_pixels(shown, client.inset(3), color(theme_color::accent)),
              count_pixels(shown, painted, color(theme_color::accent)));

    driver.key(virtual_key::enter);
    EXPECT_EQ(box.text().substr(328, 6), L"ghi \n ");
    EXPECT_EQ(commits(), 0u);
}

TEST_F(TextBox, ExchangesTextWithAnotherProcess) {
    const std::wstring long_text(600, L'x');
    editbox_c& box = add_edit(0, long_text + L"\u00E9\u0416");
    driver.click(box);
    ASSERT_TRUE(insist('X', modifier::ctrl, [&] { return box.text().empty(); }));

    path_c peer(path_c::get_drive_dir(os_module_path()));
    ASSERT_EQ(_wspawnl(_P_WAIT, peer.append(L"clipboard_peer.exe").c_str(), L"clipboard_peer", nullptr), 0);
    ASSERT_TRUE(insist('V', modifier::ctrl, [&] { return !box.text().empty(); }));
    EXPECT_EQ(box.text(), L"[" + long_text + L"\u00E9?]");

    box.set_text(L"copied");
    driver.key('A', modifier::ctrl);
    EXPECT_TRUE(insist('C', modifier::ctrl, [] { return os_get_clipboard_text() == string_c("copied"); }));
}

TEST_F(TextBox, KeepsTheSelectionWhenTheClipboardFails) {
    editbox_c& box = add_edit(0, L"precious");
    driver.click(box);
    ASSERT_TRUE(driver.wait_for([&] { return OpenClipboard(window.hwnd()); }));
    driver.key('X', modifier::ctrl);
    driver.key('V', modifier::ctrl);
    CloseClipboard();
    EXPECT_EQ(box.text(), L"precious");
    EXPECT_EQ(box.model().selection(), (range_t{0, 8}));
}

TEST_F(TextBox, ACommitMayDestroyTheBox) {
    window.fatal_event = event::text_committed;
    driver.click(add_edit(0, L"entered"));
    driver.key(virtual_key::enter);
    EXPECT_EQ(window.child_count(), 0u);

    driver.click(add_edit(0, L"left"));
    driver.click(add_edit(1, L"clicked"));
    EXPECT_EQ(window.child_count(), 0u);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
