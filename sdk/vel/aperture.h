#pragma once

#include <vector>

#include "sys/vec.h"

namespace quillmark::qmkit::sys {
class img_c;
}

namespace quillmark::qmkit::vel {

/// A camera's iris: a regular polygon in a square of pixels, with its first corner at the top when not turned.
class aperture_c {
public:
    /// The pixels [first, last) of a row.
    struct span_t {
        int first = 0, last = 0;
    };

    /// Fewer than three blades make a disc. The radius is that of the square over the root of `radius_factor`.
    aperture_c(int side, int degrees, int blades, float radius_factor);

    /// The open pixels of row `y`.
    span_t span(int y) const;

private:
    int side_;
    std::vector<sys::vec2_t> corners_;
};

/// Draws an aperture, white on black, into the largest square at the top left of an RGB8 image.
void draw_aperture(sys::img_c& image, int degrees, int blades, float radius_factor);

}  // namespace quillmark::qmkit::vel
