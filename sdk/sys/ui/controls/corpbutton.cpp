#include "sys/ui/controls/corpbutton.h"

#include "assets/dialogs/logo.tga.h"
#include "sys/img/theme.h"
#include "sys/os/shell.h"
#include "sys/version.h"

namespace quillmark::qmkit::sys::ui::control {

corpbutton_c::corpbutton_c() : logo_(assets::logo_tga()) {}

bool corpbutton_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                          const create_extra_t& extra) {
    return control_c::create(parent, title, style, frame_word | (has_any(style, style_dark) ? frame::sunken : 0),
                             extra);
}

void corpbutton_c::paint(img_c& canvas, const rect_t& client, point_t) {
    const bool dark = has_style(style_dark);
    const rgb8_c ink = theme.colors[dark ? theme_color::contrast : theme_color::spartan];
    canvas.fill_rect(client, theme.colors[dark ? theme_color::spartan : theme_color::background]);

    const i32 left = (client.x0 + client.x1) / 2 - logo_.width() / 2;
    const i32 top = (client.y0 + client.y1) / 2 - logo_.height() / 2;
    for (i32 y = 0; y < logo_.height(); ++y) {
        for (i32 x = 0; x < logo_.width(); ++x) canvas.draw_pixel(left + x, top + y, ink, logo_.pixel(x, y)[1]);
    }
}

void corpbutton_c::on_left_up(point_t) { shell_open(widen(web_address).c_str()); }

}  // namespace quillmark::qmkit::sys::ui::control
