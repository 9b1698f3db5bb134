#pragma once

#include <functional>
#include <string_view>

#include "sys/geometry.h"
#include "sys/img/color.h"
#include "sys/ui/codes.h"
#include "sys/vec.h"

namespace quillmark::qmkit::sys {
class img_c;
}

// The toolkit's recurring decorations, drawn into an RGB8 canvas in the theme's colours.
namespace quillmark::qmkit::sys::ui {

class wnd_c;

/// A pixel as the anti-aliased strokes take it.
constexpr vec2_t to_vec2(point_t point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

/// Hands `draw` that part of the canvas turned on its side, so that text drawn there reads from bottom to top.
void draw_sideways(img_c& canvas, const rect_t& rect, const std::function<void(img_c&)>& draw);

/// The slight vertical gradient of every raised face.
void fill_shaded(img_c& canvas, const rect_t& rect, rgb8_c color);

/// Disabled wins over checked, and checked over hot.
void draw_button_face(img_c& canvas, const rect_t& rect, bool disabled, bool checked, bool hot);

/// A box whose corners are rounded by one pixel against the colour `outer`.
void draw_rounded_box(img_c& canvas, const rect_t& rect, rgb8_c outer, rgb8_c fill, rgb8_c outline, bool shaded);

/// The thickness of a strip of tabs.
inline constexpr i32 tab_depth = 20;

/// Where a tab starts in a strip of that length, or with `index` equal to `count`, where the last one ends.
i32 tab_start(size_t index, size_t count, i32 strip_length);

/// A vertical tab reads from bottom to top. `icon` may be null.
void draw_tab(img_c& canvas, const rect_t& rect, std::wstring_view text, bool selected, bool vertical,
              const img_c* icon, bool disabled);

enum class theme_glyph : u32 {
    // Splitter grips (RGB8): 128 x 8 for a horizontal band, 8 x 128 for a vertical one.
    splitter_h = 2,
    splitter_v = 5,
    // The boxes of a docked panel (RGB8).
    panel_close,
    panel_float,
    // The boxes of a caption (RGBA8 masks, inverted when hot).
    close,
    expand,
    restore,
    maximize,
    minimize,
};

/// Replaces `out` by a glyph cut from the theme's strips. An index beyond the last leaves it alone.
void make_theme_glyph(img_c& out, theme_glyph glyph, bool hot);

/// The caption, bottom bar and border of a window that fills `rect`.
void draw_window_bars(img_c& canvas, const rect_t& rect, const wnd_c& window, hit_part pressed, hit_part hot,
                      bool maximized);
void draw_docked_caption(img_c& canvas, const rect_t& rect, const wnd_c& window, hit_part pressed, hit_part hot);
/// In the bottom-right corner of `rect`.
void draw_size_grip(img_c& canvas, const rect_t& rect);

/// A faint 11 x 11 box with an arrow: the mark of a link.
void draw_glyph11(img_c& canvas, point_t corner);
/// A 10 x 10 plug.
void draw_glyph10(img_c& canvas, point_t corner, bool dimmed, bool hot);

}  // namespace quillmark::qmkit::sys::ui
