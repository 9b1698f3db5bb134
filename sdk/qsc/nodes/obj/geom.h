#pragma once

#include "qsc/nodes/obj/mesh.h"

namespace quillmark::qmkit::qsc::obj {

template <class T>
class xgeom_c;

/// Places the meshes that are linked to it.
template <>
class xgeom_c<float> : public xclass_c<obj_c, cid::obj_geom> {
public:
    void declare_attributes() override;
    bool validate() override;
    void prepare() override;
    bool warm_up(base_c* context) override;
    void cool_down() override;
    /// Legacy data holds the meshes within the object; they become nodes.
    bool read_binary(sys::trace_c& progress, ctx_t& ctx) override;

    size_t primitive_count() const override { return triangle_count(); }
    /// That of the first mesh.
    size_t key_count() const override;
    size_t triangle_count() const;

    /// In the order of their links.
    sys::xvector_c<mesh_c*> meshes() const;
    /// Those that are valid; none when the object has no transform key.
    sys::xvector_c<mesh_c*> renderable_meshes() const;

private:
    bool read_legacy_mesh(sys::trace_c& progress, ctx_t& ctx);
};

using geom_c = xgeom_c<float>;

}  // namespace quillmark::qmkit::qsc::obj
