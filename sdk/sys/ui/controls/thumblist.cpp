#include "sys/ui/controls/thumblist.h"

#include <cmath>
#include <limits>

#include "sys/img/theme.h"
#include "sys/text/format.h"
#include "sys/ui/dnd.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr style_word_t style_words[] = {
    {L"editable", thumblist_c::style_editable},
    {L"zoomable", thumblist_c::style_zoomable},
    {L"noselection", thumblist_c::style_noselection},
    {L"nolabels", thumblist_c::style_nolabels},
};

constexpr size_t max_shown_units = 128;
constexpr i32 link_glyph_size = 11, zoom_text_indent = 4;

i32 rounded(float value) { return static_cast<i32>(std::floor(value + 0.5f)); }

i32 thumb_side(i32 wanted) {
    return wanted == 0 ? theme.thumb_max : std::clamp(wanted, theme.thumb_min, theme.thumb_max);
}

/// How an item shows its state.
struct look_t {
    rgb8_c mark;  ///< The frame of a cell, or the whole of a row.
    rgb8_c inside;
    bool selected, disabled;
    std::wstring_view caption;
};

void draw_caption(img_c& canvas, const look_t& look, point_t at, i32 room, theme_color color, u32 flags) {
    wchar_t buffer[max_shown_units];
    canvas.draw_text(at.x, at.y, img_c::ellipsize_text(look.caption, room, buffer, flags),
                     theme.colors[look.disabled ? theme_color::background : color],
                     flags | (look.disabled ? text_flag::emboss : 0));
}

// These two paint all of an item but its picture, and return the area for that.

rect_t paint_row(img_c& canvas, const rect_t& rect, const look_t& look) {
    const i32 side = rect.height(), pad = theme.thumb_frame;
    canvas.fill_rect(rect, look.mark);
    draw_caption(canvas, look, {rect.x0 + side + pad, rect.center().y}, rect.width() - side - 2 * pad,
                 look.selected ? theme_color::accent_text : theme_color::text, text_flag::midline);
    return rect_t::at(rect.origin(), {side, side}).inset(1);
}

rect_t paint_cell(img_c& canvas, const rect_t& rect, const look_t& look, bool labelled) {
    const i32 pad = theme.thumb_frame;
    canvas.draw_frame(rect, look.mark, pad);
    canvas.fill_rect(rect.inset(pad), look.inside);
    rect_t area = rect.inset(2 * pad);
    draw_caption(canvas, look, {area.center().x, area.y1 - theme.thumb_label_height / 2}, area.width(),
                 theme_color::text, text_flag::font_small | text_flag::center);
    if (labelled) area.y1 -= theme.thumb_label_height;
    return area;
}

}  // namespace

thumblist_c::thumblist_c() : thumb_size_{theme.thumb_max, theme.thumb_max} {}

u32 thumblist_c::parse_style_word(std::wstring_view word) const { return find_style_word(style_words, word); }

void thumblist_c::set_thumb_size(i32 width, i32 height, float zoom) {
    thumb_size_ = {thumb_side(width), thumb_side(height)};
    zoom_ = std::clamp(zoom, 0.0f, 1.0f);
    relayout(false);
}

void thumblist_c::fit_zoom(i32 target, bool rows_mode) {
    float best = 0.5f;
    i32 least_error = std::numeric_limits<i32>::max();
    for (i32 percent = 0; percent <= 100; ++percent) {
        const float zoom = static_cast<float>(percent) / 100;
        const point_t cell = cell_size(zoom);
        const i32 error = std::abs(target - (rows_mode ? cell.y : std::min(cell.x, cell.y)));
        if (shows_rows(zoom) != rows_mode || error >= least_error) continue;
        best = zoom;
        least_error = error;
    }
    set_thumb_size(thumb_size_.x, thumb_size_.y, best);
}

void thumblist_c::add_item(std::wstring_view caption, const img_c* image, u64 data, u32 drag_format, bool enabled) {
    item_t item{wstring_c(caption), image ? std::optional(*image) : std::nullopt, data, drag_format, enabled};
    if (image && image->format() != pixel_format::rgba8) item.image->convert(pixel_format::rgb8);
    items_.push_back(std::move(item));
    relayout(true);
}

void thumblist_c::clear() {
    items_.clear();
    selected_ = hot_ = std::nullopt;
    press_ = press::none;
    relayout(true);
}

// Geometry.

i32 thumblist_c::zoom_bar_height() const { return has_style(style_zoomable) ? theme.thumb_header_height : 0; }

point_t thumblist_c::cell_size(float zoom) const {
    if (!has_style(style_zoomable)) return thumb_size_;
    const auto zoomed = [zoom](i32 side) {
        return rounded(static_cast<float>(theme.thumb_min) + zoom * static_cast<float>(side - theme.thumb_min));
    };
    const i32 caption_band = std::max(thumb_size_.y - thumb_size_.x, 0);
    return {zoomed(thumb_size_.x), zoomed(thumb_size_.y - caption_band) + caption_band};
}

bool thumblist_c::shows_rows(float zoom) const {
    return has_style(style_zoomable) && cell_size(zoom).y < theme.thumb_row_threshold;
}

i32 thumblist_c::column_count() const {
    return shows_rows(zoom_) ? 1 : std::max(get_client_rect().width() / cell_size(zoom_).x, 1);
}

rect_t thumblist_c::item_rect(size_t index) const {
    const i32 width = get_client_rect().width(), columns = column_count(), i = static_cast<i32>(index);
    const point_t cell{shows_rows(zoom_) ? width : cell_size(zoom_).x, cell_size(zoom_).y};
    const point_t first{(width - columns * cell.x) / 2, zoom_bar_height()};
    return rect_t::at(first + point_t{i % columns * cell.x, i / columns * cell.y}, cell);
}

point_t thumblist_c::get_content_size() const {
    return {0, items_.empty() ? zoom_bar_height() : item_rect(items_.count() - 1).y1};
}

std::optional<size_t> thumblist_c::item_at(point_t point) const {
    if (point.y < zoom_bar_height()) return std::nullopt;
    for (size_t i = 0; i < items_.count(); ++i) {
        if (items_[i].enabled && item_rect(i).contains(client_to_content(point))) return i;
    }
    return std::nullopt;
}

// The pointer.

void thumblist_c::set_hot(std::optional<size_t> index) {
    if (std::exchange(hot_, index) != index) redraw();
}

void thumblist_c::on_left_down(point_t point) {
    if (point.y < zoom_bar_height()) {
        press_ = press::zoom_bar;
        return zoom_to_pointer(point.x);
    }
    std::optional<size_t> chosen = hot_ = item_at(point);
    press_ = hot_ ? press::item : press::none;
    // Events know an item only by its data, so the first one with that data stands for all.
    if (hot_) chosen = std::ranges::find(items_, items_[*hot_].data, &item_t::data) - items_.begin();
    if (std::exchange(selected_, chosen) == chosen) return;
    redraw();
    raise_thumb_event(chosen ? event::thumb_selected : event::thumb_deselected);
}

void thumblist_c::on_left_double(point_t point) {
    if (selected_ && item_at(point)) raise_thumb_event(event::thumb_activated);
}

void thumblist_c::raise_thumb_event(event code) {
    raise_event(code, {.value = selected_ ? static_cast<i64>(items_[*selected_].data) : 0});
}

void thumblist_c::on_mouse_drag(point_t point) {
    if (press_ == press::zoom_bar) zoom_to_pointer(point.x);
}

void thumblist_c::on_drag_begin(point_t) {
    if (!selected_ || press_ != press::item) return;
    do_drag_drop(items_[*selected_].drag_format, dnd::pack(items_[*selected_].data));
}

void thumblist_c::end_press() {
    if (std::exchange(press_, press::none) == press::item) redraw();
}

void thumblist_c::zoom_to_pointer(i32 x) {
    const i32 track = get_client_rect().width() - theme.thumb_zoom_margin - theme.thumb_zoom_label;
    if (track <= 0) return;
    const float zoom = static_cast<float>(std::clamp(x - theme.thumb_zoom_label, 0, track)) / static_cast<float>(track);
    if (std::exchange(zoom_, zoom) != zoom) relayout(true);
}

// Painting.

void thumblist_c::paint(img_c& canvas, const rect_t& client, point_t origin) {
    canvas.fill(theme.colors[theme_color::thumb]);
    for (size_t i = 0; i < items_.count(); ++i) {
        const rect_t rect = item_rect(i).moved(origin);
        if (!intersect(rect, client).empty()) paint_item(canvas, i, rect);
    }
    if (has_style(style_zoomable))
        paint_zoom_bar(canvas, rect_t::at(client.origin(), {client.width(), zoom_bar_height()}));
}

void thumblist_c::paint_item(img_c& canvas, size_t index, const rect_t& rect) {
    const item_t& item = items_[index];
    const bool disabled = !enabled() || !item.enabled, hot = !disabled && index == hot_;
    const bool marked = !disabled && !has_style(style_noselection), selected = marked && index == selected_;
    const bool labelled = !has_style(style_nolabels);
    const rgb8_c plain = theme.colors[theme_color::thumb], inside = hot ? theme_highlight() : plain;

    look_t look{marked ? inside : plain, inside, selected, disabled, labelled ? item.caption.view() : L""};
    if (selected || (marked && hot && press_ == press::item)) look.mark = theme.colors[theme_color::accent];
    const rect_t area = shows_rows(zoom_) ? paint_row(canvas, rect, look) : paint_cell(canvas, rect, look, labelled);

    const point_t middle = area.center();
    if (item.image) {
        canvas.blit_scaled(middle.x, middle.y, area.width(), area.height(), *item.image,
                           blit_flag::center | blit_flag::fit | (disabled ? blit_flag::faded : 0));
    } else {
        paint_thumbnail(canvas, area, item.data);
    }
    if (item.drag_format != 0) {
        const i32 inset = theme.thumb_frame + link_glyph_size;
        draw_glyph11(canvas, middle + point_t{area.width() / 2 - inset, area.height() / 2 - inset});
    }
}

void thumblist_c::paint_zoom_bar(img_c& canvas, const rect_t& bar) const {
    const rgb8_c plain = theme.colors[theme_color::thumb], shade = theme_shade();
    const i32 y = bar.center().y, x0 = bar.x0 + theme.thumb_zoom_label, x1 = bar.x1 - theme.thumb_zoom_margin;
    canvas.fill_rect(bar, plain);
    canvas.draw_hline(bar.x0, bar.y1 - 1, bar.x1 - 1, shade);
    const rgb8_c ink = enabled() ? average(plain, theme.colors[theme_color::text]) : shade;
    canvas.draw_text(bar.x0 + zoom_text_indent, y, format(L"Zoom: %d%%", rounded(100 * zoom_)), ink,
                     text_flag::midline);
    if (x0 >= x1) return;

    const i32 x = x0 + static_cast<i32>(static_cast<float>(x1 - x0) * zoom_);
    const rect_t knob = rect_t{x, bar.y0, x, bar.y1}.inset(-bar.height() / 3, theme.thumb_frame);
    canvas.draw_etched_hline(x0, y, x1);
    canvas.draw_bevel_frame_inverse(knob);
    canvas.fill_rect(knob.inset(1), enabled() ? shade : plain);
}

}  // namespace quillmark::qmkit::sys::ui::control
