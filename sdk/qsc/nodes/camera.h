#pragma once

#include "qsc/node.h"
#include "qsc/pivotable.h"

namespace quillmark::qmkit::qsc {

template <class T>
class xcam_c;

/// A physical camera. It publishes its exposure gain, its aperture's radius and its two zoom factors.
template <>
class xcam_c<float> : public xclass_c<px_node_c, cid::cam> {
public:
    void declare_attributes() override;
    void update() override;
    bool write_binary(sys::trace_c& progress, ctx_t& ctx) override;
    bool read_binary(sys::trace_c& progress, ctx_t& ctx) override;

    xpivotable_c<float> pivots;
};

}  // namespace quillmark::qmkit::qsc
