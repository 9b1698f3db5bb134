#include "plugins/tonemap/win32/parameter_pages.h"

#include "plugins/common/template_bridge.h"
#include "plugins/tonemap/win32/preview_area.h"
#include "sys/ids.h"
#include "vel/reinhard.h"

namespace quillmark::Vph {
namespace {

using vel::tone_operator;

constexpr std::pair<const wchar_t*, section_t> page_sections[] = {{L" Noise ", section_t::noise},
                                                                  {L" Lens ", section_t::lens},
                                                                  {L" Tonemapping ", section_t::tonemapping},
                                                                  {L" Details ", section_t::details}};
constexpr size_t tonemapping_page = 2;

/// Consecutive rows of the tone mapping page, by their first and last setting.
struct rows_t {
    u32 first, last;
};

constexpr rows_t histogram_rows = {attr::tmap_histo_mode, attr::tmap_histo_black_clip};

constexpr std::pair<tone_operator, rows_t> operator_rows[] = {
    {tone_operator::global_02, {attr::tmap_g_rh_02_burn, attr::tmap_g_rh_02_burn}},
    {tone_operator::local_02, {attr::tmap_l_rh_02_burn, attr::tmap_l_rh_02_phi}},
    {tone_operator::global_05, {attr::tmap_g_rh_05_compression, attr::tmap_g_rh_05_lightness}},
    {tone_operator::local_05, {attr::tmap_l_rh_05_compression, attr::tmap_l_rh_05_threshold}},
    {tone_operator::quillmark_14, {attr::tmap_l_qm_14_compression, attr::tmap_l_qm_14_log_base}},
};

i32 control_id_of(u32 setting) {
    const auto rows = rollups_of(section_t::tonemapping).front().rows;
    const auto index = static_cast<i32>(std::ranges::find(rows, setting, &row_t::id) - rows.begin());
    return base_control_id(section_t::tonemapping) + ids_per_setting * index;
}

template <class Visit>
void for_controls(HWND page, rows_t rows, Visit visit) {
    for (i32 id = control_id_of(rows.first), end = control_id_of(rows.last) + ids_per_setting; id < end; ++id)
        if (const HWND control = GetDlgItem(page, id)) visit(control);
}

void apply_enabling_rules(const ui_state_t& state) {
    const HWND page = state.parameter_tabs.pages[tonemapping_page].window;
    const auto chosen = static_cast<tone_operator>(state.call.main_node.get_int(attr::tmap_local_mode));
    const bool stretches = chosen != tone_operator::global_02 && chosen != tone_operator::local_02;

    for_controls(page, histogram_rows, [&](HWND control) { EnableWindow(control, stretches); });
    for (const auto& [owner, rows] : operator_rows)
        for_controls(page, rows,
                     [shown = owner == chosen](HWND control) { ShowWindow(control, shown ? SW_SHOW : SW_HIDE); });
    // A label reaches under its neighbour, so neither may be repainted alone.
    InvalidateRect(page, nullptr, TRUE);

    EnableWindow(GetDlgItem(state.dialog, IDC_USE_SELECTION), state.call.record.have_mask);
}

void params_page_proc(ui_state_t& state, section_t section, const message_t& message) {
    switch (message.code) {
    case WM_INITDIALOG:
        return dialog_bridge_c(message.window, state.flags).transfer(transfer_t::init, state.call.main_node, section);
    case WM_COMMAND: return read_controls(state, message, section);
    case WM_HSCROLL: return follow_trackbar(message, state.flags, state.call.main_node, section);
    }
}

}  // namespace

void setup_parameter_pages(ui_state_t& state) {
    std::vector<tab_set_t::page_t> pages;
    for (const auto& [name, section] : page_sections) {
        template_bridge_c layout;
        layout.transfer(transfer_t::init, state.call.main_node, section);
        pages.push_back({name, layout.page(), std::bind_front(params_page_proc, std::ref(state), section)});
    }
    state.parameter_tabs.setup(state.dialog, IDC_PARAMETER_TABS, std::move(pages), tonemapping_page);
}

void read_controls(ui_state_t& state, const message_t& message, section_t section) {
    if (!(state.flags & dialog_flag::listens)) return;
    dialog_bridge_c bridge(message.window, state.flags, message.notification());
    bridge.transfer(transfer_t::read, state.call.main_node, section);
    if (!bridge.changed()) return;
    if (section == section_t::tonemapping && message.notification() == CBN_SELCHANGE) apply_enabling_rules(state);
    update_preview(state);
}

void refresh_controls(ui_state_t& state) {
    const auto write = [&](HWND window, section_t section) {
        dialog_bridge_c(window, state.flags).transfer(transfer_t::write, state.call.main_node, section);
    };
    state.flags = dialog_flag::ready;
    write(state.dialog, section_t::global);
    for (size_t index = 0; index < std::size(page_sections); ++index)
        write(state.parameter_tabs.pages[index].window, page_sections[index].second);
    apply_enabling_rules(state);
}

}  // namespace quillmark::Vph
