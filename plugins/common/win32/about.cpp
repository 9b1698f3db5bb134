#include "plugins/common/win32/about.h"

#include "plugins/common/win32/resource_ids.h"
#include "sys/os/shell.h"
#include "sys/ui/forms/about.h"
#include "sys/version.h"

namespace quillmark::Vph {

void show_module_about(void* owner_window, i32 version_text_id, i32 web_button_id) {
    run_dialog(IDD_ABOUT, static_cast<HWND>(owner_window), [=](const message_t& message) {
        if (message.code == WM_INITDIALOG) {
            SetDlgItemTextA(message.window, version_text_id, product_version);
            focus_ok_button(message.window);
        }
        if (message.is_click(web_button_id)) sys::shell_open(sys::widen(sys::web_address).c_str());
        end_on_ok_or_cancel(message);
    });
}

void show_product_about(HWND owner) { sys::ui::modal::about_c::show(module_handle(), owner, product_name); }

}  // namespace quillmark::Vph
