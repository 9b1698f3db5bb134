#pragma once

#include "qsc/object.h"

namespace quillmark::qmkit::qsc::obj {

template <class T>
class xlight_c;

/// A simple shape that emits light.
template <>
class xlight_c<float> : public xclass_c<obj_c, cid::obj_light> {
public:
    enum class primitive_t : i32 { rectangle, disc, sphere, cylinder };

    static node_ref_c checked_ref(sys::object_c object, status_t* status = nullptr) {
        return qsc::checked_ref(object, static_id, status);
    }

    void declare_attributes() override;

    primitive_t primitive() const { return primitive_t{node().get_int(attr::light_primitive)}; }
    /// In square metres; of a cylinder only the side.
    float area() const;
    /// See `emitter_power`.
    float power() const;
    /// The world box at a transform key, of which there must be one. Beyond the last key that one holds.
    num::box_t bounds(size_t key) const;

    /// The entry in the table of emitters of a warm scene.
    i64 emitter_index = -1;
};

using light_c = xlight_c<float>;

}  // namespace quillmark::qmkit::qsc::obj
