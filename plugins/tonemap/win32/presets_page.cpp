#include "plugins/tonemap/win32/presets_page.h"

#include "plugins/tonemap/win32/parameter_pages.h"
#include "plugins/tonemap/win32/preview_area.h"
#include "sys/ids.h"
#include "sys/ui/forms/file_dialogs.h"

namespace quillmark::Vph {
namespace {

using sys::ui::modal::explorer::xml_c;

struct preset_t {
    const wchar_t* name;
    std::pair<u32, i32> changes[3];  ///< against the defaults; an id of 0 changes nothing
};

constexpr i32 quillmark_14 = 4, cyclic = 1;

constexpr preset_t presets[] = {
    {L"All options disabled", {{attr::tmap_use, false}}},
    {L"Photographic", {}},
    {L"Optimal contrast", {{attr::tmap_local_mode, quillmark_14}}},
    {L"Painterly look", {{attr::tmap_local_mode, quillmark_14}, {attr::tmap_l_qm_14_compression, 65}}},
    {L"Fine bloom", {{attr::lens_bloom_use, true}, {attr::lens_bloom_mode, cyclic}, {attr::lens_bloom, 400}}},
    {L"Fine glare", {{attr::lens_glare_use, true}, {attr::lens_glare_mode, cyclic}, {attr::lens_glare, 400}}},
};

/// The one that a new node equals.
constexpr size_t default_preset = 1;

void list_presets(ui_state_t& state, HWND page) {
    for (const preset_t& preset : presets)
        SendDlgItemMessageW(page, IDC_PRESET, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(preset.name));
    SendDlgItemMessageW(page, IDC_PRESET, CB_SETCURSEL, default_preset, 0);
    update_preview(state, page, IDC_PRESET_PREVIEW);
}

void preview_selected_preset(ui_state_t& state, HWND page) {
    const auto index = static_cast<size_t>(SendDlgItemMessageW(page, IDC_PRESET, CB_GETCURSEL, 0, 0));
    const sys::dag::node_ref_c node = state.call.preset_node;
    node.reset_attrs();
    if (index < std::size(presets))
        for (const auto& [id, value] : presets[index].changes) node.set_int(id, value);
    update_preview(state, page, IDC_PRESET_PREVIEW);
}

void show_new_settings(ui_state_t& state) {
    refresh_controls(state);
    update_preview(state);
}

void complain(const ui_state_t& state, const char* text) { MessageBoxA(state.dialog, text, product_name, MB_OK); }

void load_preset(ui_state_t& state) {
    xml_c chooser;
    if (!chooser.run_open(state.dialog)) return;
    if (!state.call.main_node.load_file(chooser.result)) return complain(state, "Could not load preset.");
    show_new_settings(state);
}

void save_preset(const ui_state_t& state) {
    xml_c chooser;
    if (chooser.run_save(state.dialog) && !state.call.main_node.save_file(chooser.result))
        complain(state, "Could not save preset.");
}

void pick_preset(ui_state_t& state) {
    state.call.main_node.copy_attrs(state.call.preset_node);
    show_new_settings(state);
}

void on_command(ui_state_t& state, const message_t& message) {
    if (message.control_id() == IDC_PRESET && message.notification() == CBN_SELCHANGE)
        preview_selected_preset(state, message.window);
    if (message.is_click(IDC_LOAD_PRESET)) load_preset(state);
    if (message.is_click(IDC_SAVE_PRESET)) save_preset(state);
    if (message.is_click(IDC_PICK)) pick_preset(state);
}

}  // namespace

void presets_page_proc(ui_state_t& state, const message_t& message) {
    switch (message.code) {
    case WM_INITDIALOG: return list_presets(state, message.window);
    case WM_COMMAND: return on_command(state, message);
    case WM_PAINT: return paint_preview(state, message.window, IDC_PRESET_PREVIEW);
    }
}

}  // namespace quillmark::Vph
