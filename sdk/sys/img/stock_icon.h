#pragma once

#include <span>
#include <string_view>

#include "sys/img/color.h"
#include "sys/integers.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys {
class img_c;
}

namespace quillmark::qmkit::sys::ui {

inline constexpr int stock_icon_size = 32;

/// The cell of the icon called `name`, in any letter case. Unknown names give 0, the cell of "NEW".
u32 find_stock_icon(std::string_view name);

/// Makes `out` the named RGBA8 icon. `tint` paints it in the theme's `field_text`, keeping its alpha.
void get_stock_icon(img_c& out, std::string_view name, bool tint = true);

/// Paints an RGBA8 icon in one colour, keeping its alpha. Ignores other formats.
void tint_icon(img_c& icon, rgb8_c color);

/// Appends the named icon to `list` and returns its index there.
size_t get_stock_icon_into(xvector_c<img_c>& list, std::string_view name, bool tint = true);

/// Makes `out` a copy of one cell of an RGB8 or RGBA8 sheet, counted left to right, then top to bottom.
/// `out` is left as it was when the sheet has no such cell.
void cut_sprite(img_c& out, size_t index, int cell_width, int cell_height, const img_c& sheet);

/// The same for a sheet that is still an encoded image file; each call decodes it.
void cut_sprite(img_c& out, size_t index, int cell_width, int cell_height, std::span<const u8> file);

}  // namespace quillmark::qmkit::sys::ui
