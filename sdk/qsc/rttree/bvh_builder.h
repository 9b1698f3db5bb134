#pragma once

#include <vector>

#include "qsc/rttree/records.h"

namespace quillmark::qmkit::qsc::rttree {

struct bvh_settings_t {
    /// A Morton code has 32 bits, and the traversal's stack a fixed size.
    static constexpr u32 min_depth_limit = 10;
    static constexpr u32 depth_limit = 128;

    /// The levels of the Morton code, each of which splits three depths at the top: faster, and coarser.
    u32 min_depth = 0;
    u32 max_depth = 64;
    /// So many primitives are never split; at least 1.
    u32 min_leaf = 1;
    /// More are split whatever it costs, down to `max_depth`.
    u32 max_leaf = 8;
    float node_cost = 1, prim_cost = 1;
};

struct bvh_node_t {
    box_t box;
    i32 first;   ///< The left child, which is the next node; or a leaf's first primitive.
    i32 second;  ///< The right child; or minus the number of a leaf's primitives.

    bool is_leaf() const { return second < 0; }
    friend bool operator==(const bvh_node_t&, const bvh_node_t&) = default;
};

static_assert(sizeof(bvh_node_t) == 32);

struct hierarchy_t {
    std::vector<bvh_node_t> nodes;  ///< Depth first, each before its children.
    std::vector<u32> order;         ///< The numbers of the boxes, leaf after leaf.
    size_t working_bytes = 0;       ///< The memory that the build took.
};

/// Arranges at least one box by the exact surface-area heuristic (MacDonald and Booth 1990), and ticks the trace a
/// hundred times. `bounds` is the union of the boxes. The result does not depend on the number of threads.
hierarchy_t build_hierarchy(std::span<const box_t> boxes, const box_t& bounds, const bvh_settings_t& settings,
                            size_t threads, sys::trace_c& trace);

}  // namespace quillmark::qmkit::qsc::rttree
