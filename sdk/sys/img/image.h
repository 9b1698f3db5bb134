#pragma once

#include <span>
#include <string_view>

#include "sys/geometry.h"
#include "sys/img/buffer.h"
#include "sys/img/color.h"
#include "sys/img/pixel_format.h"
#include "sys/integers.h"

namespace quillmark::qmkit::sys {

class vfile_c;

/// An image that owns its pixels: rows from the top, without gaps, one layer after another.
/// Whatever replaces the pixels resets the clip rectangle to the whole image.
class img_c {
public:
    /// An area of an image in 16.16 fixed point; `x1` and `y1` are exclusive.
    struct footprint_t {
        i64 x0, y0, x1, y1;
    };

    img_c() = default;
    /// A zero-filled image, as `create` makes it.
    img_c(int width, int height, pixel_format format, int layers = 1);
    /// Adopts `pixels`; the image is empty unless they have exactly its byte size.
    img_c(int width, int height, pixel_format format, int layers, img::buffer_c pixels);
    /// Decodes a file held in memory; the image is empty when that fails.
    explicit img_c(std::span<const u8> encoded);

    img_c(const img_c& other);
    img_c(img_c&& other) noexcept;
    img_c& operator=(const img_c& other);
    img_c& operator=(img_c&& other) noexcept;
    void assign(const img_c& other) { *this = other; }

    /// Replaces the pixels and returns them. 0 layers count as six, the faces of a cube map.
    /// A negative size or an unknown format leaves the image empty. Throws `std::bad_alloc`.
    u8* create(int width, int height, pixel_format format, int layers = 1, bool zero_fill = true);
    /// Like `create`, for sizes that are not trusted: false, and no change, on any failure.
    [[nodiscard]] bool try_create(int width, int height, pixel_format format, int layers = 1, bool zero_fill = true);
    /// Empties the image.
    void release();
    /// Zeroes every byte, unless the format is block-compressed.
    void clear_pixels();

    pixel_format format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int layers() const { return layers_; }
    bool empty() const { return bytes().empty(); }
    rect_t bounds() const { return {0, 0, width_, height_}; }
    /// The rectangle to which drawing is confined.
    rect_t clip() const { return clip_; }

    /// Every byte of every layer.
    std::span<u8> bytes() { return buffer_.bytes(); }
    std::span<const u8> bytes() const { return buffer_.bytes(); }
    u8* pixels() { return bytes().data(); }
    const u8* pixels() const { return bytes().data(); }
    size_t row_bytes() const { return static_cast<size_t>(width_) * pixel_size_; }

    /// Row `y` of the first layer as components or pixels of type `T`. `y` is not checked.
    template <class T = u8>
    std::span<T> row(int y) {
        return {reinterpret_cast<T*>(pixel(0, y)), row_bytes() / sizeof(T)};
    }
    template <class T = u8>
    std::span<const T> row(int y) const {
        return {reinterpret_cast<const T*>(pixel(0, y)), row_bytes() / sizeof(T)};
    }
    /// The first byte of a pixel. The coordinates are not checked.
    u8* pixel(int x, int y) { return pixels() + offset_of(x, y); }
    const u8* pixel(int x, int y) const { return pixels() + offset_of(x, y); }

    // Formats. Unknown ids answer null or 0.

    static const char* format_name(pixel_format format);
    static int channel_count(pixel_format format);
    /// 0 for the block-compressed formats.
    static int bytes_per_pixel(pixel_format format);
    static int bytes_per_component(pixel_format format);

    // Operations in place. They ignore the clip rectangle; false means that nothing changed.

    /// From `none` to `rgba32f` into any of those, `rgbe8`, `rgb9e5` or `rgb10a2`; from `rgbe8` into
    /// `rgb32f` or `rgba32f`. A missing alpha is opaque; one channel takes the luma.
    bool convert(pixel_format target);
    bool to_rgba8() { return convert(pixel_format::rgba8); }
    /// Makes the image white RGBA8 whose alpha is its former brightness.
    void to_alpha_mask();
    bool swap_channels(int a, int b);
    /// Flips the first layer.
    void flip_vertical();
    /// Box-filters the first layer of an 8-bit image; false also for the current size.
    bool resize(int width, int height);
    /// Halves an 8-bit image `steps` times, rounding sides up. Stops with false at a side of 1.
    bool halve(int steps = 1);
    /// Writes one pixel: the coverage-weighted mean, truncated, of an 8-bit image under `area`.
    void sample_area(u8* out, const footprint_t& area) const;

    // Files. A reader that answers false leaves the image empty; a writer that does not take the
    // pixel format answers false without creating the file.

    /// Reads JPEG, PNG, TIFF, TGA, BMP, OpenEXR or Radiance HDR, chosen by the extension.
    [[nodiscard]] bool load(std::wstring_view path);
    /// Writes the first layer in the format of the extension. Only JPEG uses `quality` (0 to 100).
    [[nodiscard]] bool save(std::wstring_view path, int quality) const;
    /// Reads PNG or JPEG by its signature, and anything else as TGA.
    [[nodiscard]] bool decode(std::span<const u8> encoded);

    // One file format, whatever the extension or signature. In-memory files are read from their cursor.

    [[nodiscard]] bool load_bmp(std::wstring_view path);
    [[nodiscard]] bool load_exr(std::wstring_view path);
    [[nodiscard]] bool load_png(std::wstring_view path);
    [[nodiscard]] bool load_png(const vfile_c& file);
    [[nodiscard]] bool load_tiff(std::wstring_view path);
    [[nodiscard]] bool read_tga(const vfile_c& file);
    [[nodiscard]] bool decode_jpeg(const vfile_c& file);
    /// Encodes an R8 or RGB8 image into `out`, named "image.jpg"; on failure `out` is unchanged.
    [[nodiscard]] bool encode_jpeg(vfile_c& out, int quality) const;

private:
    size_t offset_of(int x, int y) const {
        return static_cast<size_t>(y) * row_bytes() + static_cast<size_t>(x) * pixel_size_;
    }

    pixel_format format_ = pixel_format::none;
    int width_ = 0;
    int height_ = 0;
    int layers_ = 0;
    size_t pixel_size_ = 0;
    img::buffer_c buffer_;
    rect_t clip_{};
};

}  // namespace quillmark::qmkit::sys
