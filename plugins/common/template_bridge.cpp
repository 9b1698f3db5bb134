#include "plugins/common/template_bridge.h"

#include <string>

#include "plugins/common/controls.h"
#include "sys/ids.h"
#include "sys/text/format.h"

namespace quillmark::Vph {
namespace {

using namespace window_style;
using sys::rect_t;

constexpr rect_t page_rect = {0, 0, 220, 300};
constexpr i32 bottom_margin = 4;

/// The width of a key and its suffix in the header text.
constexpr size_t name_column = 42;

}  // namespace

template_bridge_c::template_bridge_c()
    : page_("Title", child | dialog_fixed_font, page_rect, "MS Shell Dlg", 8, extended_control_parent) {}

void template_bridge_c::begin_rollup(const rollup_t& rollup) {
    if (rollup.rect.height() == 0) return;
    page_.add_groupbox(rollup.title, rollup.rect);
    page_.raise_height(rollup.rect.y1 + bottom_margin);
}

void template_bridge_c::transfer_attr(transfer_t, const setting_t& setting) {
    add_names(setting);
    add_template_rows(setting);
    id_list_text_ += sys::format("\t\t\t\t0x%08X ,\t\t\t\\\n", setting.row.id);
}

void template_bridge_c::add_names(const setting_t& setting) {
    const auto add = [&, key = sys::config_key_ident(setting.row.id, '_')](const char* suffix, i32 offset,
                                                                           bool in_template) {
        const sys::string_c stem = key + suffix;
        const std::string padding(name_column - std::min(stem.length(), name_column), ' ');
        const sys::string_c name = sys::format("IDC_%04u_%s", base_control_id(setting.section), stem.view());
        header_text_ += sys::format("#define %s%s%4u\n", name.view(), padding.c_str(), setting.control_id + offset);
        if (in_template) page_.add_name(name, setting.control_id + offset);
    };
    add("", 0, true);
    if (control_kind(setting.plug) == control_kind_t::slider) add("_buddy", control_offset::trackbar, true);
    add("_label", control_offset::label, true);
    add("_units", control_offset::unit, *setting.plug.unit());
}

void template_bridge_c::add_template_rows(const setting_t& setting) {
    const auto& [section, row, plug, id] = setting;
    if (!row.header) {
        const i32 y = row.rect.y0 + (row.rect.height() - 9) / 2;
        const sys::string_c label = row.label ? row.label : sys::narrow(plug.label()), unit = sys::narrow(plug.unit());
        page_.add_static({label, visible, 0, rect_t::at({14, y}, {50, 10}), id + control_offset::label});
        if (!unit.empty())
            page_.add_static({unit, visible, 0, rect_t::at({163, y}, {10, 10}), id + control_offset::unit});
    }

    switch (control_kind(plug)) {
    case control_kind_t::check_box: return page_.add_button({"", visible | auto_check_box, 0, row.rect, id});
    case control_kind_t::combo_box:
        return page_.add_combobox({"", visible | tab_stop | vertical_scroll | drop_down_list, 0, row.rect, id});
    case control_kind_t::slider:
        page_.add_edit({"", visible | tab_stop, extended_client_edge, row.rect, id});
        page_.add_control("msctls_trackbar32",
                          {"", visible | tab_stop | plain_trackbar, 0, rect_t::at({54, row.rect.y0 - 1}, {77, 14}),
                           id + control_offset::trackbar});
    }
}

}  // namespace quillmark::Vph
