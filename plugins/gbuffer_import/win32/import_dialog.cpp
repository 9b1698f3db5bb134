#include "plugins/gbuffer_import/win32/import_dialog.h"

#include "plugins/common/win32/about.h"
#include "plugins/common/win32/dialog_bridge.h"
#include "plugins/gbuffer_import/win32/resource_ids.h"

namespace quillmark::Vph {
namespace {

struct import_dialog_state_t {
    sys::dag::node_ref_c node;
    u32 flags = 0;
};

void transfer(import_dialog_state_t& state, HWND dialog, transfer_t mode, u32 notification = 0) {
    dialog_bridge_c(dialog, state.flags, notification).transfer(mode, state.node, section_t::import_options);
}

void import_settings_proc(import_dialog_state_t& state, const message_t& message) {
    if (message.code == WM_INITDIALOG) transfer(state, message.window, transfer_t::init);
    if (message.code == WM_COMMAND && (state.flags & dialog_flag::listens))
        transfer(state, message.window, transfer_t::read, message.notification());
}

void import_dialog_proc(import_dialog_state_t& state, const message_t& message) {
    const HWND dialog = message.window;
    import_settings_proc(state, message);

    if (message.code == WM_INITDIALOG) {
        center_window(dialog);
        transfer(state, dialog, transfer_t::write);
        state.flags = dialog_flag::ready;
        focus_ok_button(dialog);
    } else if (message.is_click(IDC_DEFAULTS)) {
        state.node.reset_attrs();
        transfer(state, dialog, transfer_t::write);
    } else if (message.is_click(IDC_ABOUT)) {
        show_product_about(dialog);
    } else {
        end_on_ok_or_cancel(message);
    }
}

}  // namespace

bool run_import_dialog(void* owner_window, sys::dag::node_ref_c settings) {
    import_dialog_state_t state{settings};
    return run_dialog(IDD_MAIN, static_cast<HWND>(owner_window), std::bind_front(import_dialog_proc, std::ref(state)));
}

}  // namespace quillmark::Vph
