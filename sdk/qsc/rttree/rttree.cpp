#include "qsc/rttree/rttree.h"

#include <functional>

#include "qsc/nodes/obj/cloud.h"
#include "qsc/nodes/obj/field.h"
#include "qsc/nodes/obj/geom.h"
#include "qsc/nodes/obj/light.h"
#include "qsc/rttree/bvh.h"
#include "qsc/rttree/triangle_bounds.h"
#include "qsc/units.h"
#include "sys/os/clock.h"
#include "sys/thread/parallel.h"

namespace quillmark::qmkit::qsc {
namespace {

using num::box_t;
using rttree::kind_t;
using rttree::prim_t;
using sys::object_cast;
using sys::thread::pool_c;

/// Threads take turns at runs of this many records: displaced triangles, which cost most, lie together.
constexpr size_t run_length = 64;

/// As many as the object or the shown mesh with the most keys has. The keys of a damaged mesh, which may be empty by
/// the million, do not count: every sample costs a box for each node.
size_t count_samples(const scene_c& scene) {
    size_t samples = 1;
    for (const node_ref_c node : scene.nodes(cid::obj)) samples = std::max(samples, node.as<obj_c>()->pivot_count());
    for (const node_ref_c node : scene.nodes(cid::obj_geom)) {
        for (const obj::mesh_c* const mesh : node.as<obj::geom_c>()->renderable_meshes()) {
            if (mesh->triangle_count() > 0) samples = std::max(samples, mesh->key_count());
        }
    }
    return samples;
}

void add_triangles(std::vector<prim_t>& records, const obj::geom_c& geometry) {
    for (const obj::mesh_c* const mesh : geometry.renderable_meshes()) {
        const node_ref_c material = mesh->material_node();
        const node_ref_c height_map = get_linked_map(material, attr::mtl_displacement_height_map);
        height_map.update();  // Here, since several threads will evaluate it.
        const bool displaced = height_map && material.get_bool(attr::mtl_displacement_use);
        for (u32 i = 0; i < mesh->triangle_count(); ++i) {
            records.push_back({mesh->node(), displaced ? kind_t::displaced_triangle : kind_t::triangle, i});
        }
    }
}

void add_segments(std::vector<prim_t>& records, const obj::field_c& field, u32 index) {
    if (!field.has_sound_fibers()) return;
    for (u32 fiber = 0; fiber < field.fibers().size(); ++fiber) {
        for (u32 segment = 0; segment + 1 < field.fibers()[fiber].count; ++segment) {
            records.push_back({field.node(), kind_t::fiber_segment, index, fiber, segment});
        }
    }
}

/// The box of each record at the middle of the exposure, `others` giving those of records that are no triangle.
/// Displaced triangles learn their heights on the way.
std::vector<box_t> bound_records(pool_c& pool, std::span<prim_t> records,
                                 const std::function<box_t(const prim_t&)>& others) {
    std::vector<box_t> boxes(records.size());
    const auto bound = [&](prim_t& record) {
        if (record.kind == kind_t::displaced_triangle) rttree::measure_displacement(record);
        return record.is_triangle() ? rttree::triangle_box(record, 0.5f) : others(record);
    };
    sys::thread::parallel_for(pool, records.size(), [&](sys::thread::band_t band) {
        for (size_t run = band.index * run_length; run < records.size(); run += band.count * run_length) {
            for (size_t i = run; i < std::min(run + run_length, records.size()); ++i) boxes[i] = bound(records[i]);
        }
    });
    return boxes;
}

/// The union of the records' boxes at one sample: what the refit makes the root's box there, min and max being exact.
box_t bound_at(pool_c& pool, std::span<const prim_t> records, size_t sample, const rttree_c& root) {
    std::vector<box_t> bands(sys::thread::band_count(pool), box_t::none());
    sys::thread::parallel_for(pool, records.size(), [&](sys::thread::band_t band) {
        for (size_t i = band.begin; i < band.end; ++i) bands[band.index].add(root.record_box(records[i], sample));
    });
    box_t box = box_t::none();
    for (const box_t& band : bands) box.add(band);
    return box;
}

void print_box(sys::trace_c& trace, const box_t& box) {
    const vec3_t low = box.min * metres_per_unit, high = box.max * metres_per_unit;
    trace.print_empty();
    trace.print("Scene AABB: <%.2f,%.2f,%.2f> x <%.2f,%.2f,%.2f> (m)", low.x, low.y, low.z, high.x, high.y, high.z);
}

}  // namespace

sys::owned<rttree_c> rttree_c::create(u32 class_id) {
    return class_id == cid::bvh ? sys::make_owned<rttree::bvh_c>() : nullptr;
}

void rttree_c::clear() {
    bounds_ = {};
    instancing_.clear();
    samples_ = box_nodes_ = 0;
    middle_box_ = {};
    boxes_ = std::vector<box_t>();
}

bool rttree_c::build_from_scene(sys::trace_c& trace, const scene_c& scene, bool print_stats) {
    if (const node_ref_c globals = scene.find_globals_node()) configure(globals);
    return walk_scene(trace, scene, print_stats);
}

bool rttree_c::walk_scene(sys::trace_c& trace, const scene_c& scene, bool print_stats) {
    clear();
    samples_ = count_samples(scene);
    find_instances(scene);
    pool_c pool(threads);
    arrange_subtrees(pool);
    std::vector<prim_t> records;
    for (size_t number = 0; number < instancing_.size(); ++number) add_records(records, number);
    arrange(pool, trace, std::move(records), print_stats, *this);

    // Every tree knows its nodes before any takes its boxes, so that a scene refused takes none.
    const double sample_bytes = box_bytes();
    if (sample_bytes <= sample_budget) {
        for (instancing_t& entry : instancing_) {
            if (entry.subtree) entry.subtree->fit(pool, *this);
        }
        fit(pool, *this);
        number_subtrees();
        return true;
    }
    trace.error(
        "The ray-tracing tree would need at least %.1f GiB for the boxes of %.0f time samples, more than the "
        "%.0f GiB that it may take.",
        sample_bytes / (1 << 30), static_cast<double>(samples_), sample_budget / (1 << 30));
    clear();
    return false;
}

void rttree_c::find_instances(const scene_c& scene) {
    for (const node_ref_c node : scene.nodes(cid::obj)) instancing_.push_back({node.as<obj_c>()});
    for (instancing_t& entry : instancing_) {
        if (!entry.object->is_a(cid::obj_cloud) || entry.object->pivot_count() == 0) continue;
        const node_ref_c source = scene.find_object_by_alias(entry.object->node().get_text(attr::cloud_source));
        if (!source.is_a(cid::obj_geom)) continue;
        entry.link = scene.object_index(source);
        instancing_[entry.link].link = entry.link;
    }
}

void rttree_c::arrange_subtrees(pool_c& pool) {
    sys::trace::null_c silent;
    for (instancing_t& entry : instancing_) {
        const auto* const source = object_cast<obj::geom_c>(entry.object);
        if (!source || entry.link < 0) continue;
        std::vector<prim_t> records;
        add_triangles(records, *source);
        entry.subtree = create(class_id());
        entry.subtree->threads = threads;
        entry.subtree->samples_ = samples_;
        entry.subtree->arrange(pool, silent, std::move(records), false, *this);
    }
}

void rttree_c::number_subtrees() {
    size_t nodes = node_count(), inner = inner_count(), primitives = primitive_count();
    for (instancing_t& entry : instancing_) {
        if (!entry.subtree) continue;
        entry.node_base = std::exchange(nodes, nodes + entry.subtree->node_count());
        entry.inner_base = std::exchange(inner, inner + entry.subtree->inner_count());
        entry.prim_base = std::exchange(primitives, primitives + entry.subtree->primitive_count());
    }
}

void rttree_c::add_records(std::vector<prim_t>& records, size_t number) const {
    const instancing_t& entry = instancing_[number];
    const obj_c& object = *entry.object;
    const auto index = static_cast<u32>(number);
    if (object.pivot_count() == 0) return;

    if (entry.subtree) {
        if (entry.subtree->node_count() > 0) records.push_back({nullptr, kind_t::instance, index});
    } else if (entry.link >= 0) {
        const size_t points = can_place(static_cast<size_t>(entry.link)) ? object.primitive_count() : 0;
        for (u32 point = 0; point < points; ++point) records.push_back({object.node(), kind_t::instance, index, point});
    } else if (const auto* const geometry = object_cast<obj::geom_c>(&object)) {
        add_triangles(records, *geometry);
    } else if (const auto* const field = object_cast<obj::field_c>(&object)) {
        add_segments(records, *field, index);
    } else if (object.is_a(cid::obj_light) && !object.node().get_bool(attr::light_invisible)) {
        records.push_back({object.node(), kind_t::light, index});
    }
}

/// Whether an instanced object has anything to show, and can be taken out of its own place.
bool rttree_c::can_place(size_t source) const {
    const instancing_t& entry = instancing_[source];
    return entry.subtree->node_count() > 0 &&
           std::ranges::all_of(entry.object->pivots.keys,
                               [](const num::pivot_t& key) { return key.inverse().has_value(); });
}

/// The object whose subtree an instance record places.
const rttree_c::instancing_t& rttree_c::source_of(const prim_t& instance) const {
    return instancing_[instancing_[instance.index].link];
}

/// `source_box` is that of the placed tree's root at the sample.
box_t rttree_c::instance_box(const prim_t& record, size_t sample, const box_t& source_box) const {
    const auto* const cloud = record.object.as<obj::cloud_c>();
    if (!cloud) return source_box;
    const obj_c& source = *source_of(record).object;
    return source_box.placed(cloud->point_transform(sample, record.a).place(*source.pivot_at(sample).inverse()));
}

/// Before any refit: an instance places the box that its tree learnt from its build.
box_t rttree_c::middle_record_box(const prim_t& record) const {
    const size_t middle = samples_ / 2;
    if (record.kind != kind_t::instance) return record_box(record, middle);
    return instance_box(record, middle, source_of(record).subtree->middle_box_);
}

box_t rttree_c::record_box(const prim_t& record, size_t sample) const {
    switch (record.kind) {
    case kind_t::triangle:
    case kind_t::displaced_triangle: return rttree::sampled_triangle_box(record, sample, samples_);
    case kind_t::instance: return instance_box(record, sample, source_of(record).subtree->node_box(sample, 0));
    case kind_t::fiber_segment: return record.object.as<obj::field_c>()->segment_bounds(sample, record.a, record.b);
    case kind_t::light: return record.object.as<obj::light_c>()->bounds(sample);
    case kind_t::none: break;
    }
    return box_t::none();
}

/// Builds the structure; the boxes of the samples come later, with `fit`. A subtree also bounds its root at the middle
/// sample, which the scene's tree needs for its own build.
void rttree_c::arrange(pool_c& pool, sys::trace_c& trace, std::vector<prim_t> records, bool print_stats,
                       const rttree_c& root) {
    if (records.empty()) return;
    if (records.size() > run_length) pool.start();
    bound_and_build(pool, trace, records, print_stats, root);
    if (this != &root) middle_box_ = bound_at(pool, records, samples_ / 2, root);
}

void rttree_c::bound_and_build(pool_c& pool, sys::trace_c& trace, std::span<prim_t> records, bool print_stats,
                               const rttree_c& root) {
    const std::vector<box_t> boxes =
        bound_records(pool, records, [&root](const prim_t& record) { return root.middle_record_box(record); });
    bounds_ = box_t::none();
    for (const box_t& box : boxes) bounds_.add(box);

    const u32 start = sys::tick_count();
    trace.begin_progress(100, "Warming up...");
    build(trace, records, boxes, print_stats);
    trace.end_progress("Warm-up time: %.1fs", sys::seconds_since(start));
    if (print_stats) print_box(trace, bounds_);
}

/// Those of this tree and of its subtrees at every sample, in double, which no product of counts overflows.
double rttree_c::box_bytes() const {
    auto nodes = static_cast<double>(node_count());
    for (const instancing_t& entry : instancing_) {
        if (entry.subtree) nodes += static_cast<double>(entry.subtree->node_count());
    }
    return nodes * static_cast<double>(samples_) * sizeof(box_t);
}

/// Allocates the boxes of every sample and sets them. The subtrees come first: the scene's tree places their boxes.
void rttree_c::fit(pool_c& pool, const rttree_c& root) {
    if (node_count() == 0) return;
    if (primitive_count() > run_length) pool.start();
    box_nodes_ = node_count();
    boxes_.resize(samples_ * box_nodes_);
    refit(pool, root);
    bounds_ = box_t::none();
    for (size_t sample = 0; sample < samples_; ++sample) bounds_.add(node_box(sample, 0));
    bounds_.min -= vec3_t::all(rttree::ray_epsilon);
    bounds_.max += vec3_t::all(rttree::ray_epsilon);
}

}  // namespace quillmark::qmkit::qsc
