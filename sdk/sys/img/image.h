#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "sys/geometry.h"
#include "sys/img/buffer.h"
#include "sys/img/color.h"
#include "sys/img/draw_flags.h"
#include "sys/img/pixel_format.h"
#include "sys/integers.h"
#include "sys/vec.h"

namespace quillmark::qmkit::sys {

class font_c;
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

    // Drawing. It changes RGB8 images only, and only inside the clip rectangle.

    /// Clamps `area` to the image and makes it the clip rectangle. Returns the one to restore.
    rect_t set_clip(const rect_t& area);

    void fill(rgb8_c color) { fill_rect(clip_, color); }
    void fill_rect(const rect_t& area, rgb8_c color);
    void fill_rect(int x0, int y0, int x1, int y1, rgb8_c color) { fill_rect({x0, y0, x1, y1}, color); }
    /// Scales `color` from one percentage toward the other over the visible rows.
    void fill_rect_gradient(const rect_t& area, rgb8_c color, int top_percent, int bottom_percent);
    /// The cell at the image's origin is `even`.
    void fill_checker(rgb8_c odd, rgb8_c even, int cell);
    /// Averages every pixel with `color`.
    void blend_half(rgb8_c color);
    /// Moves one pixel toward `color`; a weight of 255 sets it.
    void draw_pixel(int x, int y, rgb8_c color, u8 weight = 255);
    /// Lines include both ends, given in either order.
    void draw_hline(int x0, int y, int x1, rgb8_c color);
    void draw_vline(int x, int y0, int y1, rgb8_c color);
    /// Frames lie inside `area`.
    void draw_frame(const rect_t& area, rgb8_c color, int thickness = 1);
    /// A filled disc.
    void draw_circle(point_t center, int radius, rgb8_c color);
    /// A triangle of `size` rows whose base, 2 * size + 1 pixels long, is centred on (x, y).
    void draw_arrow(int x, int y, int size, arrow_direction direction, rgb8_c color);

    // Drawing in the theme's colours.

    /// The focus frame: dots in the accent colour, at odd coordinates.
    void draw_dotted_frame(const rect_t& area, int inset = 0);
    /// Sunken: shaded at the top and left, lit at the bottom and right.
    void draw_bevel_frame(const rect_t& area, int rings = 1);
    /// Raised.
    void draw_bevel_frame_inverse(const rect_t& area, int rings = 1);
    /// A shaded line, and a lit one below it or to its right.
    void draw_etched_hline(int x0, int y, int x1);
    void draw_etched_vline(int x, int y0, int y1);
    /// Dimples, 3 pixels apart, in the tones of `base` or else of the background.
    void draw_grip(int x, int y, int columns, int rows, std::optional<rgb8_c> base = {});
    void draw_grip_rect(const rect_t& area, std::optional<rgb8_c> base = {});

    // Anti-aliased strokes, one pixel wide. Pixel centres are whole numbers; the clip rectangle is ignored.

    void draw_line_aa(vec2_t from, vec2_t to, rgb8_c color);
    void draw_circle_aa(float cx, float cy, float radius, rgb8_c color);

    // Blits between RGB8 and RGBA8 images, with `blit_flag`s. The target's alpha is never written.

    /// Box-filters `source`, or a part of it, into the box at (x, y). Its colours are multiplied by `tint`
    /// and its own opacity by `alpha`.
    void blit(int x, int y, int width, int height, const img_c& source, rgb8_c tint, u8 alpha,
              std::optional<rect_t> part = {}, u32 flags = 0);
    void blit_at(int x, int y, const img_c& source, u32 flags = 0);
    void blit_tinted(int x, int y, const img_c& source, rgb8_c tint, u32 flags = 0);
    void blit_tinted_rect(int x, int y, const img_c& source, rgb8_c tint, const rect_t& part, u32 flags = 0);
    void blit_scaled(int x, int y, int width, int height, const img_c& source, u32 flags = 0);
    void blit_scaled_tinted(int x, int y, int width, int height, const img_c& source, rgba8_c tint, u32 flags = 0);
    void blit_scaled_rect(int x, int y, int width, int height, const img_c& source, const rect_t& part, u32 flags = 0);

    // One line of text on an RGB8 or RGBA8 image, with `text_flag`s. A null font and a missing colour are the
    // theme's. A text ends at a NUL if it holds one. The result is its extent, whatever the clip rectangle.

    /// Only measures when `target` is null. `colors` replaces `color` for as many characters as it holds.
    /// A negative `spacing` is the font's kerning.
    static point_t render_text(img_c* target, const font_c* font, int x, int y, std::wstring_view text,
                               std::optional<rgb8_c> color, std::span<const rgb8_c> colors, u32 flags, int spacing);
    point_t draw_text(int x, int y, std::wstring_view text, std::optional<rgb8_c> color = {}, u32 flags = 0);
    point_t draw_text_font(const font_c* font, int x, int y, std::wstring_view text, std::optional<rgb8_c> color = {},
                           u32 flags = 0);
    point_t render_text_kerned(const font_c* font, int x, int y, std::wstring_view text, std::optional<rgb8_c> color,
                               std::span<const rgb8_c> colors, u32 flags = 0);
    static point_t measure_text(std::wstring_view text, u32 flags = 0);
    /// Measures at most `count` characters.
    static point_t measure_text_n(std::wstring_view text, size_t count, u32 flags = 0);
    static point_t measure_text_font(const font_c* font, std::wstring_view text, u32 flags = 0);
    /// Writes `text` into `out` if it fits `max_width`, else its longest start that fits with "..." after it,
    /// else nothing; a NUL follows. Returns what was written.
    static std::wstring_view ellipsize_text(std::wstring_view text, int max_width, std::span<wchar_t> out,
                                            u32 flags = 0);
    static std::wstring_view ellipsize_text_font(const font_c* font, std::wstring_view text, int max_width,
                                                 std::span<wchar_t> out, u32 flags = 0);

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
