#pragma once

#include <memory>

#include "sys/ui/controls/tooltip.h"

namespace quillmark::qmkit::sys::ui::control {

class bucket_c;

/// The popup of a colour bucket: swatches, recent colours, sliders, a hue ring and the channels as numbers. Every
/// change raises `event::color_changed`. It has its bucket close it when the pointer leaves.
class color_picker_c : public xclass_c<tooltip_c, cid::control_color_picker> {
public:
    color_picker_c();
    ~color_picker_c() override;

    /// Shows the picker over the bucket, as its child. `id` becomes its control id.
    bool popup(bucket_c& opener, vec3_t rgb, u32 id);

    /// Hue, saturation and value run from 0 to 1. The hues 0, 1/3 and 2/3 are red, green and blue; between two of
    /// them the hue measures each one's share of the mix, which is not the hue of the usual hexagon.
    static vec3_t rgb_to_hsv(vec3_t rgb);
    static vec3_t hsv_to_rgb(vec3_t hsv);

    point_t get_content_size() const override { return {435, 175}; }
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool tracks_hover() const override { return true; }

    void on_create() override;
    void on_left_down(point_t point) override;
    void on_left_up(point_t) override { end_press(); }
    void on_press_cancelled() override { end_press(); }
    void on_mouse_drag(point_t point) override;
    void on_mouse_leave() override { close_if_left(); }
    void on_timer(u32) override { close_if_left(); }
    i64 on_message(u32 message, u64 wparam, i64 lparam) override;

private:
    class numbers_c;

    /// What can be dragged. The gap lies between the square and the ring.
    enum class part { red, green, blue, square, gap, ring };

    static rect_t rect_of(part which);
    void paint_slider(img_c& canvas, part which) const;
    void paint_wheel(img_c& canvas) const;

    void set_rgb(vec3_t rgb) { change(rgb, rgb_to_hsv(rgb)); }
    void set_hsv(vec3_t hsv) { change(hsv_to_rgb(hsv), hsv); }
    void change(vec3_t rgb, vec3_t hsv);
    void end_press();
    void close_if_left();

    vec3_t rgb_;
    vec3_t hsv_;  ///< Kept beside `rgb_`, which has no hue when it is a grey.
    std::optional<part> pressed_;
    std::unique_ptr<numbers_c> numbers_;
};

}  // namespace quillmark::qmkit::sys::ui::control
