#pragma once

#include "sys/ui/forms/modal.h"

namespace quillmark::qmkit::sys::ui::modal {

/// The toolkit's message box. The `extra` text of a run is the message. Ok and Yes accept; Cancel and No cancel.
class alert_c : public xclass_c<modal_c, 0> {
public:
    // The picture: the first of these that is set, else a warning.
    static constexpr u32 picture_error = 0x1;
    static constexpr u32 picture_information = 0x4;
    // The buttons. Ok is added when there would be no other way to answer.
    static constexpr u32 button_ok = 0x8;
    static constexpr u32 button_cancel = 0x10;
    static constexpr u32 button_yes = 0x20;
    static constexpr u32 button_no = 0x40;
    static constexpr u32 button_terminate = 0x80;  ///< Ends the process at once, with the exit code -1.

    static dialog_result show(wnd_c& parent, const char* text, const char* title = nullptr, u32 flags = 0);

    symbol_state is_defined(std::wstring_view symbol) const override;
    void on_form_loaded() override;
    bool on_event(wnd_c& source, event code, const event_arg_t& argument) override;
    bool on_command(std::wstring_view name) override;

private:
    dialog_result do_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, const char* title,
                           const char* extra) override;

    string_c message_;
};

}  // namespace quillmark::qmkit::sys::ui::modal
