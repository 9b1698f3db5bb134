#include "plugins/common/bridge.h"

namespace quillmark::Vph {

void bridge_c::transfer(transfer_t mode, sys::dag::node_ref_c node, section_t section) {
    using sys::dag::type_t;
    if (!node.is_a(cid::veltrafx)) return;

    i32 next_id = base_control_id(section);
    for (const rollup_t& rollup : rollups_of(section)) {
        begin_rollup(rollup);
        for (const row_t& row : rollup.rows) {
            const auto plug = node.find_plug(row.id, sys::dag::side_t::inputs);
            const type_t type = plug.type();
            if (type != type_t::boolean && type != type_t::integer && type != type_t::real) continue;
            transfer_attr(mode, {section, row, plug, next_id});
            next_id += ids_per_setting;
        }
    }
}

void bridge_c::transfer(transfer_t mode, sys::dag::node_ref_c node, std::span<const section_t> sections) {
    for (const section_t section : sections) transfer(mode, node, section);
}

}  // namespace quillmark::Vph
