#include "sys/ui/controls/toolbar.h"

#include "sys/img/theme.h"
#include "sys/ui/controls/button.h"
#include "sys/ui/controls/corpbutton.h"
#include "sys/ui/list_layout.h"

namespace quillmark::qmkit::sys::ui::control {

bool toolbar_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word, const create_extra_t& extra) {
    if (!control_c::create(parent, title, style, frame_word, extra)) return false;
    rebuild();
    return true;
}

u32 toolbar_c::parse_style_word(std::wstring_view word) const {
    static constexpr style_word_t words[] = {
        {L"vertical", style_vertical},
        {L"nolabels", style_nolabels},
        {L"ad", style_ad},
        {L"light", style_light},
    };
    return find_style_word(words, word);
}

void toolbar_c::set_button_size(i32 width, i32 height) {
    button_size_ = {width > 0 ? width : default_button_size.x, height > 0 ? height : default_button_size.y};
}

u32 toolbar_c::button_style(bool joins_previous, bool joins_next) const {
    const bool vertical = has_style(style_vertical);
    u32 bits = with_bits(button_c::style_flat, button_c::style_nolabel, has_style(style_nolabels));
    if (joins_previous) bits |= vertical ? button_c::style_magnet_u : button_c::style_magnet_l;
    if (joins_next) bits |= vertical ? button_c::style_magnet_d : button_c::style_magnet_r;
    return bits;
}

void toolbar_c::rebuild() {
    const weak<wnd_c> self = this;
    const std::vector<cmdui_c*> items = std::exchange(items_, {});
    destroy_children();
    if (!self) return;

    const bool vertical = has_style(style_vertical);
    const auto oriented = [&](i32 along, i32 across) {
        return vertical ? point_t{across, along} : point_t{along, across};
    };
    owned<layout_c> list = vertical ? owned<layout_c>(make_owned<layout::vlist_c>()) : make_owned<layout::hlist_c>();
    const auto add_gap = [&](i32 length) { list->add_space({sizing_mode::fixed, oriented(length, 0)}); };
    const sizing_t button_sizing{sizing_mode::fixed, button_size_, {}, {}, oriented(0, theme.toolbar_margin)};

    add_gap(theme.toolbar_margin);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]) {
            auto& button = adopt_child(make_owned<button_c>(items[i]), {}, list.get(), button_sizing);
            button.create_child(*this, button_style(i > 0 && items[i - 1], i + 1 < items.size() && items[i + 1]));
            button.enable(enabled());
        } else {
            add_gap(theme.toolbar_separator);
        }
    }
    add_gap(theme.toolbar_margin);
    list->add_space({sizing_mode::stretch});

    if (!vertical && has_style(style_ad)) {
        auto& logo = adopt_child(make_owned<corpbutton_c>(), {}, list.get());
        logo.create_child(*this, has_style(style_light) ? corpbutton_c::style_light : corpbutton_c::style_dark);
    }
    show_children(true);
    set_layout(std::move(list));
}

point_t toolbar_c::get_content_size() const {
    const point_t size = control_c::get_content_size();
    const i32 margins = 2 * theme.toolbar_margin;
    if (has_style(style_vertical)) return {std::max(size.x, button_size_.x + margins), size.y};
    return {size.x, std::max(size.y, button_size_.y + margins)};
}

}  // namespace quillmark::qmkit::sys::ui::control
