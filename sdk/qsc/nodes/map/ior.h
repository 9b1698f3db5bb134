#pragma once

#include <string_view>
#include <vector>

#include "sys/integers.h"

namespace quillmark::qmkit::sys {
class img_c;
class vfile_c;
}  // namespace quillmark::qmkit::sys

namespace quillmark::qmkit::qsc::map {

/// The index of refraction n + ik at one wavelength.
struct complex_index_t {
    float n = 0, k = 0;

    /// Fresnel's reflectance for unpolarised light, by the cosine of its angle of incidence.
    float reflectance(float cosine) const;
};

enum class ior_preset { file, amorphous_carbon, silver, gold, copper, aluminium };

/// A material's index of refraction over the spectrum. Wavelengths are in nanometres.
struct ior_t {
    struct sample_t {
        float wavelength;
        complex_index_t index;
    };

    /// By ascending wavelength.
    std::vector<sample_t> samples;

    bool empty() const { return samples.empty(); }
    void clear() { samples.clear(); }

    /// Reads an ".ior" text: the unit (1 eV, 2 µm, 3 cm⁻¹, 4 nm), the first and the last abscissa, the number of
    /// equal intervals between them, then n and k for every abscissa. A failure leaves the record empty.
    [[nodiscard]] bool load(sys::vfile_c& file);
    [[nodiscard]] bool load_file(std::wstring_view path);
    /// `ior_preset::file` has no data.
    void load_preset(ior_preset preset);

    /// Linear between the samples, constant beyond them.
    complex_index_t index_at(float wavelength) const;
    float reflectance(float wavelength, float cosine) const { return index_at(wavelength).reflectance(cosine); }

    /// Writes n as red and k as green into an RGB32F or RGB8 image, from 380 nm at its left edge to 780 nm at its
    /// right.
    void bake(sys::img_c& target) const;
};

}  // namespace quillmark::qmkit::qsc::map
