#pragma once

#include "qsc/nodes/map/color_correction.h"
#include "qsc/nodes/map/file_map.h"

namespace quillmark::qmkit::qsc::map {

enum class filetex_mode { color, alpha, normal_map };

/// Whether the texels of an environment are linear light already.
enum class hdr_mode { automatic, force_ldr, force_hdr };

template <class T>
class xfiletex_c;

/// An image file, shared through the image cache. Without a usable one the map shows the cache's checker board.
template <>
class xfiletex_c<float> : public xclass_c<file_map_c, cid::map_filetex> {
public:
    xfiletex_c();

    void declare_attributes() override;
    void update() override;
    vec3_t evaluate(vec3_t uvw, bool environment, bool filter) override;
    void reload_source() override;
    const sys::img_c* source_image() override;

private:
    struct cache_releaser_t {
        void operator()(const sys::img_c* image) const;
    };
    using cached_image_t = std::unique_ptr<sys::img_c, cache_releaser_t>;

    vec3_t sample(const sys::img_c& image, vec3_t point, bool bilinear) const;

    cached_image_t fallback_, file_;
    uvw_t placement_;
    color_correction_c correction_;
    filetex_mode mode_ = filetex_mode::color;
    hdr_mode hdr_mode_ = hdr_mode::automatic;
    bool interpolate_ = false;
};

}  // namespace quillmark::qmkit::qsc::map
