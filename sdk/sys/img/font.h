#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "sys/geometry.h"
#include "sys/img/color.h"
#include "sys/integers.h"

namespace quillmark::qmkit::sys {

class img_c;

namespace img {
class glyph_plate_c;
}

/// A bitmap font: one grey picture of all glyphs (the plate), a table of their places on it, and metrics.
/// Positions along a line are in plate columns, which in a sub-pixel font are thirds of a pixel.
/// Any number of threads may draw with a loaded font.
class font_c {
public:
    /// A glyph's box on the plate; `up` is its first row below the top of the line, in 1/256 pixel.
    struct glyph_t {
        i16 left = 0, top = 0, right = 0, bottom = 0, up = 0;
    };

    /// The outline of the text so far, against which the next glyph is kerned.
    struct line_t {
        /// The row of `row_edge` that is the top of the line. Rows beyond the array are never drawn.
        static constexpr int top_slot = 32;

        explicit line_t(int x) : max_x(x) { row_edge.fill(x); }

        std::array<int, 64> row_edge;  ///< the first free column of each row
        int max_x;                     ///< the last column taken in any row
    };

    enum class glyph_mode {
        place,    ///< paint the glyph and add it to the line
        measure,  ///< only answer how far right it must move to clear the line
        paint,    ///< paint it and leave the line alone
    };

    /// As a spacing: the font's own `kerning`.
    static constexpr int own_spacing = -1;

    font_c();
    virtual ~font_c();

    /// Reads an image file of even width, an XML description and, unless it is empty, a table of little-endian
    /// `glyph_t` that replaces the description's glyphs. When the image or the XML cannot be read the font is
    /// unchanged; after any other failure it is empty.
    bool load(std::span<const u8> plate, std::string_view description, std::span<const u8> glyph_table = {});

    /// Like `load`, but decodes the plate when the first glyph needs it, so its bytes must outlive the font.
    bool load_deferred(std::span<const u8> plate, std::string_view description, std::span<const u8> glyph_table = {});

    /// Codes that this font lacks are drawn by `font`, `rise` rows higher, in place of a question mark.
    void set_fallback(const font_c* font, int rise);

    /// Handles one glyph at column `x` of the line whose top is row `y`; the result is 0 except when measuring.
    /// `target` is RGB8, RGBA8 or null; its clip rectangle limits the painting but never changes the layout.
    /// `spacing` is the least distance between the ink of neighbours. Without `subpixel_units` columns are pixels.
    int render_glyph(img_c* target, int x, int y, rgb8_c color, size_t code, line_t& line, glyph_mode mode,
                     bool subpixel_units = true, int spacing = own_spacing, u8 intensity = 255) const;

    size_t glyph_cnt() const { return glyphs_.size(); }
    /// Whether a space is as wide as "A", not half as wide.
    bool monospace() const { return metrics_.monospace; }
    bool subpixel() const { return metrics_.subpixel; }
    /// In rows below the top of the line.
    int baseline() const { return metrics_.baseline; }
    int midline() const { return metrics_.midline; }
    int kerning() const { return metrics_.kerning; }
    float height() const { return metrics_.height; }

private:
    struct metrics_t {
        bool monospace = false;
        bool subpixel = false;
        int baseline = 0;
        int midline = 0;
        int kerning = 0;
        float height = 0;
    };
    struct pass_t;

    bool load_plate(std::unique_ptr<img::glyph_plate_c> plate, std::string_view description,
                    std::span<const u8> glyph_table);
    int render(const pass_t& pass, size_t code, int rise) const;

    std::vector<glyph_t> glyphs_;
    std::unique_ptr<img::glyph_plate_c> plate_;
    metrics_t metrics_;
    const font_c* fallback_ = nullptr;
    int fallback_rise_ = 0;
};

}  // namespace quillmark::qmkit::sys
