#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "sys/img/image.h"
#include "sys/ui/wnd.h"
#include "tests/support/sketch.h"

namespace quillmark::qmkit::test {

/// A place on the screen: `window` for the middle of its client area, or `{window, {x, y}}` in client coordinates.
/// A native window's handle does as well as a window of the toolkit.
struct spot_t {
    spot_t(const sys::ui::wnd_c& window);
    spot_t(const sys::ui::wnd_c& window, sys::point_t client_point);
    spot_t(sys::ui::hwnd_t hwnd);
    spot_t(sys::ui::hwnd_t hwnd, sys::point_t client_point);
    explicit spot_t(sys::point_t screen_point) : point(screen_point) {}

    /// Counted from the window's own corner, which reaches its chrome.
    static spot_t local(const sys::ui::wnd_c& window, sys::point_t point);

    sys::point_t point;
};

/// A top window that notes the events that reach it.
class test_window_c : public sys::ui::wnd_c {
public:
    struct event_record_t {
        sys::ui::event code;
        sys::ui::event_arg_t argument;
        sys::wstring_c source_name;
    };

    bool on_event(wnd_c& source, sys::ui::event code, const sys::ui::event_arg_t& argument) override;
    /// The `value` of each event of that code so far.
    std::vector<i64> values_of(sys::ui::event code) const;

    std::vector<event_record_t> events;
};

/// Plays the user, with real input through the system's queue. Declare it before the windows that it drives.
///
/// Messages are handled on a fiber of their own, and every action returns once the queue is idle. A handler may thus
/// enter a modal loop, or start a drag, and the test simply goes on to operate it.
class ui_driver_c {
public:
    /// Sets the theme up; "Ker3" chooses the light one.
    explicit ui_driver_c(const wchar_t* product_code = nullptr);
    /// Lets go of keys and buttons and ends every modal loop.
    ~ui_driver_c();

    /// Shows a window as a modeless dialog with that client size, and gives it the focus.
    void open(sys::ui::wnd_c& window, sys::point_t size, u32 frame_word = sys::ui::frame::fixed,
              std::wstring_view caption = L"Test");
    /// Brings a top window to the front and waits until it stays there.
    void activate(sys::ui::hwnd_t hwnd);
    /// Shows a child that has been created, at a rectangle in its parent's client coordinates.
    void place(sys::ui::wnd_c& child, const sys::rect_t& rect);
    /// Begins a call that may run a modal loop, and returns when it has ended or waits for input.
    void start(std::function<void()> call);

    /// Handles messages until none is left.
    void settle();
    /// Handles messages until the condition holds; false when time runs out. The bound is for a machine that is many
    /// times slower than usual, and a test says what it waited for: `EXPECT_TRUE(driver.wait_for(...)) << "what"`.
    [[nodiscard]] bool wait_for(const std::function<bool()>& condition,
                                std::chrono::milliseconds limit = std::chrono::minutes(1));

    /// Returns when the window under the pointer has handled the move, which the system queues as the pointer jumps.
    /// The window that the pointer left, and one that it rests on, hear of it later on a timer; and the window manager
    /// moves the focus or a window in its own time when a window appears or goes. Those need `wait_for`.
    void move(spot_t spot);
    void press(spot_t spot, sys::ui::mouse_button button = sys::ui::mouse_button::left);
    void release(sys::ui::mouse_button button = sys::ui::mouse_button::left);
    /// Never taken for the second half of a double click.
    void click(spot_t spot, sys::ui::mouse_button button = sys::ui::mouse_button::left);
    void double_click(spot_t spot);
    /// Moves from where the pointer is in a few steps.
    void glide(spot_t spot);
    void drag(spot_t from, spot_t to, sys::ui::mouse_button button = sys::ui::mouse_button::left);
    /// Positive notches turn away from the user. Outside a modal loop it is the focus that gets them.
    void wheel(spot_t spot, int notches);

    /// Holds exactly these modifiers down, until the next call.
    void hold(u32 modifiers);
    void key(u32 vk, u32 modifiers = 0);
    /// Types characters that the keyboard has.
    void type(std::string_view text);

    /// The whole window with its children, as RGB8, in local coordinates.
    sys::img_c capture(const sys::ui::wnd_c& window);
    sys::img_c capture(sys::ui::hwnd_t hwnd);
    /// A part of the screen, popups and all.
    sys::img_c capture_screen(const sys::rect_t& rect);
    /// The colour at a point in client coordinates.
    sys::rgb8_c pixel(const sys::ui::wnd_c& window, sys::point_t client_point);

private:
    class pump_c;
    std::unique_ptr<pump_c> pump_;
    u32 modifiers_ = 0;
};

sys::rgb8_c pixel_at(const sys::img_c& image, sys::point_t point);
/// How many pixels of `area` have that colour.
int count_pixels(const sys::img_c& image, const sys::rect_t& area, sys::rgb8_c color);

/// Writes screenshots/NAME.png beside the test program, for people to look at.
void save_screenshot(const sys::img_c& image, std::string_view name);

}  // namespace quillmark::qmkit::test
