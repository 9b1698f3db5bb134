#pragma once

#include <optional>
#include <span>

#include "sys/ui/wnd.h"

namespace quillmark::qmkit::sys::ui {

/// What a control may be given at creation besides its title. Each class reads the part that it knows.
struct create_extra_t {
    std::optional<std::wstring_view> text;
    u32 maximum = 0;
};

/// One word of a control's "style" text and its bits.
struct style_word_t {
    std::wstring_view word;
    u32 bits;
};

/// The bits of `word` in the table, ignoring ASCII case; 0 when it is not there.
u32 find_style_word(std::span<const style_word_t> table, std::wstring_view word);

/// A child window with a word of options of its own class.
class control_c : public xclass_c<wnd_c, cid::control> {
public:
    struct parsed_style_t {
        u32 style = 0;
        u32 frame_word = frame::child;
    };

    /// Makes the native window, hidden and with an empty client area, and lists the control among the children of
    /// `parent`. That gives the parent no ownership; `wnd_c::make_child` does.
    virtual bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word, const create_extra_t& extra);
    bool create_child(wnd_c& parent, u32 style = 0, const create_extra_t& extra = {});
    bool create_child_ex(wnd_c& parent, u32 control_id, u32 style = 0, const create_extra_t& extra = {});

    /// Sorts the blank-separated words of a "style" text into the two words that `create` takes.
    parsed_style_t parse_style(std::wstring_view text) const;
    /// The style bits of a word that is no frame word; see `find_style_word`.
    virtual u32 parse_style_word(std::wstring_view /*word*/) const { return 0; }

    u32 style() const { return style_; }
    bool has_style(u32 bits) const { return has_any(style_, bits); }
    void set_style(u32 style) { style_ = style; }

    /// A number by which an owner tells its controls apart.
    u32 control_id() const { return control_id_; }
    void set_control_id(u32 id) { control_id_ = id; }

private:
    u32 style_ = 0;
    u32 control_id_ = 0;
};

}  // namespace quillmark::qmkit::sys::ui
