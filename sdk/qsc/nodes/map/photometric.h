#pragma once

#include "qsc/nodes/map/file_map.h"
#include "qsc/nodes/map/ies.h"

namespace quillmark::qmkit::qsc::map {

template <class T>
class xphotometric_c;

/// The luminaire of an IES file. It evaluates as the light that this throws on a wall, and to black without data.
template <>
class xphotometric_c<float> : public xclass_c<file_map_c, cid::map_photometric> {
public:
    xphotometric_c() : xclass_c(attr::photometric_path) {}

    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;
    /// As `ies_t::bake` draws it.
    const sys::img_c* source_image() override;

private:
    ies_t ies_;
    sys::img_c image_ = blank_image();
};

}  // namespace quillmark::qmkit::qsc::map
