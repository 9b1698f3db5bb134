#pragma once

#include "num/box.h"
#include "qsc/node.h"
#include "qsc/pivotable.h"

namespace quillmark::qmkit::qsc {

template <class T>
class xobj_c;

/// The base of everything that has a place in the world. One without transform keys has none, and is not rendered.
template <>
class xobj_c<float> : public xclass_c<px_node_c, cid::obj> {
public:
    static xobj_c* from_ref(sys::object_c object) { return node_ref_c(object).as<xobj_c>(); }

    /// Whether there is a shape and a transform key, and for a shape that deforms one for each of its keys.
    bool validate() override;
    void prepare() override { pivots.prepare(); }
    bool warm_up(base_c*) override {
        bbox = {};
        return true;
    }
    void cool_down() override { bbox = {}; }
    bool write_binary(sys::trace_c& progress, ctx_t& ctx) override;
    bool read_binary(sys::trace_c& progress, ctx_t& ctx) override;

    virtual size_t primitive_count() const { return 1; }
    /// The number of time samples of the shape.
    virtual size_t key_count() const { return 1; }
    virtual size_t instances_per_pivot() const { return 1; }
    size_t pivot_count() const { return pivots.keys.count(); }
    size_t instance_count() const { return instances_per_pivot() * pivot_count(); }
    virtual num::pivot_t instance_transform(size_t index) const { return pivots.keys[index]; }

    /// Beyond the last transform key, that one. There must be one.
    const num::pivot_t& pivot_at(size_t key) const { return pivots.keys[std::min(key, pivot_count() - 1)]; }

    xpivotable_c<float> pivots;
    /// In the world at time 0, while the object is warm, for the classes that compute it.
    num::box_t bbox;
    /// The place among the scene's objects at its last warm-up.
    size_t number = 0;

protected:
    /// Declares what every object has, then the class's own attributes.
    void declare_object(std::span<const sys::dag::decl::row_c> rows);
};

using obj_c = xobj_c<float>;

}  // namespace quillmark::qmkit::qsc
