#include "sys/img/codecs/bgr_rows.h"

#include <algorithm>
#include <vector>

namespace quillmark::qmkit::sys::img {

namespace {

void copy_exchanging_red_and_blue(std::span<const u8> from, u8* to, pixel_format format) {
    std::ranges::copy(from, to);
    const size_t channels = img_c::channel_count(format);
    if (channels < 3) return;
    for (size_t i = 0; i < from.size(); i += channels) std::swap(to[i], to[i + 2]);
}

}  // namespace

bool fits_bgr_rows(const img_c& image) {
    return component_of(image.format()) == component_type::uint8 && image.format() != pixel_format::rg8;
}

size_t padded_row_bytes(int width, size_t pixel_size, size_t alignment) {
    return (static_cast<size_t>(width) * pixel_size + alignment - 1) / alignment * alignment;
}

img_c read_bgr_rows(std::span<const u8> data, int width, int height, int pixel_size, size_t alignment) {
    const pixel_format format = make_format(component_type::uint8, pixel_size);
    if (width < 1 || height < 1 || format == pixel_format::none) return {};
    const size_t stride = padded_row_bytes(width, pixel_size, alignment);
    if (data.size() / stride < static_cast<size_t>(height)) return {};

    img_c image(width, height, format);
    for (int y = height - 1; y >= 0; --y) {
        copy_exchanging_red_and_blue(data.first(image.row_bytes()), image.pixel(0, y), format);
        data = data.subspan(stride);
    }
    return image;
}

void write_bgr_rows(output_file_c& out, const img_c& image, size_t alignment) {
    std::vector<u8> stored(padded_row_bytes(image.width(), img_c::bytes_per_pixel(image.format()), alignment));
    for (int y = image.height() - 1; y >= 0; --y) {
        copy_exchanging_red_and_blue(image.row(y), stored.data(), image.format());
        out.write(stored);
    }
}

void write_grey_palette(output_file_c& out, int entry_size) {
    for (int i = 0; i < 256 * entry_size; ++i) out.put(static_cast<u8>(i / entry_size));
}

img_c apply_palette(const img_c& indices, const img_c& palette, int first_index) {
    img_c image(indices.width(), indices.height(), pixel_format::rgb8);
    u8* out = image.pixels();
    for (const int index : indices.bytes()) {
        const int entry = index - first_index;
        if (entry < 0 || entry >= palette.width()) return {};
        out = std::copy_n(palette.pixel(entry, 0), 3, out);
    }
    return image;
}

}  // namespace quillmark::qmkit::sys::img
