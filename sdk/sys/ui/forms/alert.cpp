#include "sys/ui/forms/alert.h"

#include <cstdlib>

#include "assets/dialogs/alert_error.png.h"
#include "assets/dialogs/alert_information.png.h"
#include "assets/dialogs/alert_warning.png.h"
#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/textbox.h"

namespace quillmark::qmkit::sys::ui::modal {
namespace {

constexpr int picture_side = 64;

constexpr std::string_view config_text = R"(
<config>
  <forms>
    <form hash="alert" padx="16">
      <sep size="8"/>
      <group layout="hlist" size="100">
        <bitmap hash="alert_c::bitmap" size="80"/>
        <sep size="16"/>
        <textbox hash="alert_c::textbox" size="380" style="sunken lock_scrolls readonly"/>
      </group>
      <sep size="12"/>
      <form layout="hlist" size="32">
        <sep/>
        <sep size="24"/>
        <button ifdef="accept" hash="accept" size="80">Ok</button>
        <sep ifdef="accept" size="24"/>
        <button ifdef="cancel" hash="cancel" size="80">Cancel</button>
        <sep ifdef="cancel" size="24"/>
        <button ifdef="yes" hash="accept" size="80">Yes</button>
        <sep ifdef="yes" size="24"/>
        <button ifdef="no" hash="cancel" size="80">No</button>
        <sep ifdef="no" size="24"/>
        <button ifdef="terminate" hash="terminate" size="80">Terminate</button>
        <sep ifdef="terminate" size="24"/>
        <sep/>
      </form>
      <sep size="20"/>
    </form>
  </forms>
  <modals>
    <modal hash="alert">
      <form>alert</form>
      <title>QMKIT Alert Box</title>
    </modal>
  </modals>
</config>)";

}  // namespace

dialog_result alert_c::show(wnd_c& parent, const char* text, const char* title, u32 flags) {
    return alert_c().run(parent, title, flags, text);
}

dialog_result alert_c::do_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, const char* title, const char* extra) {
    if (!has_any(flags_, button_ok | button_cancel | button_yes | button_no)) flags_ |= button_ok;
    if (extra) message_ = extra;
    return run_form(config_text, L"alert", parent, module, owner, title);
}

symbol_state alert_c::is_defined(std::wstring_view symbol) const {
    static constexpr std::pair<std::wstring_view, u32> buttons[] = {
        {L"accept", button_ok}, {L"cancel", button_cancel},       {L"yes", button_yes},
        {L"no", button_no},     {L"terminate", button_terminate},
    };
    for (const auto& [name, flag] : buttons) {
        if (name == symbol) return has_any(flags_, flag) ? symbol_state::defined : symbol_state::undefined;
    }
    return symbol_state::unknown;
}

void alert_c::on_form_loaded() {
    img_c picture(has_any(flags_, picture_error)         ? assets::alert_error_png()
                  : has_any(flags_, picture_information) ? assets::alert_information_png()
                                                         : assets::alert_warning_png());
    picture.resize(picture_side, picture_side);
    if (auto* const bitmap = find_child<control::bitmap_c>(L"alert_c::bitmap")) bitmap->set_image(picture);
    if (auto* const box = find_child<control::textbox_c>(L"alert_c::textbox")) box->set_text(widen(message_));
}

bool alert_c::on_event(wnd_c& source, event code, const event_arg_t& argument) {
    if (&source != this) return modal_c::on_event(source, code, argument);
    close(code == event::accept ? close_mode::accept : close_mode::cancel);
    return true;
}

bool alert_c::on_command(std::wstring_view name) {
    if (name == L"terminate") std::_Exit(-1);
    return true;
}

}  // namespace quillmark::qmkit::sys::ui::modal
