#pragma once

// What TGA and BMP have in common: 8-bit pixels stored blue first, bottom row first, or as indices
// into a palette.

#include <span>

#include "sys/img/codecs/output_file.h"
#include "sys/img/image.h"

namespace quillmark::qmkit::sys::img {

/// Whether the image is R8, RGB8 or RGBA8.
bool fits_bgr_rows(const img_c& image);

/// The size of a stored row, padded to a multiple of `alignment` bytes.
size_t padded_row_bytes(int width, size_t pixel_size, size_t alignment);

/// Makes an 8-bit image with `pixel_size` channels; it is empty when `data` is too short.
img_c read_bgr_rows(std::span<const u8> data, int width, int height, int pixel_size, size_t alignment = 1);

void write_bgr_rows(output_file_c& out, const img_c& image, size_t alignment = 1);

/// Writes 256 entries; every byte of entry i is i.
void write_grey_palette(output_file_c& out, int entry_size);

/// Makes RGB8 from R8 indices and a one-row palette that starts at `first_index`. The image is
/// empty when an index has no entry.
img_c apply_palette(const img_c& indices, const img_c& palette, int first_index = 0);

}  // namespace quillmark::qmkit::sys::img
