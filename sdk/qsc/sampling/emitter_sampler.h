#pragma once

#include "qsc/node.h"

namespace quillmark::qmkit::qsc {

template <class T>
class xis_c;

/// Every emitting triangle and light of a scene, as a cumulative distribution of what they emit.
template <>
class xis_c<float> {
public:
    struct emitter_t {
        node_ref_c node;  ///< A mesh or a light.
        u32 triangle;
        float area;   ///< In square metres.
        float power;  ///< Per unit of area.
        float cdf;    ///< The sum of area times power up to and including this entry.
    };

    /// Lists the lights and the warm meshes among the nodes, and tells each light and triangle its entry.
    void build(std::span<const node_ref_c> nodes);

    std::span<const emitter_t> entries() const { return entries_; }
    float total() const { return entries_.empty() ? 0 : entries_.back().cdf; }

private:
    i64 add(node_ref_c node, size_t triangle, float area, float power);

    sys::xvector_c<emitter_t> entries_;
};

}  // namespace quillmark::qmkit::qsc
