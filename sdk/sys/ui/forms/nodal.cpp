#include "sys/ui/forms/nodal.h"

#include "sys/ui/controls/explorer.h"
#include "sys/ui/controls/thumblist.h"

namespace quillmark::qmkit::sys::ui::modal {
namespace {

constexpr std::string_view config_text = R"(
<config>
  <forms>
    <form hash="nodal" padx="8" pady="8">
      <explorer hash="nodal_c::explorer" style="existing creatable compact"/>
      <sep size="12"/>
      <form layout="hlist" size="32">
        <sep/>
        <button hash="cancel" size="80">Cancel</button>
        <sep/>
      </form>
      <sep size="12"/>
    </form>
  </forms>
  <modals>
    <modal hash="nodal" w="400" h="675">
      <form>nodal</form>
      <title>QMKIT Node Picker</title>
      <icon>config</icon>
    </modal>
  </modals>
</config>)";

}  // namespace

dialog_result nodal_c::do_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, const char* title, const char*) {
    picked_node = nullptr;
    picked_class = 0;
    return run_form(config_text, L"nodal", parent, module, owner, title);
}

void nodal_c::on_form_loaded() {
    auto* const explorer = find_child<control::explorer_c>(L"nodal_c::explorer");
    if (!explorer) return;
    for (const u32 id : accepted) {
        explorer->add_filter_class(id);
        explorer->add_existing_class(id);
        explorer->add_creatable_class(id);
    }
    explorer->set_dag(&document_, nullptr);
    explorer->rebuild_filters();
}

bool nodal_c::on_event(wnd_c& source, event code, const event_arg_t& argument) {
    const auto* const explorer = object_cast<control::explorer_c>(source.parent());
    if (code == event::thumb_activated && explorer && object_cast<control::thumblist_c>(&source)) {
        const weak<wnd_c> sender = &source;
        if (&source == explorer->existing_list()) {
            picked_node = explorer->get_existing_node(static_cast<u64>(argument.value));
        } else {
            picked_class = static_cast<u32>(argument.value);
        }
        raise_event(event::accept);
        if (!sender) return true;  // Closing the picker took its lists with it.
    }
    return modal_c::on_event(source, code, argument);
}

}  // namespace quillmark::qmkit::sys::ui::modal
