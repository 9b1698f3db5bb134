#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>

#include "sys/img/theme.h"
#include "sys/ui/control.h"
#include "sys/ui/list_layout.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::sys::ui {

/// A control of one colour that notes which of its handlers are called, and lets a test take part in them.
class probe_c : public control_c {
public:
    explicit probe_c(rgb8_c fill = rgb8_c::grey, point_t natural_size = {}) : color(fill), content(natural_size) {}

    /// The handlers called since the last time.
    std::vector<std::string> take_calls() { return std::exchange(calls_, {}); }

    void paint(img_c& canvas, const rect_t&, point_t) override { canvas.fill(color); }
    point_t get_content_size() const override { return get_layout() ? wnd_c::get_content_size() : content; }
    bool tracks_hover() const override { return hovers || control_c::tracks_hover(); }
    u32 class_id() const override { return pretended_class; }

    void on_left_down(point_t point) override { note("left_down", point); }
    void on_left_up(point_t point) override { note("left_up", point); }
    void on_left_double(point_t point) override { note("left_double", point); }
    void on_right_down(point_t point) override { note("right_down", point); }
    void on_right_up(point_t point) override { note("right_up", point); }
    void on_middle_down(point_t point) override { note("middle_down", point); }
    void on_mouse_drag(point_t point) override { note("drag", point); }
    void on_drag_begin(point_t point) override { note("drag_begin", point); }
    void on_press_cancelled() override { note("cancelled"); }
    void on_mouse_enter() override { note("enter"); }
    void on_mouse_leave() override { note("leave"); }
    void on_mouse_hover(point_t point) override { note("hover", point); }
    void on_focus_gained() override { note("focus"); }
    void on_focus_lost() override { note("blur"); }
    void on_enable(bool enabled) override { note(enabled ? "enable" : "disable"); }
    void on_destroy() override { note("destroy"); }
    void on_size(point_t, size_state) override { react("size"); }
    void on_key_down(const key_t& key) override {
        keys.push_back(key.vk);
        if (key.has_char()) typed += static_cast<char>(key.ch);
        react("key");
    }

    rgb8_c color;
    point_t content;
    bool hovers = false;
    u32 pretended_class = cid::control;
    /// What to do in the handler of that name; it may release the probe.
    std::map<std::string, std::function<void()>> reactions;
    point_t last_point;
    std::vector<u32> keys;
    std::string typed;

private:
    void react(const std::string& handler) {
        if (const auto reaction = reactions[handler]) reaction();
    }
    void note(const std::string& handler, std::optional<point_t> point = {}) {
        calls_.push_back(handler);
        last_point = point.value_or(last_point);
        react(handler);
    }

    std::vector<std::string> calls_;
};

/// Makes a probe that its parent owns, and shows it at a rectangle of the parent's client area.
inline probe_c& add_probe(test::ui_driver_c& driver, wnd_c& parent, const rect_t& rect, u32 frame_word = frame::child) {
    probe_c& probe = parent.make_child<probe_c>();
    EXPECT_TRUE(probe.create(parent, {}, 0, frame_word, {}));
    driver.place(probe, rect);
    return probe;
}

/// Makes a probe that its parent owns, as the next entry of a layout.
inline probe_c& add_probe(wnd_c& parent, layout_c& layout, const sizing_t& sizing, rgb8_c color = rgb8_c::grey,
                          point_t content = {}) {
    probe_c& probe = parent.adopt_child(make_owned<probe_c>(color, content), {}, &layout, sizing);
    EXPECT_TRUE(probe.create_child(parent));
    probe.show();
    return probe;
}

inline constexpr sizing_t stretched{.mode = sizing_mode::stretch};

}  // namespace quillmark::qmkit::sys::ui
