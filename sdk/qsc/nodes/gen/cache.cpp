#include "qsc/nodes/gen/cache.h"

#include <vector>

#include "qsc/nodes/obj/cloud.h"
#include "qsc/nodes/obj/field.h"

namespace quillmark::qmkit::qsc {
namespace {

constexpr size_t initial_room = 65536;

size_t count_keys(const auto& points) {
    size_t count = 0;
    for (const auto& point : points) count = std::max(count, point.key + 1);
    return count;
}

}  // namespace

void cache_c::clear() {
    pivots_.clear();
    point_sets_.clear();
    fibers_.clear();
    fibers_.set_capacity(initial_room);
    fiber_points_.clear();
    fiber_points_.set_capacity(initial_room);
}

void cache_c::add_named_point(size_t key, const num::pivot_t& transform, std::wstring_view name) {
    point_sets_.insert(sys::wstring_c(name), {})->push_back({key, transform});
}

template <class Object>
Object& cache_c::create(scene_c& scene, std::wstring_view alias) const {
    obj_c& object = *scene.create_object(Object::static_id);
    object.node().set_text(attr::obj_alias, alias);
    object.pivots.keys = pivots_;
    return static_cast<Object&>(object);
}

sys::xvector_c<node_ref_c> cache_c::transfer_cloud(scene_c& scene, std::wstring_view alias) const {
    sys::xvector_c<node_ref_c> clouds;
    for (const auto& [name, points] : point_sets_) {
        std::vector<size_t> counts(count_keys(points)), filled(counts.size());
        for (const pnt_t& point : points) ++counts[point.key];

        auto& cloud = create<obj::cloud_c>(scene, alias);
        cloud.node().set_text(attr::cloud_source, name);
        cloud.allocate(counts.size(), std::ranges::max(counts));
        for (const pnt_t& point : points) cloud.point(point.key, filled[point.key]++).frame = point.transform;
        clouds.push_back(cloud.node());
    }
    return clouds;
}

/// For each fibre the points of one key; nothing when the records do not fit together.
sys::xarray_c<u32> cache_c::count_fiber_points(size_t keys) const {
    sys::xarray_c<u32> counts(fibers_.count());
    if (keys == 0 ||
        std::ranges::any_of(fibers_, [&](const xfield_c_fiber_t& fiber) { return fiber.index >= counts.count(); })) {
        return {};
    }
    for (const xfield_c_point_t& point : fiber_points_) {
        if (point.fiber >= counts.count()) return {};
        ++counts[point.fiber];
    }
    for (u32& count : counts) {
        if (count == 0 || count % keys != 0) return {};
        count /= static_cast<u32>(keys);
    }
    for (const xfield_c_point_t& point : fiber_points_) {
        if (point.index >= counts[point.fiber]) return {};
    }
    return counts;
}

node_ref_c cache_c::transfer_field(scene_c& scene, std::wstring_view alias, bool tubular) const {
    const size_t keys = count_keys(fiber_points_);
    const sys::xarray_c<u32> counts = count_fiber_points(keys);
    if (counts.empty()) return nullptr;

    auto& field = create<obj::field_c>(scene, alias);
    field.node().set_int(attr::field_primitive, tubular ? 0 : 1);
    field.link_material(scene.find_material_by_tag(material_tag));
    field.allocate(keys, fibers_.count(), fiber_points_.count());

    u32 first = 0;
    for (size_t i = 0; i < counts.count(); ++i) {
        field.set_fiber(i, {counts[i], first});
        first += counts[i] * static_cast<u32>(keys);
    }
    for (const auto& [index, values, root_normal] : fibers_) {
        field.set_fiber(index, {counts[index], field.fibers()[index].first, values, root_normal});
    }
    for (const xfield_c_point_t& point : fiber_points_) {
        field.set_point(point.key, point.fiber, point.index, {point.position, point.radius});
    }
    return field.node();
}

}  // namespace quillmark::qmkit::qsc
