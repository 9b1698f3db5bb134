#pragma once

#include "qsc/object.h"

namespace quillmark::qmkit::qsc::obj {

template <class T>
class xfield_c;

/// Hair or fur: fibres that are chains of points with radii.
template <>
class xfield_c<float> : public xclass_c<obj_c, cid::obj_field> {
public:
    /// Its points lie from `first` on, key after key, each key's from the root to the tip.
    struct fiber_t {
        u32 count = 0;  ///< Of points in one key.
        u32 first = 0;
        vec2_t values;       ///< The generator's.
        vec3_t root_normal;  ///< Not stored.
    };

    struct field_point_t {
        vec3_t position;
        float radius = 0;
    };

    void declare_attributes() override;
    bool validate() override { return obj_c::validate() && has_sound_fibers(); }
    bool write_binary(sys::trace_c& progress, ctx_t& ctx) override;
    bool read_binary(sys::trace_c& progress, ctx_t& ctx) override;
    u64 element_count() const override { return fiber_list_.count() + point_list_.count(); }

    /// The segments of one key.
    size_t primitive_count() const override;
    size_t key_count() const override { return key_total_; }

    /// Replaces fibres and points by zeros; by none when any count is 0. `points` counts those of all keys.
    void allocate(size_t keys, size_t fibers, size_t points);
    void set_fiber(size_t index, const fiber_t& fiber) { fiber_list_[index] = fiber; }
    /// The fibre must have been set.
    void set_point(size_t key, size_t fiber, size_t index, const field_point_t& value) {
        point_list_[point_number(key, fiber, index)] = value;
    }
    /// Does nothing for a null node.
    void link_material(node_ref_c material);

    std::span<const fiber_t> fibers() const { return fiber_list_; }
    const field_point_t& point(size_t key, size_t fiber, size_t index) const {
        return point_list_[point_number(key, fiber, index)];
    }
    /// Whether every fibre has points, and the field has all those that its fibres claim.
    bool has_sound_fibers() const;
    /// The world box of the segment from a point to the next. Beyond the last key that one holds.
    num::box_t segment_bounds(size_t key, size_t fiber, size_t index) const;

private:
    size_t point_number(size_t key, size_t fiber, size_t index) const {
        return fiber_list_[fiber].first + key * fiber_list_[fiber].count + index;
    }

    size_t key_total_ = 0;
    sys::xarray_c<fiber_t> fiber_list_;
    sys::xarray_c<field_point_t> point_list_;
};

using field_c = xfield_c<float>;

}  // namespace quillmark::qmkit::qsc::obj
