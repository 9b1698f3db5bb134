#include "qsc/nodes/map/noise.h"

#include <algorithm>

#include "qsc/nodes/map/perlin.h"

namespace quillmark::qmkit::qsc::map {
namespace {

using namespace sys::dag::decl;

struct fractal_ids_t {
    u32 octaves, low, high, size, phase;

    std::array<row_c, 5> rows() const {
        return {
            real(octaves, L"Octaves", 2).range(1, 10).step(0.1),
            real(low, L"Low").range(0, 1).step(0.05),
            real(high, L"High", 1).range(0, 1).step(0.05),
            real(size, L"Size", 1).range(0.001, 1000),
            real(phase, L"Phase").range(-100, 100),
        };
    }

    fractal_t read(node_ref_c node) const {
        return {read_uvw(node), node.get_real(octaves), node.get_real(low), node.get_real(high)};
    }
};

enum class noise_mode { fractal, turbulence };

constexpr row_c noise_attributes[] = {choice(attr::noise_mode, L"Mode", L"Fractal noise|Turbulence")};
constexpr fractal_ids_t noise_fractal{attr::noise_octaves, attr::noise_lo, attr::noise_hi, attr::noise_size,
                                      attr::noise_phase};
constexpr input_ids_t noise_inputs{attr::noise_swap, attr::noise_a_color, attr::noise_a_color_map, attr::noise_b_color,
                                   attr::noise_b_color_map};

constexpr row_c cellular_attributes[] = {
    choice(attr::cellular_mode, L"Mode", L"Organic cells|Sparkles|Thinner sparkles|Stones|Thinner stones"),
    choice(attr::cellular_metric, L"Metric", L"Euclidean|Manhattan|Chebyshev"),
};
constexpr fractal_ids_t cellular_fractal{attr::cellular_octaves, attr::cellular_lo, attr::cellular_hi,
                                         attr::cellular_size, attr::cellular_phase};
constexpr input_ids_t cellular_inputs{attr::cellular_swap, attr::cellular_a_color, attr::cellular_a_color_map,
                                      attr::cellular_b_color, attr::cellular_b_color_map};

}  // namespace

float fractal_t::sum(vec3_t uvw, bool turbulence) const {
    const vec3_t point = xmap_c<float>::transform_uvw(placement, uvw, false);
    float total = 0, weights = 0;
    for (float remaining = octaves, frequency = 1; remaining > 0; remaining -= 1, frequency *= 2) {
        const float noise = perlin_noise(point.x * frequency, point.y * frequency, point.z * frequency);
        const float weight = std::min(remaining, 1.0f) / frequency;
        total += (turbulence ? std::sqrt(std::abs(noise)) : noise) * weight;
        weights += weight;
    }
    return total / weights;
}

void xnoise_c<float>::declare_attributes() {
    declare_map({1, 2}, {uvw_block(space_t::world), noise_attributes, noise_fractal.rows(), noise_inputs.rows()});
}

void xnoise_c<float>::update() {
    read_inputs(noise_inputs);
    fractal_ = noise_fractal.read(node());
    turbulence_ = static_cast<noise_mode>(node().get_int(attr::noise_mode)) == noise_mode::turbulence;
}

vec3_t xnoise_c<float>::evaluate(vec3_t uvw, bool environment, bool) {
    ensure_updated();
    const float sum = fractal_.sum(uvw, turbulence_);
    return blend_inputs(fractal_.stretch(turbulence_ ? sum : (sum + 1) / 2), uvw, environment);
}

void xcellular_c<float>::declare_attributes() {
    declare_map({1, 2},
                {uvw_block(space_t::world), cellular_attributes, cellular_fractal.rows(), cellular_inputs.rows()});
}

void xcellular_c<float>::update() {
    read_inputs(cellular_inputs);
    fractal_ = cellular_fractal.read(node());
}

vec3_t xcellular_c<float>::evaluate(vec3_t uvw, bool environment, bool) {
    ensure_updated();
    return blend_inputs(fractal_.stretch(fractal_.sum(uvw, false)), uvw, environment);
}

}  // namespace quillmark::qmkit::qsc::map
