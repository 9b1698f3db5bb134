#include "qsc/nodes/map/perlin.h"

#include <cmath>

#include "sys/integers.h"

namespace quillmark::qmkit::qsc::map {
namespace {

constexpr int period = 256;

constexpr u8 perlin_permutation[period] = {
#include "assets/tables/perlin_permutation.inc"
};

int permute(int index) { return perlin_permutation[index & (period - 1)]; }

/// One coordinate's place in the lattice.
struct lattice_t {
    int cell = 0;
    float fraction = 0;

    explicit lattice_t(float x) {
        if (!std::isfinite(x)) return;
        const float whole = std::floor(x);
        cell = static_cast<int>(std::fmod(whole, static_cast<float>(period)));
        fraction = x - whole;
    }

    /// Fades between the values at the two ends of the cell, each asked for by its index and the offset from it.
    float interpolate(auto value_at) const {
        const float t = fraction;
        const float low = value_at(cell, t), high = value_at(cell + 1, t - 1);
        return low + t * t * t * (t * (6 * t - 15) + 10) * (high - low);
    }
};

/// The offset along the one of a cube's twelve edge directions that the hash picks.
float gradient(int hash, float x, float y, float z) {
    const int k = hash & 15;
    const float a = k < 8 ? x : y;
    const float b = k < 4 ? y : k == 12 || k == 14 ? x : z;
    return (k & 1 ? -a : a) + (k & 2 ? -b : b);
}

}  // namespace

float perlin_noise(float x, float y, float z) {
    const lattice_t along_x(x), along_y(y), along_z(z);
    return along_z.interpolate([&](int k, float dz) {
        return along_y.interpolate([&](int j, float dy) {
            return along_x.interpolate(
                [&](int i, float dx) { return gradient(permute(permute(permute(i) + j) + k), dx, dy, dz); });
        });
    });
}

}  // namespace quillmark::qmkit::qsc::map
