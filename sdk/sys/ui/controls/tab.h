#pragma once

#include <vector>

#include "sys/img/list.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// Shows one of its pages at a time, beside a strip with a tab for each.
class tab_c : public xclass_c<control_c, cid::control_tab>, public img::list_c {
public:
    static constexpr u32 style_vertical = 0x1;  ///< The strip runs along the left edge instead of the top.

    bool is_a(u32 id) const override { return id == 0 || xclass_c::is_a(id); }
    u32 parse_style_word(std::wstring_view word) const override;

    /// Places a child of this control as the last page, without showing it, and returns its index.
    size_t add_page(wnd_c& window, std::wstring_view label, std::string_view stock_icon = {});
    /// Shows that page and hides the others, but does not repaint the strip. False when nothing changes.
    bool select_page(size_t index);
    /// -1 until a page is selected.
    i64 active_page() const { return active_page_; }

    point_t get_content_size() const override;
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;

    void on_size(point_t client_size, size_state) override;
    void on_left_down(point_t point) override;

    bool repaint_on_enable() const override { return true; }

private:
    struct page_t {
        i64 icon;
        weak<wnd_c> window;
        wstring_c label;
    };

    /// Turns an (x, y) pair into (along the strip, across it), and back.
    point_t oriented(point_t p) const { return has_style(style_vertical) ? point_t{p.y, p.x} : p; }
    /// A piece of the strip, in client coordinates.
    rect_t strip_rect(i32 start, i32 end, i32 from_depth, i32 to_depth) const;
    i32 strip_length() const { return oriented(get_client_rect().size()).x; }
    i32 start_of(size_t index) const;
    rect_t tab_rect(size_t index) const;
    rect_t page_rect() const;

    std::vector<page_t> pages_;
    i64 active_page_ = -1;
};

}  // namespace quillmark::qmkit::sys::ui::control
