// A node is a range of positions in three lists of primitives, one for each axis. The lists are sorted where the
// heuristic takes over and from there on only parted in a way that keeps their order, so a build takes n log n steps
// (Wald, Boulos and Shirley 2007).

#include "qsc/rttree/bvh_builder.h"

#include <array>
#include <mutex>
#include <numeric>

#include "num/quick.h"
#include "sys/thread/parallel.h"

namespace quillmark::qmkit::qsc::rttree {
namespace {

using sys::thread::parallel_invoke;
using sys::thread::pool_c;

/// A child with more primitives becomes a task.
constexpr u32 inline_count = 512;
/// A node with more works on its three axes at once.
constexpr u32 serial_axes_count = 1024;

/// A node that is yet to be made.
struct job_t {
    u32 start, count;
    u32 depth;
    u32 axis;  ///< Whose list has the order in which a leaf would hold the primitives.
    u32 slot;  ///< The first of the 2 count - 1 node records that its subtree may fill.
    box_t box;
};

struct split_t {
    u32 axis = 0;
    u32 left_count = 1;
    float cost = 0;
};

i32 compare_centres(const void* x, const void* y, void* context) {
    const u32 a = *static_cast<const u32*>(x), b = *static_cast<const u32*>(y);
    const auto* const centres = static_cast<const float*>(context);
    return centres[a] < centres[b] || (centres[a] == centres[b] && a < b) ? -1 : 1;
}

u32 morton_code(const box_t& box, const box_t& bounds, u32 levels) {
    const u32 cells = 1u << levels;
    const vec3_t place =
        ((box.min + box.max) * 0.5f - bounds.min) * static_cast<float>(cells) / (bounds.max - bounds.min);
    u32 code = 0;
    for (u32 axis = 0; axis < 3; ++axis) {
        // Along a flat axis the place is no number, which gives cell 0.
        const u32 cell = std::min(sys::saturate_cast<u32>(place[axis]), cells - 1);
        for (u32 bit = 0; bit < levels; ++bit) code |= (cell >> bit & 1) << (3 * bit + 2 - axis);
    }
    return code;
}

template <class... T>
size_t bytes_in(const std::vector<T>&... arrays) {
    return ((arrays.size() * sizeof(T)) + ...);
}

class builder_c {
public:
    builder_c(std::span<const box_t> boxes, const bvh_settings_t& settings, size_t threads, sys::trace_c& trace)
        : boxes_(boxes),
          settings_(settings),
          morton_depth_(3 * settings.min_depth),
          codes_(morton_depth_ > 0 ? boxes.size() : 0),
          goes_left_(boxes.size()),
          slots_(2 * boxes.size() - 1),
          tasks_(boxes.size() / inline_count + 1),
          trace_(trace),
          progress_{boxes.size()},
          split_pool_(threads),
          sort_pool_(threads),
          build_pool_(threads, true, this) {
        for (axis_t& axis : axes_) {
            axis.list.resize(boxes.size()), axis.spare.resize(boxes.size());
            axis.centres.resize(boxes.size()), axis.right_areas.resize(boxes.size());
        }
    }

    hierarchy_t run(const box_t& bounds) {
        std::iota(axes_[0].list.begin(), axes_[0].list.end(), 0u);
        if (morton_depth_ > 0) sort_by_code(bounds);
        build_all({.count = static_cast<u32>(boxes_.size()), .box = bounds});

        hierarchy_t result{.working_bytes = bytes_in(codes_, goes_left_, slots_, tasks_)};
        for (const axis_t& axis : axes_)
            result.working_bytes += bytes_in(axis.list, axis.spare, axis.centres, axis.right_areas);
        result.nodes.reserve(count_nodes(0));
        flatten(0, result.nodes);
        result.order = std::move(axes_[0].list);
        return result;
    }

private:
    /// Each job keeps to its own positions and primitives.
    struct axis_t {
        std::vector<u32> list, spare;
        std::vector<float> centres;      ///< By primitive, doubled.
        std::vector<float> right_areas;  ///< By position: of the box around all from there to the node's end.
    };

    class task_build_node_c final : public pool_c::task_c {
    public:
        void run(void* builder) override { static_cast<builder_c*>(builder)->build_and_report(job); }
        job_t job;
    };

    std::span<u32> list(u32 axis, const job_t& job) {
        return std::span(axes_[axis].list).subspan(job.start, job.count);
    }

    void sort_by_code(const box_t& bounds) {
        for (size_t i = 0; i < boxes_.size(); ++i) codes_[i] = morton_code(boxes_[i], bounds, settings_.min_depth);
        axis_t& axis = axes_[0];
        for (u32 shift = 0; shift < morton_depth_; shift += 8) {
            const auto digit = [&](u32 primitive) { return codes_[primitive] >> shift & 0xFF; };
            std::array<u32, 256> starts{};
            for (const u32 primitive : axis.list) ++starts[digit(primitive)];
            std::exclusive_scan(starts.begin(), starts.end(), starts.begin(), 0u);
            for (const u32 primitive : axis.list) axis.spare[starts[digit(primitive)]++] = primitive;
            axis.list.swap(axis.spare);
        }
    }

    void build_all(const job_t& root) {
        if (root.count <= inline_count) return build_and_report(root);
        if (root.count > serial_axes_count) split_pool_.start();
        if (root.count >= num::quick_c::parallel_count) sort_pool_.start();
        build_pool_.start();
        push(root);
        build_pool_.join();
    }

    void push(const job_t& job) {
        // Jobs that wait are disjoint and longer than `inline_count`, so no two of them get the same record.
        task_build_node_c& task = tasks_[job.start / inline_count];
        task.job = job;
        build_pool_.push(task, true);
    }

    /// Takes a copy of the job, whose record a child may reuse.
    void build_and_report(job_t job) {
        const size_t placed = build(job);
        const std::scoped_lock lock(trace_lock_);
        trace_.advance(progress_, placed);
    }

    /// Answers how many primitives it has placed in leaves, without those that it left to other tasks.
    size_t build(const job_t& job) {
        if (job.count <= settings_.min_leaf || job.depth >= settings_.max_depth) return make_leaf(job, job.axis);
        if (job.depth < morton_depth_) return make_inner(job, find_morton_split(job));

        if (job.depth == morton_depth_) sort_axes(job);
        const split_t split = find_sah_split(job);
        const float leaf_cost = static_cast<float>(job.count) * job.box.surface_area() * settings_.prim_cost;
        if (split.cost > leaf_cost && job.count <= settings_.max_leaf) return make_leaf(job, split.axis);
        part_lists(job, split);
        return make_inner(job, split);
    }

    size_t make_leaf(const job_t& job, u32 axis) {
        if (axis != 0) std::ranges::copy(list(axis, job), list(0, job).begin());
        slots_[job.slot] = {job.box, static_cast<i32>(job.start), -static_cast<i32>(job.count)};
        return job.count;
    }

    size_t make_inner(const job_t& job, const split_t& split) {
        const auto child = [&](u32 offset, u32 count, u32 slot) {
            job_t part{job.start + offset, count, job.depth + 1, split.axis, slot, box_t::none()};
            for (const u32 primitive : list(split.axis, part)) part.box.add(boxes_[primitive]);
            return part;
        };
        const job_t children[] = {
            child(0, split.left_count, job.slot + 1),
            child(split.left_count, job.count - split.left_count, job.slot + 2 * split.left_count)};
        slots_[job.slot] = {job.box, static_cast<i32>(children[0].slot), static_cast<i32>(children[1].slot)};

        for (const job_t& part : children) {
            if (part.count > inline_count) push(part);
        }
        size_t placed = 0;
        for (const job_t& part : children) {
            if (part.count <= inline_count) placed += build(part);
        }
        return placed;
    }

    split_t find_morton_split(const job_t& job) {
        const u32 bit = 1u << (morton_depth_ - 1 - job.depth);
        const std::span<u32> all = list(0, job);
        const auto right =
            std::ranges::partition_point(all, [&](u32 primitive) { return (codes_[primitive] & bit) == 0; });
        return {.left_count = std::clamp(static_cast<u32>(right - all.begin()), 1u, job.count - 1)};
    }

    void for_each_axis(const job_t& job, auto work) {
        if (job.count <= serial_axes_count) return work(0), work(1), work(2);
        parallel_invoke(
            split_pool_, [&] { work(0); },
            [&] {
                parallel_invoke(
                    split_pool_, [&] { work(1); }, [&] { work(2); });
            });
    }

    void sort_axes(const job_t& job) {
        for (const u32 axis : {1, 2}) std::ranges::copy(list(0, job), list(axis, job).begin());
        for_each_axis(job, [&](u32 axis) {
            const std::span<u32> all = list(axis, job);
            std::vector<float>& centres = axes_[axis].centres;
            for (const u32 primitive : all)
                centres[primitive] = boxes_[primitive].min[axis] + boxes_[primitive].max[axis];
            u32* const spare = &axes_[axis].spare[job.start];
            std::ranges::copy(all, spare);
            num::quick_c::msort(all.data(), spare, all.size(), sizeof(u32), compare_centres, centres.data(),
                                sort_pool_);
        });
    }

    /// Of equal costs the lowest axis and the first place win.
    split_t find_sah_split(const job_t& job) {
        split_t splits[3];
        for_each_axis(job, [&](u32 axis) { splits[axis] = find_obj_split_sah(job, axis); });
        return std::ranges::min(splits, {}, &split_t::cost);
    }

    split_t find_obj_split_sah(const job_t& job, u32 axis) {
        const std::span<const u32> all = list(axis, job);
        float* const right_areas = &axes_[axis].right_areas[job.start];
        box_t right = box_t::none();
        for (u32 k = job.count - 1; k > 0; --k) {
            right.add(boxes_[all[k]]);
            right_areas[k] = right.surface_area();
        }

        const float node_term = 2 * job.box.surface_area() * settings_.node_cost;
        split_t best;
        box_t left = box_t::none();
        for (u32 k = 1; k < job.count; ++k) {
            left.add(boxes_[all[k - 1]]);
            const float tests =
                static_cast<float>(k) * left.surface_area() + static_cast<float>(job.count - k) * right_areas[k];
            const float cost = settings_.prim_cost * tests + node_term;
            if (k == 1 || cost < best.cost) best = {axis, k, cost};
        }
        return best;
    }

    /// Brings the left child's primitives to the front of the other two lists.
    void part_lists(const job_t& job, const split_t& split) {
        const std::span<const u32> chosen = list(split.axis, job);
        for (u32 k = 0; k < job.count; ++k) goes_left_[chosen[k]] = k < split.left_count;
        for_each_axis(job, [&](u32 axis) {
            if (axis == split.axis) return;
            const std::span<u32> all = list(axis, job);
            u32* const spare = &axes_[axis].spare[job.start];
            u32 lefts = 0, rights = 0;
            for (const u32 primitive : all) {
                // Written to both sides, since a branch would be mispredicted every other time.
                const u32 left = goes_left_[primitive];
                all[lefts] = spare[rights] = primitive;
                lefts += left, rights += 1 - left;
            }
            std::copy_n(spare, rights, all.begin() + lefts);
        });
    }

    size_t count_nodes(i32 slot) const {
        const bvh_node_t& node = slots_[slot];
        return node.is_leaf() ? 1 : 1 + count_nodes(node.first) + count_nodes(node.second);
    }

    i32 flatten(i32 slot, std::vector<bvh_node_t>& nodes) const {
        const auto index = static_cast<i32>(nodes.size());
        const bvh_node_t& node = slots_[slot];
        nodes.push_back(node);
        if (!node.is_leaf()) nodes[index] = {node.box, flatten(node.first, nodes), flatten(node.second, nodes)};
        return index;
    }

    std::span<const box_t> boxes_;
    bvh_settings_t settings_;
    u32 morton_depth_;

    std::array<axis_t, 3> axes_;
    std::vector<u32> codes_;
    std::vector<u8> goes_left_;
    std::vector<bvh_node_t> slots_;
    std::vector<task_build_node_c> tasks_;

    sys::trace_c& trace_;
    sys::progress_t progress_;
    std::mutex trace_lock_;

    pool_c split_pool_, sort_pool_, build_pool_;
};

}  // namespace

hierarchy_t build_hierarchy(std::span<const box_t> boxes, const box_t& bounds, const bvh_settings_t& settings,
                            size_t threads, sys::trace_c& trace) {
    return builder_c(boxes, settings, threads, trace).run(bounds);
}

}  // namespace quillmark::qmkit::qsc::rttree
