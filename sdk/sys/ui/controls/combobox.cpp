#include "sys/ui/controls/combobox.h"

#include "sys/img/theme.h"
#include "sys/ui/controls/listbox.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr i32 text_indent = 8, arrow_cell_width = 18, arrow_size = 4;
constexpr size_t max_shown_units = 64;

}  // namespace

/// Both handlers destroy the list.
class combobox_c::popup_c : public xclass_c<listbox_c, 0> {
public:
    explicit popup_c(combobox_c& owner) : owner_(owner) {}

    bool create(wnd_c& parent, std::wstring_view title, u32, u32, const create_extra_t& extra) override {
        return listbox_c::create(parent, title, style_nolabels | style_noicons | style_hottrack,
                                 frame::borderless | frame::border | frame::auto_scroll_v, extra);
    }

    point_t get_min_size() const override { return {}; }
    void on_focus_lost() override { owner_.set_selection(no_choice); }

    bool on_event(wnd_c& source, event code, const event_arg_t& argument) override {
        if (&source != this || code != event::row_pressed) return false;
        owner_.set_selection(selected() ? static_cast<size_t>(argument.value) : no_choice);
        return true;
    }

private:
    combobox_c& owner_;
};

void combobox_c::set_selection(size_t index) {
    if (popup_) {
        const weak<wnd_c> self = this;
        destroy_child(popup());
        if (!self) return;
        reopen_guard_.note_closing();
    }
    const size_t previous = selection_;
    if (index != no_choice) selection_ = items_.empty() ? index : std::min(index, items_.count() - 1);
    redraw();
    if (selection_ != previous) raise_event(event::choice_changed, {.value = static_cast<i64>(selection_)});
}

bool combobox_c::on_mouse_wheel(point_t, i32 delta) {
    if (delta < 1 && selection_ + 1 < items_.count()) {
        set_selection(selection_ + 1);
    } else if (delta >= 1 && selection_ > 0 && !items_.empty()) {
        set_selection(selection_ - 1);
    }
    return true;
}

void combobox_c::on_left_down(point_t) {
    const weak<wnd_c> self = this;
    if (!items_.empty() && !popup_ && !reopen_guard_.just_closed()) open_list();
    if (self) redraw();
}

void combobox_c::open_list() {
    popup_c& list = make_child<popup_c>(*this);
    if (!list.create_child(*this)) {
        destroy_child(&list);
        return;
    }
    popup_ = &list;
    {
        const suspension_c filling(list);
        list.add_column(L"combobox", 50);
        for (size_t i = 0; i < items_.count(); ++i) list.add_row(nullptr, listbox::no_icon, i, 0, {items_[i]});
        list.select_row(selection_);
    }
    list.set_rect(place_list(list.get_content_size().y + list.get_chrome_size().y), false);
    list.show();
}

/// Below the box and inside its window, unless more of the list fits above.
rect_t combobox_c::place_list(i32 height) const {
    const rect_t box = get_rect_in_top(), window = get_ancestor(ancestor::outermost)->get_rect_in_top();
    const i32 below = std::min(height, window.y1 - box.y1), above = std::min(height, box.y0);
    return below < above ? rect_t{box.x0, box.y0 - above, box.x1, box.y0}
                         : rect_t{box.x0, box.y1, box.x1, box.y1 + below};
}

void combobox_c::paint(img_c& canvas, const rect_t& client, point_t) {
    const bool disabled = !enabled(), open = !disabled && popup_;
    const rgb8_c color = disabled ? theme_shade(theme.colors[theme_color::field])
                                  : theme.colors[open ? theme_color::accent_text : theme_color::field_text];
    draw_button_face(canvas, client, disabled, open, pointer_inside());

    const rect_t face = open ? client.moved({1, 1}) : client;
    const i32 middle = face.center().y, separator = face.x1 - arrow_cell_width - 1;
    if (selection_ < items_.count()) {
        wchar_t buffer[max_shown_units];
        const i32 room = face.width() - text_indent - arrow_cell_width;
        canvas.draw_text(face.x0 + text_indent, middle, img_c::ellipsize_text(items_[selection_], room, buffer), color,
                         text_flag::midline | (disabled ? text_flag::emboss : 0));
    }
    canvas.draw_arrow(separator + arrow_cell_width / 2, middle - arrow_size / 2, arrow_size, arrow_direction::down,
                      color);
    canvas.draw_vline(separator, client.y0 + 1, client.y1 - 2, theme.colors[theme_color::button_frame]);
}

}  // namespace quillmark::qmkit::sys::ui::control
