#pragma once

#include "sys/img/color.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// One line of text (the window's label), a separator, a grip, or the header of a collapsible panel.
class static_c : public xclass_c<control_c, cid::control_static> {
public:
    static constexpr u32 style_title = 0x1;  ///< The text interrupts an etched line.
    static constexpr u32 style_edit = 0x2;   ///< The colours of a field.
    static constexpr u32 style_grip = 0x4;
    static constexpr u32 style_hline = 0x8;
    static constexpr u32 style_vline = 0x10;
    static constexpr u32 style_right = 0x20;
    static constexpr u32 style_center = 0x40;
    static constexpr u32 style_small = 0x80;
    static constexpr u32 style_grayed = 0x100;
    static constexpr u32 style_rollup_dn = 0x200;  ///< The header of an open panel.
    static constexpr u32 style_rollup_rt = 0x400;  ///< The header of a closed panel.
    static constexpr u32 style_hilight = 0x800;
    static constexpr u32 style_vertical = 0x1000;  ///< The text reads from bottom to top.

    /// `extra.text` becomes the label.
    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;
    u32 parse_style_word(std::wstring_view word) const override;

    point_t get_content_size() const override;
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }

private:
    bool dimmed() const { return has_style(style_grayed) || !enabled(); }
    bool is_rollup() const { return has_style(style_rollup_dn | style_rollup_rt); }
    u32 text_flags() const;
    point_t padded_text_size() const;
    rgb8_c text_color() const;
    void paint_text(img_c& canvas, const rect_t& rect) const;
};

}  // namespace quillmark::qmkit::sys::ui::control
