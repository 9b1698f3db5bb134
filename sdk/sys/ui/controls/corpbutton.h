#pragma once

#include "sys/img/image.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// The maker's logo. A click opens the maker's web site.
class corpbutton_c : public xclass_c<control_c, cid::control_corpbutton> {
public:
    static constexpr u32 style_dark = 0x1;  ///< Sunken, on the company's red.
    static constexpr u32 style_light = 0x2;

    corpbutton_c();

    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;

    point_t get_content_size() const override { return logo_.bounds().size(); }
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    void on_left_up(point_t) override;

private:
    img_c logo_;  ///< Its green channel is the coverage of the ink.
};

}  // namespace quillmark::qmkit::sys::ui::control
