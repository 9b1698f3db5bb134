#include "plugins/common/win32/dialog_bridge.h"

#include <commctrl.h>

#include <utility>

#include "plugins/common/controls.h"
#include "plugins/common/win32/tooltip.h"
#include "sys/dag/tooltips.h"
#include "sys/text/format.h"

namespace quillmark::Vph {
namespace {

using setting_t = bridge_c::setting_t;

bool is_real(const setting_t& setting) { return setting.plug.type() == sys::dag::type_t::real; }
i32 trackbar_id(const setting_t& setting) { return setting.control_id + control_offset::trackbar; }

/// The edit notifies its dialog before this returns, and finds `flags_meanwhile` there.
void show_value(HWND dialog, const setting_t& setting, float value, u32& flags, u32 flags_meanwhile) {
    const sys::wstring_c text = sys::widen(slider_scale_c(setting).text_of(value));
    const u32 saved = std::exchange(flags, flags_meanwhile);
    SetDlgItemTextW(dialog, setting.control_id, text.c_str());
    flags = saved;
}

void add_tooltip(HWND dialog, i32 control_id, u32 attribute) {
    const wchar_t *caption = sys::dag::attr_tooltip(attribute, true), *help = sys::dag::attr_tooltip(attribute, false);
    if (caption && *caption)
        create_tooltip(module_handle(), dialog, GetDlgItem(dialog, control_id), {caption, help, true});
}

void make_tab_stop(HWND control) {
    SetWindowLongPtrW(control, GWL_STYLE, GetWindowLongPtrW(control, GWL_STYLE) | WS_TABSTOP);
}

/// Finds the setting that a trackbar belongs to.
class trackbar_bridge_c final : public bridge_c {
public:
    trackbar_bridge_c(HWND dialog, HWND trackbar, u32& flags) : dialog_(dialog), trackbar_(trackbar), flags_(flags) {}

private:
    void transfer_attr(transfer_t, const setting_t& setting) override {
        if (trackbar_id(setting) != GetDlgCtrlID(trackbar_)) return;
        const auto position = static_cast<i32>(SendMessageW(trackbar_, TBM_GETPOS, 0, 0));
        show_value(dialog_, setting, slider_scale_c(setting).value_at(position), flags_, dialog_flag::listens);
    }

    HWND dialog_, trackbar_;
    u32& flags_;
};

}  // namespace

void dialog_bridge_c::transfer_attr(transfer_t mode, const setting_t& setting) {
    if (!GetDlgItem(dialog_, setting.control_id)) return;
    switch (mode) {
    case transfer_t::init: return init(setting);
    case transfer_t::read: return read(setting);
    case transfer_t::write: return write(setting);
    case transfer_t::rewind: return;  // The bridge walks no setting for it.
    }
}

void dialog_bridge_c::init(const setting_t& setting) {
    const sys::dag::plug_ref_c plug = setting.plug;
    const bool is_slider = control_kind(plug) == control_kind_t::slider;
    add_tooltip(dialog_, is_slider ? trackbar_id(setting) : setting.control_id, setting.row.id);
    make_tab_stop(GetDlgItem(dialog_, setting.control_id));  // In a template, check boxes are none.

    for (const sys::wstring_c& item : plug.items())
        send(setting.control_id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (!is_slider) return;

    const auto set = [&, scale = slider_scale_c(setting)](UINT message, float real, i32 integer) {
        const float value = is_real(setting) ? real : static_cast<float>(integer);
        send(trackbar_id(setting), message, TRUE, scale.position_of(value));
    };
    set(TBM_SETRANGEMIN, plug.min_real(), plug.min_int());
    set(TBM_SETRANGEMAX, plug.max_real(), plug.max_int());
    set(TBM_SETPOS, plug.min_real(), plug.min_int());  // Wine places the thumb anew only for another position.
    set(TBM_SETPOS, plug.default_real(), plug.default_int());
}

void dialog_bridge_c::read(const setting_t& setting) {
    const auto& [section, row, plug, id] = setting;
    switch (control_kind(plug)) {
    case control_kind_t::check_box:
        if (notification_ == BN_CLICKED) changed_ |= plug.set_bool(send(id, BM_GETCHECK) == BST_CHECKED);
        break;
    case control_kind_t::combo_box:
        if (notification_ == CBN_SELCHANGE) changed_ |= plug.set_int(static_cast<i32>(send(id, CB_GETCURSEL)));
        break;
    case control_kind_t::slider:
        if (notification_ == EN_CHANGE) changed_ |= read_edit(setting);
        break;
    }
}

void dialog_bridge_c::write(const setting_t& setting) {
    const auto& [section, row, plug, id] = setting;
    switch (control_kind(plug)) {
    case control_kind_t::check_box: send(id, BM_SETCHECK, plug.get_bool() ? BST_CHECKED : BST_UNCHECKED); break;
    case control_kind_t::combo_box: send(id, CB_SETCURSEL, plug.get_int()); break;
    case control_kind_t::slider:
        show_value(dialog_, setting, plug.get_real(), flags_, 0);
        move_trackbar(setting);
        break;
    }
}

bool dialog_bridge_c::read_edit(const setting_t& setting) {
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog_, setting.control_id, text, std::size(text));
    const bool changed =
        is_real(setting) ? setting.plug.set_real(sys::xatof(text)) : setting.plug.set_int(sys::xatoi(text));
    if (changed) move_trackbar(setting);
    return changed;
}

void dialog_bridge_c::move_trackbar(const setting_t& setting) {
    if (flags_ & dialog_flag::trackbars_follow)
        send(trackbar_id(setting), TBM_SETPOS, TRUE, slider_scale_c(setting).position_of(setting.plug.get_real()));
}

LRESULT dialog_bridge_c::send(i32 id, UINT message, WPARAM wparam, LPARAM lparam) {
    return SendDlgItemMessageW(dialog_, id, message, wparam, lparam);
}

void follow_trackbar(const message_t& message, u32& flags, sys::dag::node_ref_c node, section_t section) {
    trackbar_bridge_c(message.window, reinterpret_cast<HWND>(message.lparam), flags)
        .transfer(transfer_t::read, node, section);
}

}  // namespace quillmark::Vph
