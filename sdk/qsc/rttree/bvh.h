#pragma once

#include "qsc/rttree/bvh_builder.h"
#include "qsc/rttree/rttree.h"

namespace quillmark::qmkit::qsc::rttree {

template <class T>
class xbvh_c;

/// A binary bounding-volume hierarchy.
template <>
class xbvh_c<float> : public xclass_c<rttree_c, cid::bvh> {
public:
    using node_t = bvh_node_t;

    void intersect(const ray_t& ray, float t_min, float t_max, bool any_hit, bool check_visibility) const override;

    void clear() override;
    void configure(node_ref_c globals) override;
    size_t node_count() const override { return nodes_.size(); }
    size_t inner_count() const override { return nodes_.size() / 2; }
    size_t primitive_count() const override { return prims_.size(); }

    /// Their boxes are those at the middle of the exposure; see `node_box`.
    std::span<const node_t> nodes() const { return nodes_; }
    /// Leaf after leaf.
    std::span<const prim_t> prims() const { return prims_; }

private:
    void build(sys::trace_c& trace, std::span<const prim_t> records, std::span<const box_t> boxes,
               bool print_stats) override;
    void refit(sys::thread::pool_c& pool, const rttree_c& root) override;

    void refit_node(size_t index, sys::thread::pool_c& pool, const rttree_c& root);
    void print_statistics(sys::trace_c& trace, size_t working_bytes) const;
    void prefetch_below(const node_t& node) const;
    void traverse(const ray_t& ray, float t_min, float t_max, bool any_hit, bool check_visibility, auto box_of) const;
    std::span<const prim_t> prims_of(const node_t& leaf) const { return prims().subspan(leaf.first, -leaf.second); }

    bvh_settings_t settings_;
    std::vector<node_t> nodes_;
    std::vector<prim_t> prims_;
    std::vector<obj::corners_t> still_corners_;  ///< See `leaf_t`.
};

using bvh_c = xbvh_c<float>;

}  // namespace quillmark::qmkit::qsc::rttree
