#pragma once

#include "sys/dag/px_node.h"

// What all of the scene's node classes build on. They are templates on the scalar type that exist for float only.

namespace quillmark::qmkit::qsc {

using sys::vec2_t;
using sys::vec3_t;
using sys::xclass_c;
using sys::dag::node_ref_c;
using sys::dag::plug_ref_c;
using sys::dag::px_node_c;
using sys::dag::status_t;

/// The object when it is a node, else null with `wrong_object`.
inline node_ref_c node_ref_copy(sys::object_c object, status_t* status = nullptr) { return node_ref_c(object, status); }

inline px_node_c* proxy_of(sys::object_c object) { return node_ref_c(object).get_proxy(); }

/// The object when it is a node of the class, else null with `wrong_object`.
node_ref_c checked_ref(sys::object_c object, u32 class_id, status_t* status = nullptr);

inline vec3_t get_vec3(node_ref_c node, u32 id) { return node.get_vec3(id); }

/// Sets a colour, clamped to 0..1, and answers whether it changed.
bool set_rgb(node_ref_c node, u32 id, vec3_t rgb);

/// The map that is an input's only link, or null.
node_ref_c get_linked_map(node_ref_c node, u32 id);

/// Opens sections of the attribute editor.
void expand_sections(node_ref_c node, std::initializer_list<u32> sections);

/// Whether data dates from when a scene was a fixed sequence of bodies and not yet a graph.
inline bool is_legacy(const px_node_c::ctx_t& ctx) { return ctx.version < sys::dag::since::node_elements; }

/// Passes the reserved bytes with which many bodies of such a scene begin.
[[nodiscard]] inline bool skip_legacy_lead(px_node_c::ctx_t& ctx) {
    return !is_legacy(ctx) || ctx.stream->skip(sys::reserved_size);
}

/// Writes elements that `element_count` has announced, each a step of the progress.
[[nodiscard]] bool write_elements(sys::trace_c& progress, px_node_c::ctx_t& ctx, const auto& elements, auto write_one) {
    for (const auto& element : elements) {
        if (!write_one(element)) return false;
        if (ctx.progress) progress.advance(*ctx.progress, 1);
    }
    return true;
}

/// The unit vector along `v`, or `v` itself when it is too short to have a reliable direction.
inline vec3_t unit_or_same(vec3_t v) {
    const float size = length(v);
    return size > 1e-6f ? v / size : v;
}

}  // namespace quillmark::qmkit::qsc
