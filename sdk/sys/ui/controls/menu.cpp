#include "sys/ui/controls/menu.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/ui/os.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr i32 least_popup_side = 100, grip_size = 6, arrow_size = 4;
constexpr u32 landing_period_ms = 50;

i32 width_of(std::wstring_view text) { return text.empty() ? 0 : img_c::measure_text(text).x; }

void paint_gutter_and_grip(img_c& canvas, const rect_t& client) {
    canvas.fill_rect(client.x0, client.y0 + theme.menu_grip_height, client.x0 + theme.menu_row_height, client.y1,
                     theme.colors[theme_color::face]);
    const i32 top = client.y0 + (theme.menu_grip_height - grip_size) / 2;
    canvas.draw_grip_rect({client.x0 + grip_size, top, client.x1 - grip_size, top + grip_size});
}

void paint_icon(img_c& canvas, const rect_t& row, const cmdui_c& command, bool enabled) {
    const i32 cell = theme.menu_row_height, side = theme.menu_icon_size, inset = (cell - side) / 2;
    if (enabled && command.is_checked()) {
        canvas.fill_rect(rect_t::at({row.x0 + inset, row.y0 + inset}, {side, side}), theme.colors[theme_color::accent]);
    }
    if (!command.icon()) return;
    canvas.blit_scaled(row.x0 + cell / 2, row.y0 + cell / 2, side, side, *command.icon(),
                       blit_flag::center | blit_flag::fit | (enabled ? 0 : blit_flag::faded));
}

}  // namespace

std::wstring_view menu_c::menu_t::label() const {
    if (submenu) return submenu->get_label();
    return cmdui ? cmdui->text.view() : L"";
}

std::wstring_view menu_c::menu_t::shortcut() const { return cmdui ? cmdui->shortcut.view() : L""; }

menu_c& menu_c::add_submenu(owned<menu_c> submenu) {
    menu_c& added = *submenus_.emplace_back(std::move(submenu));
    items_.push_back({.submenu = &added});
    return added;
}

menu_c& menu_c::bar() {
    menu_c* const opener = is_popup() ? object_cast<menu_c>(parent()) : nullptr;
    return opener ? opener->bar() : *this;
}

std::vector<rect_t> menu_c::entry_rects() const {
    const point_t room = get_client_rect().size();
    std::vector<rect_t> rects;
    i32 end = is_popup() ? theme.menu_grip_height : 0;
    for (const menu_t& item : items_) {
        const i32 start = end;
        if (is_popup()) {
            end += item.is_separator() ? theme.menu_pad : theme.menu_row_height;
            rects.push_back({0, start, room.x, end});
        } else {
            end += item.is_separator() ? 0 : width_of(item.label()) + 2 * theme.menu_pad;
            rects.push_back({start, 0, end, room.y});
        }
    }
    return rects;
}

std::optional<size_t> menu_c::entry_at(point_t point) const {
    const std::vector<rect_t> rects = entry_rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(point)) return i;
    }
    return std::nullopt;
}

point_t menu_c::get_content_size() const {
    if (!is_popup()) return control_c::get_content_size();
    i32 width = least_popup_side;
    for (const menu_t& item : items_) {
        const i32 shortcut = item.shortcut().empty() ? 0 : width_of(item.shortcut()) + 2 * theme.menu_pad;
        width = std::max(width, width_of(item.label()) + theme.menu_icon_size + 4 * theme.menu_pad + shortcut);
    }
    return {width, items_.empty() ? least_popup_side : entry_rects().back().y1};
}

void menu_c::paint(img_c& canvas, const rect_t& client, point_t) {
    if (is_popup()) paint_gutter_and_grip(canvas, client);
    const std::vector<rect_t> rects = entry_rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        paint_entry(canvas, rects[i].moved(client.origin()), items_[i], hot_item_ == i);
    }
}

void menu_c::paint_entry(img_c& canvas, const rect_t& rect, const menu_t& item, bool hot) const {
    const i32 left = rect.x0 + theme.menu_row_height + theme.menu_pad, right = rect.x1 - theme.menu_pad;
    const i32 middle = rect.center().y;
    if (item.is_separator()) {
        if (is_popup()) canvas.draw_etched_hline(left, middle - 1, right);
        return;
    }

    const bool usable = !item.cmdui || item.cmdui->is_enabled();
    if (usable && (hot || is_open(item))) canvas.fill_rect(rect, theme.colors[theme_color::face]);
    const rgb8_c ink = theme.colors[usable ? theme_color::text : theme_color::background];
    const u32 flags = text_flag::midline | (usable ? 0 : text_flag::emboss);
    canvas.draw_text(is_popup() ? left : rect.x0 + theme.menu_pad, middle, item.label(), ink, flags);
    if (!is_popup()) return;

    if (item.cmdui) {
        paint_icon(canvas, rect, *item.cmdui, usable);
        canvas.draw_text(right - width_of(item.shortcut()), middle, item.shortcut(), ink, flags);
    } else {
        canvas.draw_arrow(right, middle, arrow_size, arrow_direction::right, ink);
    }
}

void menu_c::set_hot(std::optional<size_t> index) {
    if (std::exchange(hot_item_, index) != index) redraw();
}

void menu_c::on_mouse_move(point_t point) {
    const weak<wnd_c> self = this;
    const std::optional<size_t> index = entry_at(point);
    if (index && !is_popup() && open_popup_ && items_[*index].submenu) open_submenu(*index);
    if (self) set_hot(index);
}

void menu_c::on_left_down(point_t point) {
    const std::optional<size_t> index = entry_at(point);
    if (!index) return;
    if (items_[*index].submenu) return open_submenu(*index);

    cmdui_c* const command = items_[*index].cmdui;
    if (!command || !command->is_enabled()) return;
    // Closing releases this menu if it is a popup. The command item lasts as long as the bar does.
    const weak<menu_c> root = &bar();
    root->close_popup();
    if (root) command->execute();
}

void menu_c::on_focus_lost() { bar().follow_focus(); }

void menu_c::on_timer(u32) { follow_focus(); }

void menu_c::follow_focus() {
    const hwnd_t focus = os_get_focus();
    if (open_popup_ && !focus) {
        os_set_timer(hwnd(), landing_period_ms);
        return;
    }
    os_kill_timer(hwnd());
    if (!find_child_by_hwnd(focus)) close_popup();
}

void menu_c::open_submenu(size_t index) {
    const menu_t item = items_[index];
    if (is_open(item)) return;
    if (!open_popup_ && reopen_guard_.just_closed()) return;

    auto& popup = make_child<menu_c>();
    popup.items_ = item.submenu->items_;
    if (!popup.create(*this, {}, style_popup, frame::borderless | frame::raisen, {})) return popup.destroy_self();

    const rect_t entry = entry_rects()[index].moved(get_rect_in_top().origin());
    const point_t corner =
        is_popup() ? point_t{entry.x1, entry.y0 - theme.menu_grip_height} : point_t{entry.x0, entry.y1};
    popup.set_rect(rect_t::at(corner, popup.get_window_size()), false);

    // The old popup goes last, or the focus would leave the chain on its way to the new one.
    const weak<wnd_c> self = this;
    const weak<menu_c> previous = std::exchange(open_popup_, &popup);
    open_submenu_ = item.submenu;
    popup.show();
    if (previous) previous->destroy_self();
    if (self) redraw();
}

void menu_c::close_popup() {
    if (!open_popup_) return;
    const weak<wnd_c> self = this;
    open_popup_->destroy_self();
    if (self) redraw();
    if (self) reopen_guard_.note_closing();
}

}  // namespace quillmark::qmkit::sys::ui::control
