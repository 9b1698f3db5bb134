#pragma once

#include <optional>

#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// A popup with one line of text. It stays until the window that opened it destroys it.
class tooltip_c : public xclass_c<control_c, cid::control_tooltip> {
public:
    /// Shows the window, without activating it, below a point of the screen or centred on it. Without a text the label
    /// stays as it is.
    bool popup(wnd_c& parent, std::optional<std::wstring_view> text, point_t at, bool centred);

    /// Where a popup of that size goes, so that it stays inside `work_area`.
    static point_t place_popup(point_t at, point_t size, bool centred, const rect_t& work_area);

    point_t get_content_size() const override;
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
};

}  // namespace quillmark::qmkit::sys::ui::control
