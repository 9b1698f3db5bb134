#include "qsc/legacy/scene_reader.h"

#include "qsc/object.h"

namespace quillmark::qmkit::qsc {
namespace {

using sys::marshal_c;
using sys::dag::find_node;

constexpr u32 oldest_version = 0x1703;
constexpr u32 first_without_editor_state = 0x2040;
constexpr u32 first_with_ibl = 0x2451;

bool repeat(u32 count, auto read_one) {
    for (u32 i = 0; i < count; ++i) {
        if (!read_one()) return false;
    }
    return true;
}

/// A count, then that many entries.
bool read_list(marshal_c& in, auto read_one) {
    u32 count;
    return in.read_u32(count) && repeat(count, read_one);
}

bool skip_editor_state(marshal_c& in) {
    const auto skip_file = [&] {
        sys::vfile_c file;
        return in.read_vfile_legacy(file);
    };
    const auto skip_entry = [&] {
        return in.skip(sizeof(u32) + sys::reserved_size) && read_list(in, skip_file) && skip_file();
    };
    return in.skip(sys::reserved_size) && repeat(2 * (3 + 16), skip_file) && read_list(in, skip_entry) && in.skip(2);
}

/// The globals once held the settings that now have nodes of their own.
void hand_out_globals(scene_c& scene) {
    const node_ref_c globals = scene.find_globals_node();
    for (const u32 heir : {cid::aovs, cid::veltrafx, cid::media}) find_node(scene.graph(), heir).copy_attrs(globals);

    const node_ref_c settings = scene.find_veltrafx_node();
    settings.set_int(attr::tmap_response, globals.get_int(attr::tonemapping_response));
    settings.set_real(attr::tmap_iso, globals.get_real(attr::tonemapping_iso));
    settings.set_real(attr::tmap_gamma, globals.get_real(attr::tonemapping_gamma));
}

}  // namespace

bool read_legacy_scene(scene_c& scene, sys::trace_c& progress, scene_c::ctx_t& ctx) {
    marshal_c& in = *ctx.stream;
    sys::dag_c& graph = scene.graph();
    const auto read_body = [&](node_ref_c node) { return node.read_binary(progress, ctx); };
    const auto read_material = [&] { return read_body(graph.create_node(cid::mtl_qmt)); };
    const auto read_camera = [&] { return in.skip(sizeof(u32)) && read_body(graph.create_node(cid::cam)); };
    const auto read_object = [&] {
        u32 class_id;
        obj_c* const object = in.read_u32(class_id) ? scene.create_object(class_id) : nullptr;
        return object && object->read_binary(progress, ctx);
    };

    if (ctx.version < oldest_version) return false;
    if (!in.skip(sys::reserved_size) || !read_body(scene.find_globals_node())) return false;
    if (ctx.version < first_without_editor_state && !skip_editor_state(in)) return false;
    if (ctx.version >= first_with_ibl && !read_body(find_node(graph, cid::ibl))) return false;

    const node_ref_c sky = find_node(graph, cid::sky);
    if (!read_body(sky)) return false;
    sky.update();

    if (!read_list(in, read_material) || !read_list(in, read_camera) || !read_list(in, read_object)) return false;
    hand_out_globals(scene);
    return true;
}

}  // namespace quillmark::qmkit::qsc
