#pragma once

#include <optional>

#include "sys/img/image.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// Captioned pictures in a grid or, zoomed far out, one to a row. It raises the `thumb_` events.
class thumblist_c : public xclass_c<control_c, cid::control_thumblist> {
public:
    static constexpr u32 style_editable = 0x1;     ///< Has no effect.
    static constexpr u32 style_zoomable = 0x2;     ///< A zoom bar along the top.
    static constexpr u32 style_noselection = 0x4;  ///< Items are still selected, but it does not show.
    static constexpr u32 style_nolabels = 0x8;

    struct item_t {
        wstring_c caption;
        std::optional<img_c> image;  ///< RGB8 or RGBA8.
        u64 data = 0;                ///< Travels with events and drags.
        u32 drag_format = 0;         ///< 0 for an item that cannot be dragged.
        bool enabled = true;
    };

    thumblist_c();

    u32 parse_style_word(std::wstring_view word) const override;

    /// The cell at a zoom of 1; a side of 0 is the largest. Height beyond the width is kept at every zoom.
    void set_thumb_size(i32 width, i32 height, float zoom);
    /// Zooms, in whole percent, to rows or to a grid whose cells have a smaller side as near to `target` as can be.
    void fit_zoom(i32 target, bool rows_mode);
    float zoom() const { return zoom_; }

    /// Copies the image. Without one, `paint_thumbnail` draws the item.
    void add_item(std::wstring_view caption, const img_c* image, u64 data, u32 drag_format = 0, bool enabled = true);
    /// Raises no event.
    void clear();
    const xvector_c<item_t>& items() const { return items_; }
    std::optional<size_t> selected() const { return selected_; }
    /// In content coordinates.
    rect_t item_rect(size_t index) const;

    point_t get_content_size() const override;
    point_t get_scroll_step() const override { return cell_size(zoom_); }
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }
    bool tracks_hover() const override { return true; }

    void on_left_down(point_t point) override;
    void on_left_up(point_t) override { end_press(); }
    void on_press_cancelled() override { end_press(); }
    void on_left_double(point_t point) override;
    void on_mouse_move(point_t point) override { set_hot(item_at(point)); }
    void on_mouse_leave() override { set_hot(std::nullopt); }
    void on_mouse_drag(point_t point) override;
    void on_drag_begin(point_t) override;

protected:
    virtual void paint_thumbnail(img_c& /*canvas*/, const rect_t& /*area*/, u64 /*data*/) {}

private:
    enum class press { none, item, zoom_bar };

    i32 zoom_bar_height() const;
    point_t cell_size(float zoom) const;
    bool shows_rows(float zoom) const;
    i32 column_count() const;
    /// The enabled item at a point in client coordinates.
    std::optional<size_t> item_at(point_t point) const;
    void set_hot(std::optional<size_t> index);
    void zoom_to_pointer(i32 x);
    void end_press();
    void raise_thumb_event(event code);

    void paint_item(img_c& canvas, size_t index, const rect_t& rect);
    void paint_zoom_bar(img_c& canvas, const rect_t& bar) const;

    xvector_c<item_t> items_;
    point_t thumb_size_;
    float zoom_ = 1;
    std::optional<size_t> selected_, hot_;
    press press_ = press::none;
};

}  // namespace quillmark::qmkit::sys::ui::control
