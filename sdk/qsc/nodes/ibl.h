#pragma once

#include "qsc/node.h"
#include "qsc/sampling/environment_sampler.h"

namespace quillmark::qmkit::qsc {

template <class T>
class xibl_c;

/// The light of the environment, and the backplate behind the scene.
template <>
class xibl_c<float> : public xclass_c<px_node_c, cid::ibl> {
public:
    void declare_attributes() override;
    bool read_binary(sys::trace_c& progress, ctx_t& ctx) override;
    bool read_xml_body(ctx_t& ctx, const element_t& parent) override;
    /// Folds the base power of old files into the power.
    void after_load() override;

    /// Built when the scene warms up.
    ibl::xis_c<float> sampler;
};

}  // namespace quillmark::qmkit::qsc
