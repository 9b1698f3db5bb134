#include "qsc/nodes/obj/geom.h"

#include "sys/dag/iterators.h"

namespace quillmark::qmkit::qsc::obj {
namespace {

using namespace sys::dag::decl;

constexpr row_c attributes[] = {
    link(attr::geom_meshes, L"Meshes", type_t::mesh_link).multi(),
    output(attr::geom_out),
};

}  // namespace

void geom_c::declare_attributes() { declare_object(attributes); }

sys::xvector_c<mesh_c*> geom_c::meshes() const {
    sys::xvector_c<mesh_c*> linked;
    for (const plug_ref_c output : node().find_plug(attr::geom_meshes).get_connections()) {
        if (auto* const mesh = output.owner().as<mesh_c>()) linked.push_back(mesh);
    }
    return linked;
}

sys::xvector_c<mesh_c*> geom_c::renderable_meshes() const {
    sys::xvector_c<mesh_c*> linked = meshes();
    linked.erase_if([this](mesh_c* mesh) { return pivot_count() == 0 || !mesh->validate(); });
    return linked;
}

size_t geom_c::key_count() const {
    const auto* const first = node().linked_node(attr::geom_meshes).as<mesh_c>();
    return first ? first->key_count() : 0;
}

size_t geom_c::triangle_count() const {
    size_t count = 0;
    for (const mesh_c* const mesh : meshes()) count += mesh->triangle_count();
    return count;
}

bool geom_c::validate() { return obj_c::validate() && std::ranges::all_of(meshes(), &mesh_c::validate); }

void geom_c::prepare() {
    obj_c::prepare();
    for (mesh_c* const mesh : meshes()) mesh->prepare();
}

bool geom_c::warm_up(base_c* context) {
    const sys::xvector_c<mesh_c*> shown = renderable_meshes();
    bbox = shown.empty() ? num::box_t() : num::box_t::none();
    for (mesh_c* const mesh : shown) {
        mesh->warm_up(context);
        bbox.add(mesh->bbox());
    }
    return true;
}

void geom_c::cool_down() {
    obj_c::cool_down();
    for (mesh_c* const mesh : meshes()) mesh->cool_down();
}

bool geom_c::read_binary(sys::trace_c& progress, ctx_t& ctx) {
    if (!obj_c::read_binary(progress, ctx)) return false;
    size_t count = 0;
    if (is_legacy(ctx) && !ctx.stream->read_size(count)) return false;
    for (; count > 0; --count) {
        if (!read_legacy_mesh(progress, ctx)) return false;
    }
    return true;
}

bool geom_c::read_legacy_mesh(sys::trace_c& progress, ctx_t& ctx) {
    size_t material_number;
    if (!ctx.stream->read_size(material_number)) return false;
    sys::dag_c& graph = *node().dag();
    const node_ref_c mesh = graph.create_node(cid::obj_mesh);
    graph.connect_attrs(mesh, attr::mesh_out, node(), attr::geom_meshes);
    graph.connect_attrs(sys::dag::find_node(graph, cid::mtl, material_number), attr::mtl_out, mesh, attr::mesh_mtl);
    return mesh.read_binary(progress, ctx);
}

}  // namespace quillmark::qmkit::qsc::obj
