#pragma once

#include <span>

#include "plugins/common/plugin.h"
#include "sys/geometry.h"
#include "sys/text/string_list.h"

namespace quillmark::Vph {

/// The style bits that our templates use, as Windows defines them.
namespace window_style {
inline constexpr u32 child = 0x40000000;
inline constexpr u32 visible = 0x10000000;
inline constexpr u32 clip_siblings = 0x04000000;
inline constexpr u32 clip_children = 0x02000000;
inline constexpr u32 vertical_scroll = 0x00200000;
inline constexpr u32 group = 0x00020000;
inline constexpr u32 tab_stop = 0x00010000;

// The low bits mean something else to each class of window.
inline constexpr u32 dialog_fixed_font = 0x08;
inline constexpr u32 dialog_set_font = 0x40;
inline constexpr u32 auto_check_box = 0x03;
inline constexpr u32 group_box = 0x07;
inline constexpr u32 drop_down_list = 0x03;
inline constexpr u32 plain_trackbar = 0x18;  ///< a blunt thumb and no ticks

inline constexpr u32 extended_client_edge = 0x200;
inline constexpr u32 extended_control_parent = 0x10000;
}  // namespace window_style

/// A Win32 dialog template in memory, in the standard layout. It is complete after every call.
/// Texts are Latin-1 and rectangles in dialog units.
class dlgtemplate_c {
public:
    struct item_t {
        std::string_view text;
        u32 style = 0, extended_style = 0;
        sys::rect_t rect;
        i32 id = no_id;
    };

    using names_t = sys::xstring_list_c<char, u16>;

    static constexpr i32 no_id = -1;

    /// Without a `font_face` the dialog has the system's font.
    dlgtemplate_c(std::string_view title, u32 style, const sys::rect_t& rect, const char* font_face, u16 point_size,
                  u32 extended_style);

    void add_button(const item_t& item) { add_predefined(0x80, item); }
    void add_edit(const item_t& item) { add_predefined(0x81, item); }
    void add_static(const item_t& item) { add_predefined(0x82, item); }
    void add_combobox(const item_t& item) { add_predefined(0x85, item); }
    void add_control(std::string_view class_name, const item_t& item);
    void add_groupbox(std::string_view text, const sys::rect_t& rect, i32 id = no_id);

    /// Notes a symbolic name for a control id.
    void add_name(std::string_view name, i32 id);

    i32 height() const;
    void raise_height(i32 least);

    std::span<const u8> bytes() const { return {bytes_.data(), bytes_.count()}; }
    const names_t& names() const { return names_; }

private:
    void add_predefined(u16 class_atom, const item_t& item);
    void begin_item(const item_t& item);
    void end_item(const item_t& item);

    u16 word_at(size_t offset) const;
    void set_word(size_t offset, u32 word);
    void put_word(u32 word);
    void put_styles(u32 style, u32 extended_style);
    void put_rect(const sys::rect_t& rect);
    void put_text(std::string_view text);

    sys::xvector_c<u8> bytes_;
    names_t names_;
};

}  // namespace quillmark::Vph
