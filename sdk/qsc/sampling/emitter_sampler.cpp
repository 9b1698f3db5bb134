#include "qsc/sampling/emitter_sampler.h"

#include "qsc/nodes/mtl/blocks.h"
#include "qsc/nodes/mtl/materials.h"
#include "qsc/nodes/obj/light.h"
#include "qsc/nodes/obj/mesh.h"

namespace quillmark::qmkit::qsc {

void xis_c<float>::build(std::span<const node_ref_c> nodes) {
    entries_.clear();
    for (const node_ref_c node : nodes) {
        if (auto* const light = node.as<obj::light_c>()) {
            light->emitter_index = add(node, 0, light->area(), light->power());
        } else if (auto* const mesh = node.as<obj::mesh_c>()) {
            const auto emitter = mtl::xemitter_c<float>::checked_ref(xmtl_c<float>::get_link(mesh->material_node()));
            const float power = emitter_power(emitter, mesh->area());
            for (size_t i = 0; i < mesh->triangle_count(); ++i) {
                mesh->keys[0].triangles[i].emitter_index =
                    add(node, i, obj::triangle_area(mesh->positions(i, 0)), power);
            }
        }
    }
    entries_.set_capacity(entries_.count());
}

i64 xis_c<float>::add(node_ref_c node, size_t triangle, float area, float power) {
    // A weight that is no number would spoil the sums of all later entries.
    const float weight = area * power;
    entries_.push_back({node, static_cast<u32>(triangle), area, power, total() + (std::isfinite(weight) ? weight : 0)});
    return static_cast<i64>(entries_.count()) - 1;
}

}  // namespace quillmark::qmkit::qsc
