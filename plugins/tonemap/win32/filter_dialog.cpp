#include "plugins/tonemap/win32/filter_dialog.h"

#include "plugins/common/win32/about.h"
#include "plugins/tonemap/win32/information_page.h"
#include "plugins/tonemap/win32/parameter_pages.h"
#include "plugins/tonemap/win32/presets_page.h"
#include "plugins/tonemap/win32/preview_area.h"
#include "sys/text/format.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace quillmark::Vph {
namespace {

/// Which edges of a control follow when the dialog grows to the right and downward.
struct anchor_t {
    i32 id;
    bool left, top, right, bottom;
};

// clang-format off
constexpr anchor_t anchors[] = {
    {IDOK,                   false, true,  false, true},
    {IDCANCEL,               false, true,  false, true},
    {IDC_INFORMATION_TABS,   false, true,  false, true},
    {IDC_PARAMETER_TABS,     false, false, false, true},
    {IDC_PREVIEW,            false, false, true,  true},
    {IDC_ABOUT,              true,  false, true,  false},
    {IDC_DISPLAY_MODE_LABEL, true,  true,  true,  true},
    {IDC_DISPLAY_MODE,       true,  true,  true,  true},
    {IDC_USE_SELECTION,      true,  true,  true,  true},
};
// clang-format on

void place(HWND window, const sys::rect_t& rect) {
    MoveWindow(window, rect.x0, rect.y0, rect.width(), rect.height(), FALSE);
}

void fit_dialog_to_preview(const ui_state_t& state) {
    const HWND dialog = state.dialog;
    const sys::point_t lack = state.call.buffers->main.work.size - control_rect(dialog, IDC_PREVIEW).size();
    const i32 dx = std::max(lack.x, 0), dy = std::max(lack.y, 0);
    if (dx == 0 && dy == 0) return;

    const sys::rect_t frame = window_rect(dialog);
    place(dialog, {frame.x0, frame.y0, frame.x1 + dx, frame.y1 + dy});
    for (const auto& [id, left, top, right, bottom] : anchors) {
        const sys::rect_t rect = control_rect(dialog, id);
        place(GetDlgItem(dialog, id),
              {rect.x0 + left * dx, rect.y0 + top * dy, rect.x1 + right * dx, rect.y1 + bottom * dy});
    }
}

void initialise(ui_state_t& state, HWND dialog) {
    state.dialog = dialog;
    SetWindowTextA(dialog, sys::format("%s  by:  Quillmark", product_title).c_str());
    prepare_previews(state);
    fit_dialog_to_preview(state);
    center_window(dialog);

    dialog_bridge_c(dialog, state.flags).transfer(transfer_t::init, state.call.main_node, section_t::global);
    setup_parameter_pages(state);
    state.information_tabs.setup(
        dialog, IDC_INFORMATION_TABS,
        {{L" Information ", IDD_INFORMATION, std::bind_front(information_page_proc, std::ref(state))},
         {L" Presets ", IDD_PRESETS, std::bind_front(presets_page_proc, std::ref(state))}},
        0);

    refresh_controls(state);
    update_preview(state);
    focus_ok_button(dialog);
}

void on_command(ui_state_t& state, const message_t& message) {
    if (message.is_click(IDC_DEFAULTS)) {
        state.call.main_node.reset_attrs();
        refresh_controls(state);
        update_preview(state);
    } else if (message.is_click(IDC_ABOUT)) {
        show_product_about(state.dialog);
    } else if (!end_on_ok_or_cancel(message)) {
        read_controls(state, message, section_t::global);
    }
}

void on_notify(const ui_state_t& state, const NMHDR& notice) {
    for (const tab_set_t* set : {&state.parameter_tabs, &state.information_tabs})
        if (notice.code == TCN_SELCHANGE && notice.hwndFrom == set->tabs) set->show_selected();
}

void filter_dialog_proc(ui_state_t& state, const message_t& message) {
    switch (message.code) {
    case WM_INITDIALOG: return initialise(state, message.window);
    case WM_COMMAND: return on_command(state, message);
    case WM_NOTIFY: return on_notify(state, *reinterpret_cast<const NMHDR*>(message.lparam));
    case WM_PAINT: return paint_preview(state, message.window, IDC_PREVIEW);
    }
}

}  // namespace

bool run_filter_dialog(filter_call_t& call) {
    const ps::platform_data_t* platform = call.record.platform_data;
    ui_state_t state(call);
    return run_dialog(IDD_MAIN, platform ? static_cast<HWND>(platform->window) : nullptr,
                      std::bind_front(filter_dialog_proc, std::ref(state)));
}

}  // namespace quillmark::Vph
