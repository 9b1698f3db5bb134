#include "vel/aperture.h"

#include <algorithm>
#include <cmath>

#include "num/lut.h"
#include "sys/img/image.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::vel {

aperture_c::aperture_c(int side, int degrees, int blades, float radius_factor) : side_(side) {
    constexpr int disc_corners = 64;
    const int corners = blades < 3 ? disc_corners : std::min(blades, disc_corners);
    const float centre = static_cast<float>(side) / 2;
    const float radius = static_cast<float>(side - 1) / 2 / std::sqrt(radius_factor);
    for (int k = 0; k < corners; ++k) {
        const auto angle = static_cast<float>(sys::radians(360.0 * k / corners + degrees - 90));
        corners_.push_back({std::cos(angle) * radius + centre, std::sin(angle) * radius + centre});
    }
}

aperture_c::span_t aperture_c::span(int y) const {
    const float height = static_cast<float>(y) + 0.5f;
    int left = side_, right = -1;
    for (size_t k = 0; k < corners_.size(); ++k) {
        const auto [upper, lower] =
            std::ranges::minmax(corners_[k], corners_[(k + 1) % corners_.size()], {}, &sys::vec2_t::y);
        if (!(lower.y - upper.y > 1e-6f && upper.y <= height && height <= lower.y)) continue;
        const float x = num::mix(upper.x, lower.x, (height - upper.y) / (lower.y - upper.y));
        const int column = std::clamp(sys::saturate_cast<int>(x + 0.5f), 0, side_ - 1);
        left = std::min(left, column);
        right = std::max(right, column);
    }
    return left <= right ? span_t{left, right + 1} : span_t{};
}

void draw_aperture(sys::img_c& image, int degrees, int blades, float radius_factor) {
    if (image.format() != sys::pixel_format::rgb8) return;

    const int side = std::min(image.width(), image.height());
    const aperture_c aperture(side, degrees, blades, radius_factor);
    for (int y = 0; y < side; ++y) {
        const auto row = image.row<sys::rgb8_c>(y).begin();
        const auto [first, last] = aperture.span(y);
        std::fill(row, row + side, sys::rgb8_c::black);
        std::fill(row + first, row + last, sys::rgb8_c::white);
    }
}

}  // namespace quillmark::qmkit::vel
