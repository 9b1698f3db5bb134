#pragma once

#include "qsc/node.h"
#include "qsc/sky/daylight.h"
#include "qsc/sky/sun_position.h"

namespace quillmark::qmkit::qsc {

template <class T>
class xsky_c;

/// The daylight of a place and a time. It publishes the sun and the model's coefficients as its outputs.
template <>
class xsky_c<float> : public xclass_c<px_node_c, cid::sky> {
public:
    /// The overcast sky is the renderer's own; it gets the numbers of Hosek and Wilkie.
    enum class model_t : i32 { preetham, hosek_wilkie, cie_overcast };

    /// Angles are in radians. Only the part of the chosen model is kept up to date.
    struct state_t {
        model_t model{};
        bool sky_on = false, sun_on = false, below_horizon = false;
        float turbidity = 0, aerosol = 0;

        vec3_t sun_dir;  ///< x east, y north, z up, at a heading of 0.
        float sun_theta = 0, sun_phi = 0, sun_solid_angle = 0;
        vec3_t sun_rgb;

        sky::preetham_t preetham;
        num::spectrum_t sun_spectrum{};
        sky::hosek_coefficients_t hw_coef{};
    };

    static constexpr auto sun_position = sky::sun_position;

    void declare_attributes() override;
    void update() override;
    bool read_binary(sys::trace_c& progress, ctx_t& ctx) override;

    /// Computes the state from the attributes.
    void precompute();
    const state_t& state() const { return state_; }

private:
    void place_sun();

    state_t state_;
};

}  // namespace quillmark::qmkit::qsc
