#pragma once

#include "qsc/map.h"

namespace quillmark::qmkit::sys::img {
class cache_c;
}

namespace quillmark::qmkit::qsc::map {

/// A map whose data come from the file that one of its attributes names. It always has a source image.
class file_map_c : public xmap_c<float> {
public:
    explicit file_map_c(u32 path_id) : path_id_(path_id) {}

    void after_load() override;
    void collect_resources(sys::xvector_c<sys::path_c>& paths) override;
    sys::pixel_format pixel_format() override { return source_image()->format(); }
    sys::path_c source_path() override;

protected:
    static sys::img::cache_c& image_cache();
    /// The source image of a map that draws its own, while it has no data.
    static sys::img_c blank_image() { return {32, 32, sys::pixel_format::rgb8}; }

    /// Where the image cache's search finds the file; the path as it is written when that finds none.
    sys::path_c resolved_path() const;

private:
    u32 path_id_;
};

}  // namespace quillmark::qmkit::qsc::map
