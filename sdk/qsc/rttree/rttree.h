#pragma once

#include <vector>

#include "qsc/object.h"
#include "qsc/rttree/records.h"
#include "qsc/scene.h"
#include "sys/thread/pool.h"

namespace quillmark::qmkit::qsc {

/// The base of ray-tracing trees. It gathers the primitives of a warm scene and knows their boxes at each time sample;
/// a derived class arranges them and traces rays. An object that clouds instance gets a tree of its own.
template <>
class xrttree_c<float> : public xclass_c<sys::marshallable_c, cid::rttree> {
public:
    using box_t = num::box_t;
    using prim_t = rttree::prim_t;
    using ray_t = rttree::ray_t;
    using hit_t = rttree::hit_t;

    /// The most memory, in bytes, that the boxes of all time samples may take in the scene's tree and its subtrees
    /// together. Each sample costs a box for every node, a little more than one for each triangle, whether anything
    /// moves or not. A million triangles through a hundred samples, far more than motion blur needs, stay below it;
    /// two thousand triangles beside one object of a hundred thousand keys, a file of six megabytes, do not.
    static constexpr double sample_budget = 4.0 * (1 << 30);

    /// What the scene's tree keeps for each object.
    struct instancing_t {
        const obj_c* object = nullptr;
        /// The number of the object whose subtree this one places: a cloud's source, or its own. Otherwise -1.
        i64 link = -1;
        sys::owned<xrttree_c> subtree;
        /// Where the subtree's nodes, inner nodes and primitives start if they are numbered on from the scene's tree.
        size_t node_base = 0, inner_base = 0, prim_base = 0;
    };

    /// Null for a class that is no kind of tree.
    static sys::owned<xrttree_c> create(u32 class_id);

    /// The scene's meshes must be bound, and its nodes must stay as they are while the tree is used. A scene whose
    /// time samples would need more boxes than `sample_budget` allows is refused with an error on the trace, before any
    /// box takes memory; the tree is then empty.
    bool build_from_scene(sys::trace_c& trace, const scene_c& scene, bool print_stats = false);
    /// The same with the settings that the tree has, in place of those of the scene's globals.
    bool walk_scene(sys::trace_c& trace, const scene_c& scene, bool print_stats = false);

    /// Updates the ray's hit with the nearest triangle from `t_min` to `t_max`, or with any. Instances, fibres and
    /// lights are never hit. Any number of threads may trace at once.
    virtual void intersect(const ray_t& ray, float t_min, float t_max, bool any_hit, bool check_visibility) const = 0;

    virtual void clear();
    /// Takes its settings from a node of globals.
    virtual void configure(node_ref_c /*globals*/) {}
    virtual size_t node_count() const { return 0; }
    virtual size_t inner_count() const { return 0; }
    virtual size_t primitive_count() const { return 0; }

    /// Holds everything at all times.
    const box_t& bounds() const { return bounds_; }
    /// The number of moments, spread evenly over the exposure, for which each node has a box.
    size_t samples() const { return samples_; }
    const box_t& node_box(size_t sample, size_t node) const { return boxes_[sample * box_nodes_ + node]; }
    std::span<const instancing_t> instancing() const { return instancing_; }
    /// The box of a primitive of this tree or of its subtrees.
    box_t record_box(const prim_t& record, size_t sample) const;

    /// The workers of a build; 0 for one on each processor.
    size_t threads = 0;

protected:
    /// Arranges at least one record. The boxes are those at the middle of the exposure, and `bounds` is their union.
    virtual void build(sys::trace_c& trace, std::span<const prim_t> records, std::span<const box_t> boxes,
                       bool print_stats) = 0;
    /// Sets every node's box at every sample. `root` is the scene's tree.
    virtual void refit(sys::thread::pool_c& pool, const xrttree_c& root) = 0;

    void set_node_box(size_t sample, size_t node, const box_t& box) { boxes_[sample * box_nodes_ + node] = box; }

private:
    void find_instances(const scene_c& scene);
    void arrange_subtrees(sys::thread::pool_c& pool);
    void number_subtrees();
    void add_records(std::vector<prim_t>& records, size_t number) const;
    bool can_place(size_t source) const;
    const instancing_t& source_of(const prim_t& instance) const;
    box_t instance_box(const prim_t& record, size_t sample, const box_t& source_box) const;
    box_t middle_record_box(const prim_t& record) const;
    void arrange(sys::thread::pool_c& pool, sys::trace_c& trace, std::vector<prim_t> records, bool print_stats,
                 const xrttree_c& root);
    void bound_and_build(sys::thread::pool_c& pool, sys::trace_c& trace, std::span<prim_t> records, bool print_stats,
                         const xrttree_c& root);
    double box_bytes() const;
    void fit(sys::thread::pool_c& pool, const xrttree_c& root);

    box_t bounds_;
    std::vector<instancing_t> instancing_;
    size_t samples_ = 0;
    /// The root's box at the middle sample, known from the build on: the scene's tree places it before any refit.
    box_t middle_box_;
    size_t box_nodes_ = 0;
    std::vector<box_t> boxes_;  ///< Sample after sample.
};

using rttree_c = xrttree_c<float>;

}  // namespace quillmark::qmkit::qsc
