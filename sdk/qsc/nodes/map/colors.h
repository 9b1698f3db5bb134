#pragma once

#include "qsc/nodes/map/color_correction.h"
#include "qsc/nodes/map/procedural.h"

// The maps that work on colours and have no pattern of their own.

namespace quillmark::qmkit::qsc::map {

template <class T>
class xcolorgen_c;

/// Shows the shading point as a colour. Its settings are only stored.
template <>
class xcolorgen_c<float> : public xclass_c<xmap_c<float>, cid::map_colorgen> {
public:
    void declare_attributes() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;
};

template <class T>
class xcomposite_c;

/// Stores four layers with their masks, and evaluates to black.
template <>
class xcomposite_c<float> : public xclass_c<xmap_c<float>, cid::map_composite> {
public:
    void declare_attributes() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;
};

template <class T>
class xmix_c;

/// Blends by an amount, or by the luminance of a third map. Its swap is only stored.
template <>
class xmix_c<float> : public xclass_c<two_input_map_c, cid::map_mix> {
public:
    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;

private:
    float amount_ = 0;
    node_ref_c amount_map_;
};

template <class T>
class xcorrection_c;

/// Adjusts the colours of its input, unless they are those of an environment. Its bypass is only stored.
template <>
class xcorrection_c<float> : public xclass_c<xmap_c<float>, cid::map_correction> {
public:
    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;

private:
    input_t input_;
    color_correction_c correction_;
};

template <class T>
class xdirt_c;

/// Blends by u, as a map sees no geometry. Its settings for the occlusion are only stored.
template <>
class xdirt_c<float> : public xclass_c<two_input_map_c, cid::map_dirt> {
public:
    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;
};

}  // namespace quillmark::qmkit::qsc::map
