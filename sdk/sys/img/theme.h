#pragma once

#include <array>
#include <memory>
#include <optional>

#include "sys/img/color.h"
#include "sys/integers.h"

namespace quillmark::qmkit::sys {
class font_c;
class img_c;
}  // namespace quillmark::qmkit::sys

namespace quillmark::qmkit::sys::ui {

enum class theme_color : u8 {
    background,
    face,  ///< unselected tabs, menu bars, docking strips
    text,
    accent,  ///< selections, check marks, the focus frame
    accent_text,
    spartan,  ///< the company's red
    shade_target,
    highlight_target,
    button,
    canvas,  ///< the node graph's background
    field,
    field_text,  ///< also the tint of the stock icons
    list,
    list_text,
    list_header,
    list_selection,
    list_selection_text,
    sunken,  ///< the face of a framed static text
    spare_color_18,
    scroll_track,
    scroll_thumb,
    scroll_arrow,
    tab_strip,
    spare_color_23,
    tooltip_face,
    tooltip_text,
    thumb,  ///< the cells of a thumbnail list
    caption,
    caption_text,
    frame,
    button_frame,
    text_halo,
    contrast,
    tag_red,
    tag_green,
    tag_blue,
    tag_orange,
    tag_yellow,
};

inline constexpr size_t theme_color_count = static_cast<size_t>(theme_color::tag_yellow) + 1;

/// One colour for each `theme_color`.
template <class Color>
struct xpalette_t {
    std::array<Color, theme_color_count> entries{};

    constexpr Color operator[](theme_color index) const { return entries[static_cast<size_t>(index)]; }
};

/// The toolkit's sizes in pixels, the same for both palettes.
struct theme_metrics_t {
    int caption_docked_height = 15;
    int caption_childtool_height = 38;
    int caption_height = 21;
    int caption_floating_height = 19;
    int caption_tool_height = 17;
    int bottom_bar_height = 17;
    int caption_icon_inset = 3;
    int border_width = 1;
    int size_grip = 16;
    int pad_x = 3;
    int pad_y = 1;
    int list_header_height = 20;
    int list_row_height = 18;
    int list_padding = 4;
    int menu_row_height = 24;  ///< also the width of the icon gutter
    int menu_icon_size = 20;
    int menu_grip_height = 12;  ///< the band above a popup's first row
    int menu_pad = 8;           ///< separator height and text padding
    int scrollbar_width = 13;
    int scrollbar_gap = 2;
    int scroll_arrow_length = 16;
    int scroll_track_frame = 1;
    int scroll_thumb_min = 12;
    int static_padding = 3;
    int thumb_frame = 2;
    int thumb_label_height = 12;
    int thumb_header_height = 16;
    int thumb_zoom_label = 80;   ///< where the zoom track starts
    int thumb_zoom_margin = 10;  ///< from the zoom track's end to the right edge
    int thumb_min = 16;
    int thumb_max = 192;
    int thumb_row_threshold = 64;  ///< lower cells are listed one to a row
    int toolbar_margin = 2;
    int toolbar_separator = 8;
    int tooltip_padding = 5;
};

/// White RGBA8 pictures whose alpha is the shape.
struct theme_strips_t {
    /// Three columns of 8 x 128: grip dots, a triangle pointing right, a triangle pointing left.
    std::unique_ptr<const img_c> splitter_strip;
    /// Five cells of 16 x 16: maximise, restore, pin lying, pin standing, close.
    std::unique_ptr<const img_c> tool_buttons;
    /// Five cells of 16 x 16: maximise, restore, minimise, four arrows, close.
    std::unique_ptr<const img_c> caption_buttons;
};

/// The two Latin-1 fonts, and the fonts to which they hand every other character.
struct theme_fonts_t {
    std::unique_ptr<const font_c> font_ui;
    std::unique_ptr<const font_c> font_small;
    std::unique_ptr<const font_c> font_ui_unicode;
    std::unique_ptr<const font_c> font_small_unicode;
};

/// The look of everything the SDK draws: `theme.colors[theme_color::text]`, `theme.caption_height`.
struct theme_t : theme_metrics_t {
    ~theme_t();

    bool light = false;
    u8 ghost_alpha = 0;  ///< the opacity of disabled pictures
    u8 shade = 0;        ///< how far `theme_shade` moves a colour, of 255
    u8 highlight = 0;    ///< how far `theme_highlight` moves a colour, of 255
    xpalette_t<rgb8_c> colors;
    xpalette_t<rgba8_c> colors_rgba;
    theme_strips_t strips;  ///< null unless `ready`
    theme_fonts_t fonts;    ///< null unless `ready`
    bool ready = false;
};

/// The process's one theme. It changes only in `theme_init` and `theme_shutdown`.
extern const theme_t& theme;

/// Builds the theme unless it is ready: light for the product "Ker3", dark for any other and for null.
void theme_init(const wchar_t* product_code = nullptr);

/// Frees the fonts and strips; colours and factors keep their values.
void theme_shutdown();

/// `base`, by default the background, moved toward `shade_target`.
rgb8_c theme_shade(std::optional<rgb8_c> base = {});

/// `base`, by default the background, moved toward `highlight_target`.
rgb8_c theme_highlight(std::optional<rgb8_c> base = {});

}  // namespace quillmark::qmkit::sys::ui
