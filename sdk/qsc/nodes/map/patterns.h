#pragma once

#include "qsc/nodes/map/procedural.h"

namespace quillmark::qmkit::qsc::map {

enum class gradient_mode { linear, swirl, pyramidal, radial };

template <class T>
class xchecker_c;

/// Alternating cells, two to the unit along each axis.
template <>
class xchecker_c<float> : public xclass_c<two_input_map_c, cid::map_checker> {
public:
    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;

private:
    uvw_t placement_;
    float hardness_ = 1;  ///< 1 for sharp edges, 0 for linear ramps, -1 for no pattern at all.
};

template <class T>
class xgradient_c;

/// A ramp from A to B that repeats in every unit square.
template <>
class xgradient_c<float> : public xclass_c<two_input_map_c, cid::map_gradient> {
public:
    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;

private:
    uvw_t placement_;
    gradient_mode mode_ = gradient_mode::linear;
};

template <class T>
class xtiles_c;

/// Stores the settings of a brick pattern, and evaluates to black.
template <>
class xtiles_c<float> : public xclass_c<xmap_c<float>, cid::map_tiles> {
public:
    void declare_attributes() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;
};

}  // namespace quillmark::qmkit::qsc::map
