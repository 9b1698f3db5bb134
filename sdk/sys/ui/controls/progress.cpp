#include "sys/ui/controls/progress.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/text/format.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control {

bool progress_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                        const create_extra_t& extra) {
    if (!control_c::create(parent, title, style, frame_word, extra)) return false;
    maximum_ = std::max(extra.maximum, 1u);
    set_value(0);
    return true;
}

void progress_c::set_value(u32 value) {
    if (std::exchange(value_, value) != value) redraw();
}

void progress_c::paint(img_c& canvas, const rect_t& client, point_t) {
    const double done = std::min(static_cast<double>(value_) / maximum_, 1.0);
    const auto share_of = [done](i32 whole) { return static_cast<i32>(whole * done + 0.5); };

    canvas.fill(theme.colors[theme_color::background]);
    fill_shaded(canvas, rect_t::at(client.origin(), {share_of(client.width()), client.height()}),
                theme.colors[theme_color::accent]);

    const i32 percent = share_of(100);
    const wstring_c text = format(L"%d%%", percent);
    const point_t size = img_c::measure_text(text);
    if (value_ == 0 || size.x > client.width() || size.y > client.height()) return;
    canvas.draw_text(client.center().x, client.center().y, text,
                     theme.colors[percent < 50 ? theme_color::text : theme_color::accent_text], text_flag::center);
}

}  // namespace quillmark::qmkit::sys::ui::control
