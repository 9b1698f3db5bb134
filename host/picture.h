#pragma once

#include <vector>

#include "plugins/common/photoshop/basics.h"

namespace quillmark::qmkit::host {

/// Pixels as the host keeps them: interleaved, row after row, in 8 bits (0 to 255), 16 (0 to 32768) or 32 (float).
class picture_c {
public:
    picture_c() = default;
    /// Black.
    picture_c(i32 width, i32 height, i32 planes, i32 depth);

    i32 width() const { return width_; }
    i32 height() const { return height_; }
    i32 planes() const { return planes_; }
    i32 depth() const { return depth_; }
    ps::rect32_t bounds() const { return {0, 0, height_, width_}; }
    bool contains(ps::rect32_t rect) const;

    size_t sample_bytes() const { return static_cast<size_t>(depth_) / 8; }
    size_t pixel_bytes() const { return sample_bytes() * static_cast<size_t>(planes_); }

    std::byte* at(i32 x, i32 y, i32 plane = 0) { return bytes_.data() + offset(x, y, plane); }
    const std::byte* at(i32 x, i32 y, i32 plane = 0) const { return bytes_.data() + offset(x, y, plane); }

    /// 1 is white at every depth.
    float sample(i32 x, i32 y, i32 plane) const;
    /// Rounds and clips to the depth.
    void set_sample(i32 x, i32 y, i32 plane, float value);

    bool operator==(const picture_c&) const = default;

private:
    size_t offset(i32 x, i32 y, i32 plane) const {
        return static_cast<size_t>((i64{y} * width_ + x) * planes_ + plane) * sample_bytes();
    }

    i32 width_ = 0, height_ = 0, planes_ = 0, depth_ = 8;
    std::vector<std::byte> bytes_;
};

/// Linear light as a display takes it (IEC 61966-2-1).
float encode_srgb(float linear);

/// Copies `count` runs of `run` bytes that lie a step apart, such as some planes of a row of pixels.
void copy_runs(std::byte* to, size_t to_step, const std::byte* from, size_t from_step, size_t run, size_t count);

}  // namespace quillmark::qmkit::host
