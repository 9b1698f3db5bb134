#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

/// Flags of `img_c::blit`. The last four replace its tint and alpha; of several, the highest wins.
namespace blit_flag {
inline constexpr u32 center_x = 0x1;  ///< x is the middle of the picture
inline constexpr u32 center_y = 0x2;
inline constexpr u32 center = center_x | center_y;
inline constexpr u32 fit = 0x4;         ///< shrink into the box, keeping the aspect ratio; never enlarge
inline constexpr u32 faded = 0x8;       ///< at the theme's `ghost_alpha`
inline constexpr u32 shadow = 0x10;     ///< black, at the theme's `shade`
inline constexpr u32 highlight = 0x20;  ///< at the theme's `highlight`
inline constexpr u32 strong = 0x40;     ///< at three times `ghost_alpha`
}  // namespace blit_flag

/// Flags of `img_c::render_text`. Without any, (x, y) is the top left corner of the line.
namespace text_flag {
inline constexpr u32 font_ui = 0x1;     ///< the theme's font, whichever is passed
inline constexpr u32 font_small = 0x2;  ///< the theme's small font; wins over `font_ui`
/// The code page 437 fonts with square cells of that many pixels. They win over every other font.
inline constexpr u32 fixed_5 = 0x4;
inline constexpr u32 fixed_6 = 0x8;
inline constexpr u32 fixed_7 = 0x10;
inline constexpr u32 fixed_8 = 0x20;
inline constexpr u32 right = 0x40;             ///< x is the right end
inline constexpr u32 center_x = 0x80;          ///< x is the middle
inline constexpr u32 center_in_image = 0x100;  ///< x and y are ignored
inline constexpr u32 baseline = 0x200;         ///< y is the baseline
inline constexpr u32 midline = 0x400;          ///< y is the middle of the letters
inline constexpr u32 center = center_x | midline;
inline constexpr u32 halo = 0x800;     ///< outlined in the theme's `text_halo`
inline constexpr u32 emboss = 0x1000;  ///< the colour's shade over its highlight: the look of disabled text
}  // namespace text_flag

enum class arrow_direction { right, up, left, down };

}  // namespace quillmark::qmkit::sys
