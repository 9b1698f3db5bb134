#pragma once

#include <gmock/gmock.h>

#include "sys/img/theme.h"
#include "sys/ui/control.h"
#include "tests/support/sketch.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::test {

/// A window to put controls on.
class control_bench_c : public testing::Test {
protected:
    /// Lets a test take part in the events that it notes.
    class window_c : public test_window_c {
    public:
        bool on_event(wnd_c& source, sys::ui::event code, const sys::ui::event_arg_t& argument) override {
            test_window_c::on_event(source, code, argument);
            if (code == fatal_event) destroy_children();
            return true;
        }

        void on_drop(sys::point_t, wnd_c&, u32 format, std::span<const u8> data) override {
            drops.emplace_back(format, std::vector(data.begin(), data.end()));
        }

        std::vector<std::pair<u32, std::vector<u8>>> drops;
        /// Destroys every control, the sender among them.
        std::optional<sys::ui::event> fatal_event;
    };

    using event_list_t = std::vector<std::pair<sys::ui::event, i64>>;

    control_bench_c() { driver.open(window, {300, 240}); }

    template <class Control>
    Control& add(const sys::rect_t& rect, std::wstring_view style = {}, const sys::ui::create_extra_t& extra = {}) {
        Control& control = window.make_child<Control>();
        const auto parsed = control.parse_style(style);
        EXPECT_TRUE(control.create(window, {}, parsed.style, parsed.frame_word, extra));
        driver.place(control, rect);
        return control;
    }

    /// The events since the last time, each with its value.
    event_list_t take_events() {
        event_list_t taken;
        for (const auto& record : std::exchange(window.events, {}))
            taken.emplace_back(record.code, record.argument.value);
        return taken;
    }

    /// The values of one kind of event since the last time.
    std::vector<i64> take(sys::ui::event code) {
        const std::vector<i64> values = window.values_of(code);
        window.events.clear();
        return values;
    }

    static sys::rgb8_c color(sys::ui::theme_color name) { return sys::ui::theme.colors[name]; }

    ui_driver_c driver;
    window_c window;
};

}  // namespace quillmark::qmkit::test
