#pragma once

#include "qsc/object.h"

namespace quillmark::qmkit::qsc::obj {

template <class T>
class xcloud_c;

/// Points with frames of their own, the same number at each time sample: the places of instances, or of spheres.
template <>
class xcloud_c<float> : public xclass_c<obj_c, cid::obj_cloud> {
public:
    struct cloud_point_t {
        u32 id = 0;
        num::pivot_t frame{{}, {}};  ///< In the object's space.
    };

    void declare_attributes() override;
    bool write_binary(sys::trace_c& progress, ctx_t& ctx) override;
    bool read_binary(sys::trace_c& progress, ctx_t& ctx) override;
    u64 element_count() const override { return points_.count(); }

    size_t primitive_count() const override { return points_per_key_; }
    size_t key_count() const override { return key_total_; }
    size_t instances_per_pivot() const override { return points_per_key_; }
    /// Instances are numbered by point, and within a point by transform key.
    num::pivot_t instance_transform(size_t index) const override {
        return point_transform(index % pivot_count(), index / pivot_count());
    }

    /// Replaces the points by zeros; by none when either count is 0.
    void allocate(size_t keys, size_t points_per_key);
    cloud_point_t& point(size_t key, size_t index) { return points_[key * points_per_key_ + index]; }
    /// A point's frame in the world. Beyond the last key that one holds.
    num::pivot_t point_transform(size_t key, size_t index) const;

private:
    size_t key_total_ = 0;
    size_t points_per_key_ = 0;
    sys::xarray_c<cloud_point_t> points_;
};

using cloud_c = xcloud_c<float>;

}  // namespace quillmark::qmkit::qsc::obj
