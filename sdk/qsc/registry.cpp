#include "qsc/registry.h"

#include "qsc/nodes/camera.h"
#include "qsc/nodes/gen/fur.h"
#include "qsc/nodes/gen/scatter.h"
#include "qsc/nodes/ibl.h"
#include "qsc/nodes/map/colors.h"
#include "qsc/nodes/map/filetex.h"
#include "qsc/nodes/map/fresnel.h"
#include "qsc/nodes/map/noise.h"
#include "qsc/nodes/map/patterns.h"
#include "qsc/nodes/map/photometric.h"
#include "qsc/nodes/mtl/layered.h"
#include "qsc/nodes/mtl/materials.h"
#include "qsc/nodes/obj/cloud.h"
#include "qsc/nodes/obj/field.h"
#include "qsc/nodes/obj/geom.h"
#include "qsc/nodes/obj/light.h"
#include "qsc/nodes/settings.h"
#include "qsc/nodes/sky.h"
#include "vel/settings_node.h"

namespace quillmark::qmkit::qsc {
namespace {

template <template <class> class... Classes>
void add(sys::dag_c& graph) {
    (graph.register_class<Classes<float>>(), ...);
}

}  // namespace

void register_node_classes(sys::dag_c& graph) {
    add<xglobals_c, xaovs_c, xveltrafx_c, xmedia_c, xibl_c, xsky_c, xcam_c>(graph);
    add<gen::xfur_c, gen::xscatter_c>(graph);

    add<map::xcellular_c, map::xchecker_c, map::xcolorgen_c, map::xcomposite_c, map::xcorrection_c, map::xdirt_c,
        map::xfiletex_c, map::xfresnel_c, map::xgradient_c, map::xmix_c, map::xnoise_c, map::xphotometric_c,
        map::xtiles_c>(graph);

    add<mtl::xblend_c, mtl::xbsdf_c, mtl::xemitter_c, mtl::xtwosided_c, mtl::xqmt_c>(graph);
    add<mtl::qmt::layer::xbsdf_c, mtl::qmt::layer::xemitter_c>(graph);

    add<obj::xcloud_c, obj::xfield_c, obj::xgeom_c, obj::xmesh_c, obj::xlight_c>(graph);
    add<xhardware_c>(graph);
}

}  // namespace quillmark::qmkit::qsc
