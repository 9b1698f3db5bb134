#pragma once

#include "sys/ui/control.h"
#include "sys/ui/controls/reopen_guard.h"

namespace quillmark::qmkit::sys::ui::control {

/// A choice among texts, made in a list that drops down or with the wheel. Every change of the choice raises
/// `event::choice_changed`.
class combobox_c : public xclass_c<control_c, cid::control_combobox> {
public:
    static constexpr size_t no_choice = ~size_t{0};

    /// Repaints nothing. An open list shows the item when it is next opened.
    void add_item(std::wstring_view text) { items_.push_back(wstring_c(text)); }
    const xvector_c<wstring_c>& items() const { return items_; }

    size_t selection() const { return selection_; }
    /// Closes the list and chooses that item, or the last one when there are fewer. `no_choice` keeps the choice.
    void set_selection(size_t index);
    /// The open list, or null.
    wnd_c* popup() const { return popup_.get(); }

    point_t get_content_size() const override { return {20, 20}; }
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }
    bool repaint_on_hover() const override { return true; }
    bool tracks_hover() const override { return true; }

    void on_left_down(point_t) override;
    bool on_mouse_wheel(point_t, i32 delta) override;

private:
    class popup_c;

    void open_list();
    rect_t place_list(i32 height) const;

    xvector_c<wstring_c> items_;
    size_t selection_ = 0;
    weak<wnd_c> popup_;
    reopen_guard_c reopen_guard_;
};

}  // namespace quillmark::qmkit::sys::ui::control
