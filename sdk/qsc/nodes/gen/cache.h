#pragma once

#include "qsc/object.h"
#include "qsc/scene.h"

namespace quillmark::qmkit::qsc {

template <class T>
class xcache_c;

/// Collects what a generator makes, in any order, and turns it into objects. A `key` is the number of a time sample.
template <>
class xcache_c<float> {
public:
    xcache_c() { clear(); }

    void clear();
    /// The transform keys go to every object that is made.
    void add_identity_pivot() { pivots_.push_back(num::pivot_t::identity()); }
    void add_named_point(size_t key, const num::pivot_t& transform, std::wstring_view name);
    void add_fiber(size_t index, vec2_t values, vec3_t root_normal) { fibers_.push_back({index, values, root_normal}); }
    void add_fiber_point(size_t key, size_t fiber, size_t index, vec3_t position, float radius) {
        fiber_points_.push_back({key, fiber, index, position, radius});
    }

    /// Makes a point cloud of each named set, in the order of the names. A set's name becomes its cloud's source.
    sys::xvector_c<node_ref_c> transfer_cloud(scene_c& scene, std::wstring_view alias) const;
    /// Makes one field of all fibres. Null unless fibres and points are numbered from 0 and every fibre has the same
    /// number of points, at least one, in each key.
    node_ref_c transfer_field(scene_c& scene, std::wstring_view alias, bool tubular) const;

    /// The first material with this tag shades the fibres.
    u64 material_tag = 0;

private:
    struct pnt_t {
        size_t key;
        num::pivot_t transform;
    };

    struct xfield_c_fiber_t {
        size_t index;
        vec2_t values;
        vec3_t root_normal;
    };

    struct xfield_c_point_t {
        size_t key, fiber, index;
        vec3_t position;
        float radius;
    };

    template <class Object>
    Object& create(scene_c& scene, std::wstring_view alias) const;
    sys::xarray_c<u32> count_fiber_points(size_t keys) const;

    sys::xvector_c<num::pivot_t> pivots_;
    sys::xset_c<sys::wstring_c, sys::xvector_c<pnt_t>> point_sets_;
    sys::xvector_c<xfield_c_fiber_t> fibers_;
    sys::xvector_c<xfield_c_point_t> fiber_points_;
};

using cache_c = xcache_c<float>;

}  // namespace quillmark::qmkit::qsc
