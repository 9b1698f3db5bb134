#include "sys/ui/forms/modal.h"

#include "sys/ui/os.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys::ui {

dialog_result modal_c::run(wnd_c& parent, const char* title, u32 flags, const char* extra) {
    flags_ = flags;
    return do_modal(&parent, parent.hinstance(), parent.hwnd(), title, extra);
}

dialog_result modal_c::run_native(hinstance_t module, hwnd_t owner, const char* title, u32 flags, const char* extra) {
    flags_ = flags;
    return do_modal(nullptr, module, owner, title, extra);
}

dialog_result modal_c::run_app(const char* title, u32 flags, const char* extra) {
    return run_native(nullptr, os_active_window(), title, flags, extra);
}

dialog_result modal_c::run_form(std::string_view config_text, std::wstring_view hash, wnd_c* parent, hinstance_t module,
                                hwnd_t owner, const char* title) {
    xml_c config;
    if (!config.load_text(config_text)) return dialog_result::cancel;
    return create_from_modal(config, module, owner, parent, hash, title, true);
}

}  // namespace quillmark::qmkit::sys::ui
