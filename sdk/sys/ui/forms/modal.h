#pragma once

#include "sys/ui/wnd.h"

namespace quillmark::qmkit::sys::ui {

/// A dialog that builds itself from a form. It can be run more than once.
///
/// `title`, when it is not null, replaces the form's. `flags` and `extra` mean what the dialog's class says.
class modal_c : public xclass_c<wnd_c, cid::modal> {
public:
    /// Over a live window of the toolkit.
    dialog_result run(wnd_c& parent, const char* title = nullptr, u32 flags = 0, const char* extra = nullptr);
    /// Over a native window, such as a dialog of the host.
    dialog_result run_native(hinstance_t module, hwnd_t owner, const char* title = nullptr, u32 flags = 0,
                             const char* extra = nullptr);
    /// Over whichever window of the application is active.
    dialog_result run_app(const char* title = nullptr, u32 flags = 0, const char* extra = nullptr);

protected:
    /// Takes over the dialog's options and ends in `run_form`. The result is `accept` or `cancel`.
    virtual dialog_result do_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, const char* title,
                                   const char* extra) = 0;

    /// Runs the "modal" of that hash in a configuration text; `cancel` when the text is faulty.
    dialog_result run_form(std::string_view config_text, std::wstring_view hash, wnd_c* parent, hinstance_t module,
                           hwnd_t owner, const char* title);

    u32 flags_ = 0;
};

}  // namespace quillmark::qmkit::sys::ui
