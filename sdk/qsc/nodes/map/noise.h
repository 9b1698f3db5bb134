#pragma once

#include "qsc/nodes/map/procedural.h"

namespace quillmark::qmkit::qsc::map {

/// Octaves of noise, and the part of their range that runs from input A to input B.
struct fractal_t {
    xmap_c<float>::uvw_t placement;
    /// A fraction counts as that much of one more octave.
    float octaves = 1;
    float low = 0, high = 1;

    /// The weighted mean of the octaves: about -1 to 1, or 0 to 1 for turbulence.
    float sum(vec3_t uvw, bool turbulence) const;
    float stretch(float t) const { return high > low ? (t - low) / (high - low) : t; }
};

template <class T>
class xnoise_c;

/// Fractal noise or turbulence. Its size and phase are only stored.
template <>
class xnoise_c<float> : public xclass_c<two_input_map_c, cid::map_noise> {
public:
    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;

private:
    fractal_t fractal_;
    bool turbulence_ = false;
};

template <class T>
class xcellular_c;

/// Patches of B where fractal noise is positive. Its mode, metric, size and phase are only stored.
template <>
class xcellular_c<float> : public xclass_c<two_input_map_c, cid::map_cellular> {
public:
    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;

private:
    fractal_t fractal_;
};

}  // namespace quillmark::qmkit::qsc::map
