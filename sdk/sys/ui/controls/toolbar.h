#pragma once

#include <vector>

#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// A strip of buttons for command items. Entries wait for the next `create` or `rebuild`, which uses them up.
class toolbar_c : public xclass_c<control_c, cid::control_toolbar> {
public:
    static constexpr u32 style_vertical = 0x1;
    static constexpr u32 style_nolabels = 0x2;
    static constexpr u32 style_ad = 0x4;     ///< A horizontal toolbar ends in the logo button.
    static constexpr u32 style_light = 0x8;  ///< That button's light variant.

    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;
    u32 parse_style_word(std::wstring_view word) const override;

    /// For the next build. 0 stands for the default.
    void set_button_size(i32 width, i32 height);
    /// The item is not owned, and has to outlive its button.
    void add_cmdui(cmdui_c& item) { items_.push_back(&item); }
    void add_separator() { items_.push_back(nullptr); }
    /// Replaces all buttons by those of the entries added since the last build.
    void rebuild();

    point_t get_content_size() const override;
    bool propagates_enable() const override { return true; }

private:
    static constexpr point_t default_button_size{80, 36};

    u32 button_style(bool joins_previous, bool joins_next) const;

    std::vector<cmdui_c*> items_;  ///< Null for a separator.
    point_t button_size_ = default_button_size;
};

}  // namespace quillmark::qmkit::sys::ui::control
