#include "qsc/node.h"

namespace quillmark::qmkit::qsc {

node_ref_c checked_ref(sys::object_c object, u32 class_id, status_t* status) {
    const node_ref_c node(object);
    const bool fits = node.is_a(class_id);
    report(status, fits ? status_t::ok : status_t::wrong_object);
    return fits ? node : nullptr;
}

bool set_rgb(node_ref_c node, u32 id, vec3_t rgb) { return node.set_vec3(id, saturate(rgb)); }

node_ref_c get_linked_map(node_ref_c node, u32 id) {
    const plug_ref_c input = node.find_plug(id, sys::dag::side_t::inputs);
    if (input.kind() != sys::dag::kind_t::link || input.connection_count() != 1) return nullptr;
    return checked_ref(input.first_connection().owner(), cid::map);
}

void expand_sections(node_ref_c node, std::initializer_list<u32> sections) {
    for (const u32 section : sections) node.expand_section(section);
}

}  // namespace quillmark::qmkit::qsc
