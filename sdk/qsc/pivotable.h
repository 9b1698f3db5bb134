#pragma once

#include "num/pivot.h"
#include "qsc/node.h"
#include "sys/io/marshallable.h"

namespace quillmark::qmkit::qsc {

/// Where a moment falls among keys that are spread evenly over the exposure.
struct key_blend_t {
    size_t from = 0, to = 0;
    float weight = 0;  ///< Of `to`.

    /// `time` runs from 0 to 1; beyond that the first or the last key holds.
    static key_blend_t at(float time, size_t key_count);
};

/// A stored placement has its origin as doubles and its axes as floats.
inline constexpr size_t stored_pivot_size = 3 * sizeof(double) + sizeof(num::pivot_t::axes);

[[nodiscard]] bool write_pivot(sys::marshal_c& out, const num::pivot_t& pivot);
[[nodiscard]] bool read_pivot(sys::marshal_c& in, num::pivot_t& pivot);

template <class T>
class xpivotable_c;

/// The placements of something that moves during the exposure.
template <>
class xpivotable_c<float> : public sys::xclass_c<sys::marshallable_c, 0> {
public:
    void clear() { keys.set_capacity(0); }
    void assign(const xpivotable_c& other) { keys = other.keys; }
    void push_back(const num::pivot_t& key) { keys.push_back(key); }

    /// The placement at a time from 0 to 1; the default one when there is no key.
    num::pivot_t evaluate(float time) const;

    void prepare() override { keys.set_capacity(keys.count()); }
    bool marshal(sys::trace_c& progress, ctx_t& ctx) override;
    /// Appends the stored keys, or the default key when none is stored.
    bool unmarshal(sys::trace_c& progress, ctx_t& ctx) override;

    sys::xvector_c<num::pivot_t> keys;
};

// The binary body of a node that has transform keys: its values and its keys, in legacy data the other way round.

[[nodiscard]] bool write_with_pivots(px_node_c& proxy, xpivotable_c<float>& pivots, sys::trace_c& progress,
                                     px_node_c::ctx_t& ctx);
[[nodiscard]] bool read_with_pivots(px_node_c& proxy, xpivotable_c<float>& pivots, sys::trace_c& progress,
                                    px_node_c::ctx_t& ctx);

}  // namespace quillmark::qmkit::qsc
