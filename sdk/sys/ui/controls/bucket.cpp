#include "sys/ui/controls/bucket.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/numeric.h"
#include "sys/ui/controls/browser.h"
#include "sys/ui/controls/color_picker.h"
#include "sys/ui/dnd.h"
#include "sys/ui/forms/color_file.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

std::optional<vec3_t> dropped_color(const wnd_c& source, u32 format, std::span<const u8> data) {
    if (format == dnd::fmt_color) return dnd::unpack<vec3_t>(data);
    const auto* const browser = object_cast<browser_c>(source.parent());
    const std::optional<u64> item = dnd::unpack<u64>(data);
    if (format != dnd::fmt_browser_item || !browser || !item) return std::nullopt;
    return read_color_file(browser->get_item_path(*item));
}

}  // namespace

rgb8_c to_rgb8(vec3_t color) {
    const auto byte = [](float channel) { return saturate_cast<u8>(channel * 255 + 0.5f); };
    return {byte(color.x), byte(color.y), byte(color.z)};
}

void bucket_c::set_color(vec3_t color) {
    color_ = color;
    redraw();
}

void bucket_c::paint(img_c& canvas, const rect_t& client, point_t) {
    canvas.fill_rect(client, to_rgb8(color_));
    for (int pass = 0; !enabled() && pass < 3; ++pass) canvas.blend_half(theme.colors[theme_color::background]);
    canvas.draw_bevel_frame(client);
}

void bucket_c::on_left_up(point_t) {
    if (!std::exchange(pressed_, false) || picker_) return;
    auto& picker = make_child<color_picker_c>();
    picker_ = &picker;
    if (!picker.popup(*this, color_, control_id())) destroy_child(&picker);
}

void bucket_c::on_drag_begin(point_t) {
    pressed_ = false;
    do_drag_drop(dnd::fmt_color, dnd::pack(color_));
}

void bucket_c::on_drop(point_t, wnd_c& source, u32 format, std::span<const u8> data) {
    if (const auto color = dropped_color(source, format, data)) raise_event(event::color_changed, {.color = *color});
}

bool bucket_c::on_event(wnd_c& source, event code, const event_arg_t& argument) {
    if (code == event::color_changed) set_color(argument.color);
    return control_c::on_event(source, code, argument);
}

}  // namespace quillmark::qmkit::sys::ui::control
