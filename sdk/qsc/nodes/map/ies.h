#pragma once

#include <string_view>
#include <vector>

#include "sys/integers.h"

namespace quillmark::qmkit::sys {
class img_c;
class vfile_c;
}  // namespace quillmark::qmkit::sys

namespace quillmark::qmkit::qsc::map {

/// The intensity of a luminaire in every direction, from an IES file (ANSI/IESNA LM-63). Angles are in radians.
struct ies_t {
    std::vector<float> vertical;    ///< Ascending from 0, straight down, to π.
    std::vector<float> horizontal;  ///< Ascending from 0 to 2π.
    std::vector<float> candela;     ///< A row of all vertical angles for each horizontal one.
    float max = 1;                  ///< Of `candela`.

    bool empty() const { return candela.empty(); }
    void clear() { *this = {}; }

    /// Takes every file for photometric type C, and none with tilt data. A failure leaves the record empty.
    [[nodiscard]] bool load(sys::vfile_c& file);
    [[nodiscard]] bool load_file(std::wstring_view path);

    /// Bilinear, in candela or as a share of `max`. The horizontal angle `phi` may also run from -π to π.
    float lookup(float phi, float theta, bool normalise) const;

    /// Writes the lower hemisphere, with the horizon at the top: in units of 10,000 cd into an R32F image, as a share
    /// of `max` into an R8 one.
    void bake(sys::img_c& target) const;
};

}  // namespace quillmark::qmkit::qsc::map
