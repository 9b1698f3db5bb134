// Windows BMP, uncompressed, with 8, 24 or 32 bits a pixel.

#include <array>
#include <cstdlib>
#include <limits>

#include "sys/img/codecs/bgr_rows.h"
#include "sys/img/codecs/byte_reader.h"
#include "sys/img/codecs/codecs.h"

namespace quillmark::qmkit::sys::img {

namespace {

constexpr u16 signature = 'B' | 'M' << 8;
constexpr u32 file_header_size = 14;
constexpr u32 basic_info_size = 40;
constexpr u32 uncompressed = 0;
constexpr u32 bit_fields = 3;
constexpr i32 pixels_per_metre = 2834;  // 72 dpi
constexpr size_t row_alignment = 4;
constexpr u32 full_palette = 256;
constexpr int palette_entry_size = 4;

#pragma pack(push, 1)
struct header_t {
    u16 signature = 0;
    u32 file_size = 0;
    u32 reserved = 0;
    u32 pixel_offset = 0;
    u32 info_size = basic_info_size;
    i32 width = 0;
    i32 height = 0;  ///< Negative when the top row comes first.
    u16 planes = 1;
    u16 depth = 0;
    u32 compression = uncompressed;
    u32 pixel_bytes = 0;
    i32 x_resolution = pixels_per_metre;
    i32 y_resolution = pixels_per_metre;
    u32 colors_used = 0;
    u32 colors_important = 0;
};
#pragma pack(pop)
static_assert(sizeof(header_t) == file_header_size + basic_info_size);

/// Many programs declare alpha through channel masks that only restate the uncompressed layout.
bool has_plain_layout(const header_t& header, std::span<const u8> extended_info) {
    using masks_t = std::array<u32, 4>;
    constexpr masks_t bgra{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    if (header.compression == uncompressed) return header.depth == 8 || header.depth == 24 || header.depth == 32;
    return header.compression == bit_fields && header.depth == 32 &&
           byte_reader_c(extended_info).read<masks_t>() == bgra;
}

}  // namespace

img_c decode_bmp(std::span<const u8> data) {
    byte_reader_c in(data);
    const auto header = in.read<header_t>();
    if (header.signature != signature || header.info_size < basic_info_size) return {};
    if (!has_plain_layout(header, in.take(header.info_size - basic_info_size))) return {};

    const u32 colors = header.depth != 8 ? 0 : header.colors_used != 0 ? header.colors_used : full_palette;
    const auto palette = in.take(size_t{colors} * palette_entry_size);
    const size_t headers_end = data.size() - in.rest().size();
    if (in.failed() || colors > full_palette || header.pixel_offset < headers_end ||
        header.pixel_offset > data.size() || header.height == std::numeric_limits<i32>::min())
        return {};

    img_c image = read_bgr_rows(data.subspan(header.pixel_offset), header.width, std::abs(header.height),
                                header.depth / 8, row_alignment);
    if (colors != 0)
        image = apply_palette(image, read_bgr_rows(palette, static_cast<int>(colors), 1, palette_entry_size));
    if (header.height < 0) image.flip_vertical();
    return image;
}

bool write_bmp(const img_c& image, std::wstring_view path) {
    if (!fits_bgr_rows(image)) return false;
    const int channels = img_c::channel_count(image.format());
    const u32 pixel_offset = sizeof(header_t) + (channels == 1 ? full_palette * palette_entry_size : 0);
    const size_t pixel_bytes = padded_row_bytes(image.width(), channels, row_alignment) * image.height();
    if (pixel_bytes > std::numeric_limits<u32>::max() - pixel_offset) return false;

    output_file_c out(path);
    out.put(header_t{.signature = signature,
                     .file_size = static_cast<u32>(pixel_offset + pixel_bytes),
                     .pixel_offset = pixel_offset,
                     .width = image.width(),
                     .height = image.height(),
                     .depth = static_cast<u16>(8 * channels),
                     .pixel_bytes = static_cast<u32>(pixel_bytes)});
    if (channels == 1) write_grey_palette(out, palette_entry_size);
    write_bgr_rows(out, image, row_alignment);
    return out.close();
}

}  // namespace quillmark::qmkit::sys::img
