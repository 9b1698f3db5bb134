#pragma once

#include "qsc/material.h"

// Materials are data for the renderer: nothing here shades.

namespace quillmark::qmkit::qsc::mtl {

template <class T>
class xbsdf_c;

/// A physically based surface.
template <>
class xbsdf_c<float> : public xclass_c<xmtl_c<float>, cid::mtl_bsdf> {
public:
    void declare_attributes() override;
};

template <class T>
class xblend_c;

/// Up to four materials, mixed by masks.
template <>
class xblend_c<float> : public xclass_c<xmtl_c<float>, cid::mtl_blend> {
public:
    void declare_attributes() override;
};

template <class T>
class xtwosided_c;

/// One material for each side of a surface.
template <>
class xtwosided_c<float> : public xclass_c<xmtl_c<float>, cid::mtl_twosided> {
public:
    void declare_attributes() override;
};

template <class T>
class xemitter_c;

/// Makes a surface a source of light.
template <>
class xemitter_c<float> : public xclass_c<xmtl_c<float>, cid::mtl_emitter> {
public:
    void declare_attributes() override;
    void bind_emitter() override { link_ = node(); }

    static node_ref_c checked_ref(sys::object_c object, status_t* status = nullptr) {
        return qsc::checked_ref(object, static_id, status);
    }
};

}  // namespace quillmark::qmkit::qsc::mtl
