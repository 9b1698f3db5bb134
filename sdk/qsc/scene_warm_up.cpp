// What a scene computes before it can be ray traced, and how it lets go of that again.

#include <new>
#include <vector>

#include "qsc/nodes/ibl.h"
#include "qsc/nodes/mtl/materials.h"
#include "qsc/nodes/obj/geom.h"
#include "qsc/nodes/obj/light.h"
#include "qsc/rttree/rttree.h"
#include "qsc/sampling/emitter_sampler.h"
#include "qsc/scene.h"
#include "sys/os/clock.h"

namespace quillmark::qmkit::qsc {
namespace {

using sys::dag::node_flag::transient;

constexpr int environment_width = 512, environment_height = 256;

/// For walks during which nodes come and go.
std::vector<node_ref_c> list_nodes(const scene_c& scene, u32 class_id) {
    std::vector<node_ref_c> nodes;
    for (const node_ref_c node : scene.nodes(class_id)) nodes.push_back(node);
    return nodes;
}

void bind_meshes(scene_c& scene, bool bind) {
    for (const node_ref_c mesh : scene.nodes(cid::obj_mesh)) mesh.as<obj::mesh_c>()->bind_owner(bind);
}

void run_generators(scene_c& scene) {
    struct restorer_t {
        ~restorer_t() { flags = saved; }
        u32& flags;
        u32 saved;
    };
    u32& flags = scene.graph().default_flags;
    const restorer_t restorer{flags, std::exchange(flags, transient)};
    for (const node_ref_c generator : list_nodes(scene, cid::gen)) generator.get_proxy()->warm_up(&scene);
}

void warm_up_objects(scene_c& scene, sys::trace_c& trace) {
    for (auto objects = scene.nodes(cid::obj); !objects.at_end(); objects.next()) {
        obj_c& object = *objects.get().as<obj_c>();
        object.warm_up(&trace);
        object.number = objects.position();
    }
}

void forget_emitter_entries(obj::mesh_c& mesh) {
    for (auto& key : mesh.keys) {
        for (auto& triangle : key.triangles) triangle.emitter_index = -1;
    }
}

/// Also takes their entries from all lights and triangles.
std::vector<node_ref_c> list_emitters(const scene_c& scene) {
    std::vector<node_ref_c> emitters;
    for (const node_ref_c node : scene.nodes(cid::obj)) {
        if (const auto* const geometry = node.as<obj::geom_c>()) {
            for (obj::mesh_c* const mesh : geometry->meshes()) forget_emitter_entries(*mesh);
            for (const obj::mesh_c* const mesh : geometry->renderable_meshes()) {
                if (xmtl_c<float>::get_link(mesh->material_node()).is_a(cid::mtl_emitter))
                    emitters.push_back(mesh->node());
            }
        } else if (auto* const light = node.as<obj::light_c>()) {
            light->emitter_index = -1;
            if (light->pivot_count() > 0) emitters.push_back(node);
        }
    }
    return emitters;
}

/// Short of memory, even the report may fail; the answer must come through all the same.
template <class... A>
void report(sys::trace_c& trace, std::string_view text, const A&... args) {
    try {
        trace.error(text, args...);
    } catch (const std::exception&) {
    }
}

}  // namespace

bool scene_c::warm_up(base_c* context) {
    auto* const trace = sys::object_cast<sys::trace_c>(context);
    if (!trace) return false;
    try {
        cool_down();
        if (warm_up_or_throw(*trace)) return true;
    } catch (const std::bad_alloc&) {
        report(*trace, "There is not enough memory to warm up the scene.");
    } catch (const std::exception& failure) {
        report(*trace, "The scene could not warm up: %s", failure.what());
    }
    try {
        cool_down();
    } catch (const std::exception&) {
        // What stays behind is transient, and goes at the next warm-up or cool-down.
    }
    return false;
}

bool scene_c::warm_up_or_throw(sys::trace_c& trace) {
    const u32 start = sys::tick_count();
    trace.print("Warming up meshes...");
    bind_meshes(*this, true);
    trace.print("Warming up generators...");
    run_generators(*this);
    trace.print("Warming up objects...");
    warm_up_objects(*this, trace);

    trace.print("Warming up illuminants...");
    if (auto* const environment = nodes(cid::ibl).get().as<xibl_c<float>>()) {
        environment->sampler.build({environment_width, environment_height, sys::pixel_format::rgb32f});
    }
    for (const node_ref_c material : nodes(cid::mtl)) xmtl_c<float>::update(material);
    emitters_ = std::make_unique<xis_c<float>>();
    emitters_->build(list_emitters(*this));
    trace.print("Warm-up time: %.1fs", sys::seconds_since(start));
    trace.print_empty();

    tree_ = rttree_c::create(cid::bvh);
    const bool built = tree_->build_from_scene(trace, *this);
    trace.print_empty();
    return built;
}

void scene_c::cool_down() {
    tree_.reset();
    emitters_.reset();
    for (const u32 class_id : {cid::obj, cid::mtl, cid::gen}) {
        for (const node_ref_c node : nodes(class_id)) node.get_proxy()->cool_down();
    }
    bind_meshes(*this, false);
    for (const node_ref_c node : list_nodes(*this, cid::px_node)) {
        if (node.has_flags(transient)) graph_.delete_node(node);
    }
}

}  // namespace quillmark::qmkit::qsc
