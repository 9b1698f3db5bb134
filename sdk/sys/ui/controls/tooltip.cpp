#include "sys/ui/controls/tooltip.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/os/shell.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control {

bool tooltip_c::popup(wnd_c& parent, std::optional<std::wstring_view> text, point_t at, bool centred) {
    if (text) set_label(*text);
    if (!create(parent, {}, 0, frame::borderless | frame::border, {})) return false;

    const point_t size = get_window_size();
    set_rect(rect_t::at(place_popup(at, size, centred, os_work_area()), size), false);
    show(show_mode::show_inactive);
    return true;
}

point_t tooltip_c::place_popup(point_t at, point_t size, bool centred, const rect_t& work_area) {
    if (!centred) {
        constexpr i32 below_cursor = 24;
        return {at.x + size.x > work_area.x1 ? at.x - size.x : at.x,
                at.y + below_cursor + size.y > work_area.y1 ? at.y - size.y : at.y + below_cursor};
    }
    const point_t corner{at.x - size.x / 2, at.y - size.y / 2};
    if (!work_area.contains(at)) return corner;  // On another monitor.
    return {std::min(std::max(corner.x, work_area.x0), work_area.x1 - size.x),
            std::min(std::max(corner.y, work_area.y0), work_area.y1 - size.y)};
}

point_t tooltip_c::get_content_size() const {
    return img_c::measure_text(get_label()) + point_t{2 * theme.tooltip_padding, 2 * theme.tooltip_padding};
}

void tooltip_c::paint(img_c& canvas, const rect_t& client, point_t) {
    fill_shaded(canvas, client, theme.colors[theme_color::tooltip_face]);
    canvas.draw_text(client.x0 + theme.tooltip_padding, (client.y0 + client.y1) / 2, get_label(),
                     theme.colors[theme_color::tooltip_text], text_flag::midline);
}

}  // namespace quillmark::qmkit::sys::ui::control
