// What the host says of the image, and the pixels that it serves. A host may change its record at any call, so the
// filter takes the image's description once, and believes a served buffer only as far as that description vouches.
#pragma once

#include "plugins/common/photoshop/filter_record.h"
#include "plugins/common/plugin.h"
#include "sys/img/pixel_format.h"

namespace quillmark::Vph {

/// The image as the host described it when the filter began. Every read and write is sized by this alone.
struct image_t {
    ps::image_mode_t mode{};
    i32 planes = 0;
    i32 depth = 0;
    ps::rect32_t area;  ///< the filter rectangle
    i32 tile_width = 0, tile_height = 0;
    bool has_mask = false;

    /// `none` for an image that the filter cannot read: any but RGB of 8, 16 or 32 bits, with or without transparency.
    sys::pixel_format format() const;

    /// The bytes of one pixel as the host serves it: R, G and B side by side. Only for a readable image.
    i32 pixel_bytes() const { return 3 * (depth / 8); }
    bool operator==(const image_t&) const = default;
};

/// The image as the host describes it now, for the filter to work on. Refused where the filter could not count its
/// pixels: `no_memory` when the filter rectangle has more than a plane of floats can hold, `bad_parameters` when it
/// ends so near the largest coordinate that a tile beyond its last pixel could not be told. Nothing measures the
/// rectangle before this has accepted it.
[[nodiscard]] ps::result_t take_image(const ps::filter_record_t& record, image_t& image);

/// Rows that the host has served, `row_bytes` apart.
struct rows_t {
    std::byte* data = nullptr;
    i64 row_bytes = 0;

    std::byte* row(i32 y) const { return data + y * row_bytes; }
};

/// What the filter asks the host for. Only what it reads or writes is checked: the input of a tile, which it asks for
/// beside the tile's output as the host expects, is never read.
struct request_t {
    ps::rect32_t input, output;
    bool reads_input = true;
    bool reads_mask = false;  ///< of the output's rectangle
};

/// The rows of a request, each of them checked to hold its rectangle; empty for what was not read.
struct served_t {
    rows_t input, output, mask;
};

/// Has the host serve R, G and B of `wanted`. `bad_parameters` when the host then describes another image than
/// `image`, or hands over other rectangles than were asked or rows too short for them: reading or writing there would
/// leave its buffers.
[[nodiscard]] ps::result_t request_pixels(ps::filter_record_t& record, const image_t& image, const request_t& wanted,
                                          served_t& served);

}  // namespace quillmark::Vph
