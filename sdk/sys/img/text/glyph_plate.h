#pragma once

#include <mutex>
#include <span>

#include "sys/img/image.h"

namespace quillmark::qmkit::sys::img {

/// The picture of a font's glyphs, kept at four bits a sample.
class glyph_plate_c {
public:
    /// `file` must live until `decode` has been called.
    explicit glyph_plate_c(std::span<const u8> file) : file_(file) {}

    /// Only the first call, from whichever thread, does the work. False for a damaged file or an odd width.
    bool decode();

    /// Empty unless `decode` has succeeded.
    rect_t bounds() const { return {0, 0, packed_.width() * 2, packed_.height()}; }

    /// 0 to 240. The coordinates are not checked.
    int coverage(int x, int y) const {
        const u8 pair = *packed_.pixel(x / 2, y);
        return (x % 2 ? pair << 4 : pair) & 0xF0;
    }

private:
    std::span<const u8> file_;
    std::once_flag decoded_;
    img_c packed_;
};

}  // namespace quillmark::qmkit::sys::img
