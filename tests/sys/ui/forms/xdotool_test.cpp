// The driver's input starts inside Wine. Here it takes a user's way, through the X server and the window manager.

#include <windows.h>

#include "sys/text/format.h"
#include "sys/ui/controls/textbox.h"
#include "tests/sys/ui/forms/form_window.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;

constexpr const char* two_fields = R"(
  <forms>
    <form hash="f" padx="12" pady="12">
      <editbox hash="first" size="20" minw="200">one</editbox>
      <editbox hash="second" size="20">two</editbox>
      <button hash="accept" size="28">Ok</button>
    </form>
  </forms>
  <modals>
    <modal hash="m" style="resizable"><form>f</form></modal>
  </modals>)";

class Xdotool : public testing::Test {
protected:
    void SetUp() override {
        const FARPROC entry = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp");
        if (!entry) GTEST_SKIP() << "This is not Wine.";
        spawn_ = reinterpret_cast<spawn_t>(reinterpret_cast<void (*)()>(entry));
    }

    /// Runs xdotool with those arguments and waits for their effect.
    [[nodiscard]] bool send(std::string_view arguments, const std::function<bool()>& effect) {
        const string_c command = format("xdotool %s", arguments);
        const char* const argv[] = {"sh", "-c", command.c_str(), nullptr};
        return spawn_(argv, true) == 0 && driver.wait_for(effect);
    }

    [[nodiscard]] bool press(const wnd_c& window, spot_t spot) {
        return send(format("mousemove %d %d mousedown 1", spot.point.x, spot.point.y),
                    [&] { return window.button_held(); });
    }

    [[nodiscard]] bool release(const weak<const wnd_c>& window) {
        return send("mouseup 1", [&] { return !window || !window->button_held(); });
    }

    ui_driver_c driver;

private:
    using spawn_t = LONG(WINAPI*)(const char* const* argv, int wait);
    spawn_t spawn_ = nullptr;
};

TEST_F(Xdotool, MovesSizesFillsInAndAcceptsADialog) {
    const xml_c config = parse_config(two_fields);
    wnd_c dialog;
    dialog_result result = dialog_result::none;
    driver.start([&] { result = dialog.create_from_modal(config, nullptr, nullptr, nullptr, L"m", nullptr, false); });
    auto* const first = dialog.find_child<control::editbox_c>(L"first");
    auto* const second = dialog.find_child<control::editbox_c>(L"second");
    ASSERT_TRUE(first && second);

    const rect_t moved = dialog.get_rect().moved({-60, 40});
    ASSERT_TRUE(press(dialog, spot_t::local(dialog, {60, 10})));
    EXPECT_TRUE(send("mousemove_relative -- -60 40", [&] { return dialog.get_rect() == moved; }));
    ASSERT_TRUE(release(&dialog));

    const wnd_c& form = dialog.child_at(0);
    const point_t grown = moved.size() + point_t{31, 15};
    ASSERT_TRUE(press(form, spot_t::local(dialog, moved.size() - point_t{4, 4})));
    EXPECT_TRUE(send("mousemove_relative 31 15", [&] { return dialog.get_rect().size() == grown; }));
    ASSERT_TRUE(release(&form));

    ASSERT_TRUE(press(*first, *first) && release(first));
    EXPECT_TRUE(send("key Escape Tab", [&] { return second->has_focus(); }));
    EXPECT_TRUE(send("type 'Ab 1.5'", [&] { return second->text() == L"Ab 1.5"; }));
    EXPECT_EQ(first->text(), L"one");

    const wnd_c& ok = *dialog.find_child(L"accept");
    ASSERT_TRUE(press(ok, ok) && release(&ok));
    EXPECT_TRUE(driver.wait_for([&] { return result == dialog_result::accept; }))
        << "waited for the dialog to be accepted";
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
