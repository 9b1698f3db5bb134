#pragma once

#include <optional>
#include <span>

#include "sys/img/image.h"

namespace quillmark::qmkit::sys::img {

/// One of the four tiny one-bit fonts, in the layout of code page 437.
struct fixed_font_t {
    int cell;  ///< the side of a glyph and the height of a line
    int advance;
    int baseline;
    std::span<const u8> bits;  ///< 16 x 16 cells, row after row, least significant bit first

    /// The font that the `text_flag`s ask for, if any.
    static std::optional<fixed_font_t> select(u32 flags);

    /// Sets the glyph's pixels, opaque, in an RGB8 or RGBA8 image. Codes above 255 show "?".
    void draw(img_c& target, point_t at, u32 code, rgb8_c color) const;
};

}  // namespace quillmark::qmkit::sys::img
