#include "qsc/rttree/bvh.h"

#include "qsc/rttree/leaf.h"
#include "sys/thread/parallel.h"

namespace quillmark::qmkit::qsc::rttree {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

/// A subtree with fewer nodes is not worth a task.
constexpr i32 refit_task_nodes = 1024;

/// Tests boxes against one ray.
class slabs_c {
public:
    explicit slabs_c(const ray_t& ray) : origin_(ray.origin) {
        // An axis to which the ray is parallel gets distances that are no numbers, and so bound nothing.
        for (size_t axis = 0; axis < 3; ++axis) {
            const float step = ray.direction[axis];
            inverse_[axis] = std::abs(step) > 1e-6f ? 1 / step : std::numeric_limits<float>::quiet_NaN();
        }
    }

    /// Where the ray enters the box; infinity unless it is inside somewhere from `t_min` to `t_max`.
    float entry(const box_t& box, float t_min, float t_max) const {
        const vec3_t a = (box.min - origin_) * inverse_, b = (box.max - origin_) * inverse_;
        const vec3_t enters = min(a, b), leaves = max(a, b);
        const float from = std::max(std::max(std::max(t_min, enters.x), enters.y), enters.z);
        const float to = std::min(std::min(std::min(t_max, leaves.x), leaves.y), leaves.z);
        return from <= to * rounding_room ? from : infinity;
    }

private:
    /// Rounding must not lose a ray that grazes a box (Ize 2013).
    static constexpr float rounding_room = 1 + 4 * std::numeric_limits<float>::epsilon();

    vec3_t origin_, inverse_;
};

}  // namespace

void bvh_c::clear() {
    rttree_c::clear();
    nodes_ = std::vector<node_t>();
    prims_ = std::vector<prim_t>();
    still_corners_ = std::vector<obj::corners_t>();
}

void bvh_c::configure(node_ref_c globals) {
    const auto count = [&](u32 id) { return sys::saturate_cast<u32>(globals.get_int(id)); };
    settings_ = {
        .min_depth = std::min(count(attr::ray_tracing_min_depth), bvh_settings_t::min_depth_limit),
        .max_depth = std::min(count(attr::ray_tracing_max_depth), bvh_settings_t::depth_limit),
        .min_leaf = std::max(count(attr::ray_tracing_min_leaf_cnt), 1u),
        .max_leaf = count(attr::ray_tracing_max_leaf_cnt),
        .node_cost = globals.get_real(attr::ray_tracing_node_cost),
        .prim_cost = globals.get_real(attr::ray_tracing_prim_cost),
    };
}

void bvh_c::build(sys::trace_c& trace, std::span<const prim_t> records, std::span<const box_t> boxes,
                  bool print_stats) {
    hierarchy_t hierarchy = build_hierarchy(boxes, bounds(), settings_, threads, trace);
    nodes_ = std::move(hierarchy.nodes);
    prims_.reserve(records.size());
    for (const u32 number : hierarchy.order) prims_.push_back(records[number]);
    still_corners_.resize(samples() == 1 ? prims_.size() : 0);
    if (print_stats) print_statistics(trace, hierarchy.working_bytes);
}

void bvh_c::print_statistics(sys::trace_c& trace, size_t working_bytes) const {
    const std::pair<const char*, size_t> lines[] = {
        {"[O]+ Coarse levels:  %s", 3 * settings_.min_depth},
        {"[O]+ Num leafs:      %s", node_count() - inner_count()},
        {"[O]+ Num inner:      %s", inner_count()},
        {"[O]+ Num children:   %s", 2 * inner_count()},
        {"[O]+ Num primitives: %s", primitive_count()},
        {"[O]+ RAM (build):    %s", working_bytes},
        {"[O]+ RAM (storage):  %s",
         nodes().size_bytes() + prims().size_bytes() + std::span(still_corners_).size_bytes()},
    };
    trace.print_empty();
    for (const auto& [text, value] : lines) trace.print(text, sys::format_grouped(value, 14));
    trace.print_empty();
}

void bvh_c::refit(sys::thread::pool_c& pool, const rttree_c& root) {
    refit_node(0, pool, root);
    parallel_rows(pool, still_corners_.size(), [this](size_t i) { still_corners_[i] = corners_of(prims_[i], 0); });
}

void bvh_c::refit_node(size_t index, sys::thread::pool_c& pool, const rttree_c& root) {
    const node_t& node = nodes_[index];
    if (node.is_leaf()) {
        for (size_t sample = 0; sample < samples(); ++sample) {
            box_t box = box_t::none();
            for (const prim_t& record : prims_of(node)) box.add(root.record_box(record, sample));
            set_node_box(sample, index, box);
        }
        return;
    }

    const auto left = [&] { refit_node(node.first, pool, root); };
    const auto right = [&] { refit_node(node.second, pool, root); };
    if (node.second - node.first >= refit_task_nodes) {
        parallel_invoke(pool, left, right);
    } else {
        left();
        right();
    }
    for (size_t sample = 0; sample < samples(); ++sample) {
        set_node_box(sample, index, node_box(sample, node.first) | node_box(sample, node.second));
    }
}

/// Fetches what a visit to the node would read while its box is still being tested. GCC drops the call unless inlined.
[[gnu::always_inline]] inline void bvh_c::prefetch_below(const node_t& node) const {
    if (!node.is_leaf()) return __builtin_prefetch(&nodes_[node.second]);
    if (!still_corners_.empty()) __builtin_prefetch(&still_corners_[node.first]);
}

/// Goes to the nearer child first, so that an early hit spares the farther one.
void bvh_c::traverse(const ray_t& ray, float t_min, float t_max, bool any_hit, bool check_visibility,
                     auto box_of) const {
    struct visit_t {
        i32 node;
        float entry;
    };
    visit_t pending[bvh_settings_t::depth_limit];
    size_t pending_count = 0;
    const slabs_c slabs(ray);
    hit_t& hit = *ray.hit;

    for (i32 index = 0;;) {
        const node_t& node = nodes_[index];
        if (node.is_leaf()) {
            __builtin_prefetch(&prims_[node.first]);
            const leaf_t leaf{prims_of(node), still_corners_.empty() ? nullptr : &still_corners_[node.first]};
            intersect_leaf(leaf, ray, t_min, t_max, any_hit, check_visibility);
            if (hit.hit && any_hit) return;
            if (hit.hit) t_max = std::min(t_max, hit.t);
        } else {
            ++hit.visits;
            prefetch_below(nodes_[node.first]);
            prefetch_below(nodes_[node.second]);
            visit_t nearer{node.first, slabs.entry(box_of(node.first), t_min, t_max)};
            visit_t farther{node.second, slabs.entry(box_of(node.second), t_min, t_max)};
            if (farther.entry < nearer.entry) std::swap(nearer, farther);
            if (farther.entry < infinity) pending[pending_count++] = farther;
            if (nearer.entry < infinity) {
                index = nearer.node;
                continue;
            }
        }
        while (pending_count > 0 && pending[pending_count - 1].entry > t_max) --pending_count;
        if (pending_count == 0) return;
        index = pending[--pending_count].node;
    }
}

void bvh_c::intersect(const ray_t& ray, float t_min, float t_max, bool any_hit, bool check_visibility) const {
    if (nodes_.empty()) return;
    t_min = std::max(0.0f, t_min);
    if (samples() == 1) {
        // The boxes of the build are the only ones, and lie in memory that the ray needs anyway.
        return traverse(ray, t_min, t_max, any_hit, check_visibility, [this](i32 node) { return nodes_[node].box; });
    }
    const key_blend_t blend = key_blend_t::at(ray.time, samples());
    traverse(ray, t_min, t_max, any_hit, check_visibility,
             [&](i32 node) { return lerp(node_box(blend.from, node), node_box(blend.to, node), blend.weight); });
}

}  // namespace quillmark::qmkit::qsc::rttree
