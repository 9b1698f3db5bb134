#pragma once

#include <optional>

#include "sys/base.h"
#include "sys/geometry.h"

namespace quillmark::qmkit::sys {
class img_c;
}

namespace quillmark::qmkit::sys::ui::control::scrollbar {

class state_t;

enum class reason : u32 { configured = 1, user = 2 };

class listener_c : public xclass_c<base_c, 0> {
public:
    virtual void on_scroll(state_t& state, reason why, i32 offset) = 0;
};

/// One scrollbar of a window, which paints it and feeds it input. Points are in that window's own coordinates.
/// Along its axis the bar holds a framed track with the thumb, then both arrows.
class state_t {
public:
    void init() { *this = {}; }
    void bind(listener_c* listener, bool vertical);
    void set_origin(point_t origin) { origin_ = origin; }

    /// Takes new extents in pixels, keeping the offset as far as they allow.
    void configure(i32 content, i32 view, i32 length, i32 line_step, i32 wheel_step);

    /// How far the content is scrolled, in pixels.
    i32 get_offset() const;
    void set_offset(i32 offset, reason why);

    /// The thumb's distance from the start of the track, in 32.32 fixed point.
    u64 get_thumb_pos() const;
    rect_t get_thumb_rect() const;

    /// Returns whether a thumb drag began.
    bool on_button_down(point_t point);
    void on_track(point_t point);
    void on_button_up(point_t point);
    /// Ends a thumb drag where it stands.
    void end_drag();
    /// One step for each call, whatever the size of `delta`.
    void on_wheel(i32 delta);

    void paint(img_c& canvas, point_t origin, bool disabled) const;

private:
    struct drag_t {
        i32 start, current;
    };

    i32 thumb_length() const;
    i32 travel() const { return track_ - thumb_length(); }
    i64 position_of(i64 offset) const;
    i32 along(point_t point) const { return vertical_ ? point.y - origin_.y : point.x - origin_.x; }
    rect_t piece(i32 start, i32 length) const;
    rect_t arrow_rect(i32 index) const;
    void move_thumb(i64 position, reason why);
    void notify(i32 before, reason why);
    void paint_thumb(img_c& canvas, const rect_t& thumb) const;

    listener_c* listener_ = nullptr;
    point_t origin_;
    bool vertical_ = false;
    i32 track_ = 0, content_ = 0, view_ = 0;
    i32 line_step_ = 1, wheel_step_ = 1;
    i64 position_ = 0;  // 32.32, without the drag under way
    i32 offset_ = 0;
    std::optional<drag_t> drag_;
};

}  // namespace quillmark::qmkit::sys::ui::control::scrollbar
