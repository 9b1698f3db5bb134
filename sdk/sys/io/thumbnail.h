#pragma once

#include <vector>

#include "sys/io/typed_io.h"

namespace quillmark::qmkit::sys {

/// A small picture as stored data holds it; "sys/img/image_records.h" converts to and from images.
struct thumbnail_t {
    /// The limits of a run-length picture. Its size is no measure of its data, hence the upper one.
    static constexpr u32 min_side = 5;
    static constexpr u32 max_side = 4096;

    u32 width = 0;
    u32 height = 0;
    /// Three bytes a pixel, rows from the top.
    std::vector<u8> rgb;
};

/// The run-length form: width, height, a palette of 256 colours, then the rows. In a row a byte
/// below 255 is one pixel, and 255 is followed by a count and a palette index.
[[nodiscard]] bool read_rle_picture(typed_io_c& in, thumbnail_t& picture);
/// A picture of more than 256 colours is reduced to that many.
[[nodiscard]] bool write_rle_picture(typed_io_c& out, const thumbnail_t& picture);

}  // namespace quillmark::qmkit::sys
