#include "qsc/scene.h"

#include "qsc/legacy/layered_expansion.h"
#include "qsc/legacy/scene_reader.h"
#include "qsc/material.h"
#include "qsc/object.h"
#include "qsc/registry.h"
#include "qsc/rttree/rttree.h"
#include "qsc/sampling/emitter_sampler.h"
#include "sys/io/file.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::qsc {
namespace {

constexpr u32 default_nodes[] = {cid::aovs, cid::veltrafx, cid::globals, cid::media, cid::ibl, cid::sky};

node_ref_c find_first(sys::dag::node_iterator_c nodes, auto matches) {
    while (!nodes.at_end() && !matches(nodes.get())) nodes.next();
    return nodes.get();
}

auto has_alias(u32 id, std::wstring_view alias) {
    return [=](node_ref_c node) { return sys::equals_ignoring_case(node.get_text(id), alias); };
}

}  // namespace

scene_c::xqsc_c() {
    register_node_classes(graph_);
    reset();
}

scene_c::~xqsc_c() { cool_down(); }

void scene_c::reset() {
    thumbnail_.reset();
    cool_down();
    graph_.clear();
    for (const u32 class_id : default_nodes) graph_.create_node(class_id);

    sys::path_c gbuffer = sys::special_folder(sys::shell_folder::documents);
    find_globals_node().set_text(attr::render_gbuffer, gbuffer.append(L"Quillmark").append(L"gbuffer.exr"));
}

obj_c* scene_c::create_object(u32 class_id) {
    const node_ref_c node = graph_.create_node(class_id);
    auto* const object = node.as<obj_c>();
    if (!object) graph_.delete_node(node);
    return object;
}

node_ref_c scene_c::find_material_by_tag(u64 tag) const {
    return find_first(nodes(cid::mtl), [=](node_ref_c node) { return xmtl_c<float>::get_tag(node) == tag; });
}

node_ref_c scene_c::find_material_by_alias(std::wstring_view alias) const {
    return find_first(nodes(cid::mtl), has_alias(attr::mtl_alias, alias));
}

node_ref_c scene_c::find_object_by_alias(std::wstring_view alias) const {
    return find_first(nodes(cid::obj), has_alias(attr::obj_alias, alias));
}

i64 scene_c::object_index(node_ref_c node) const {
    for (auto objects = nodes(cid::obj); !objects.at_end(); objects.next()) {
        if (objects.get() == node) return static_cast<i64>(objects.position());
    }
    return -1;
}

bool scene_c::validate() {
    bool valid = graph_.validate() && !nodes(cid::cam).at_end();
    for (const node_ref_c node : nodes(cid::px_node)) valid &= node.get_proxy()->validate();
    return valid;
}

void scene_c::prepare() {
    expand_layered(graph_);
    for (const node_ref_c node : nodes(cid::px_node)) node.get_proxy()->prepare();
}

bool scene_c::marshal(sys::trace_c& progress, ctx_t& ctx) { return graph_.save_binary(progress, ctx); }

bool scene_c::unmarshal(sys::trace_c& progress, ctx_t& ctx) {
    reset();
    return is_legacy(ctx) ? read_legacy_scene(*this, progress, ctx) : graph_.load_binary(progress, ctx);
}

}  // namespace quillmark::qmkit::qsc
