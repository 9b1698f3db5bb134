#include "plugins/common/bridge.h"

namespace quillmark::Vph {

void bridge_c::transfer(transfer_t mode, sys::dag::node_ref_c node, section_t section) {
    using sys::dag::type_t;
    const std::span<const rollup_t> rollups = rollups_of(section);
    if (!node.is_a(cid::veltrafx) || rollups.empty()) return;

    base_id_ = next_id_ = base_control_id(section);
    if (mode == transfer_t::rewind) return;
    for (const rollup_t& rollup : rollups) {
        begin_rollup(rollup);
        for (const row_t& row : rollup.rows) {
            const auto plug = node.find_plug(row.id, sys::dag::side_t::inputs);
            const type_t type = plug.type();
            if (type != type_t::boolean && type != type_t::integer && type != type_t::real) continue;
            transfer_attr(mode, {section, row, plug, next_id_});
            next_id_ += ids_per_setting;
        }
    }
}

void bridge_c::transfer(transfer_t mode, sys::dag::node_ref_c node, std::span<const section_t> sections) {
    for (const section_t section : sections) transfer(mode, node, section);
}

}  // namespace quillmark::Vph
