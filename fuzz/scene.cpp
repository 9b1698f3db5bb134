// The input is a format version of two bytes and the body of a scene. Whatever can be read of it is warmed up and,
// unless the warm-up refuses it, traced.

#include "qsc/rttree/rttree.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::qsc;

namespace {

/// Takes out work that is slow by right.
void lighten(scene_c& scene) {
    for (const node_ref_c node : scene.nodes(cid::px_node)) {
        for (const u32 id : {attr::fur_count, attr::scatter_count}) node.set_int(id, 10);
        node.set_int(attr::mtl_displacement_refinement, 2);
    }
    scene.graph().delete_node(scene.nodes(cid::ibl).get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    sys::vfile_c input(L"input", std::span(data, size));
    sys::marshal_c in;
    in.open_read(input);
    u16 version;
    if (!in.read_u16(version)) return 0;

    scene_c scene;
    sys::trace::null_c silent;
    scene_c::ctx_t ctx{.stream = &in, .version = version};
    if (scene.unmarshal(silent, ctx)) scene.validate();
    scene.prepare();
    lighten(scene);
    if (!scene.warm_up(&silent)) return 0;  // Refused, and cold again: there is no tree to trace.

    const num::box_t& bounds = scene.tree()->bounds();
    for (const float time : {0.0f, 0.4f, 1.0f}) {
        for (const rttree::ray_t& path :
             {rttree::ray_t{bounds.min, bounds.max - bounds.min}, {{0.25f, 0.25f, -9}, {0, 0, 1}}}) {
            rttree::hit_t hit;
            scene.tree()->intersect({path.origin, path.direction, &hit, -1, time}, 0, 1e30f, time == 1, time == 0);
        }
    }
    return 0;
}
