#pragma once

#include "num/spectral.h"
#include "qsc/nodes/map/file_map.h"
#include "qsc/nodes/map/ior.h"

namespace quillmark::qmkit::qsc::map {

template <class T>
class xfresnel_c;

/// The index of refraction of a preset or an ".ior" file. It evaluates as a ball of that material under white light,
/// and to black without data.
template <>
class xfresnel_c<float> : public xclass_c<file_map_c, cid::map_fresnel> {
public:
    xfresnel_c() : xclass_c(attr::fresnel_path) {}

    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;
    /// As `ior_t::bake` draws it.
    const sys::img_c* source_image() override;

private:
    ior_t ior_;
    std::array<complex_index_t, num::spectrum_samples> spectral_indices_;
    sys::img_c image_ = blank_image();
};

}  // namespace quillmark::qmkit::qsc::map
