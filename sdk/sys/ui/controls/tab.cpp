#include "sys/ui/controls/tab.h"

#include "sys/img/stock_icon.h"
#include "sys/img/theme.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr i32 page_inset = 4;

}  // namespace

u32 tab_c::parse_style_word(std::wstring_view word) const {
    static constexpr style_word_t words[] = {{L"vertical", style_vertical}};
    return find_style_word(words, word);
}

size_t tab_c::add_page(wnd_c& window, std::wstring_view label, std::string_view stock_icon) {
    const size_t index = pages_.size();
    const i64 icon = stock_icon.empty() ? -1 : static_cast<i64>(get_stock_icon_into(images(), stock_icon));
    pages_.push_back({icon, &window, wstring_c(label)});
    window.set_rect(page_rect(), false);
    return index;
}

bool tab_c::select_page(size_t index) {
    if (index >= pages_.size() || std::cmp_equal(index, active_page_)) return false;
    active_page_ = static_cast<i64>(index);

    // Hiding a page moves the focus, and the control that loses it may end the dialog.
    const weak<wnd_c> self = this;
    for (size_t i = 0; self && i < pages_.size(); ++i) {
        if (const weak<wnd_c> window = pages_[i].window) window->show(i == index ? show_mode::show : show_mode::hide);
    }
    return true;
}

rect_t tab_c::strip_rect(i32 start, i32 end, i32 from_depth, i32 to_depth) const {
    return rect_t::at(oriented({start, from_depth}), oriented({end - start, to_depth - from_depth}));
}

i32 tab_c::start_of(size_t index) const { return tab_start(index, pages_.size(), strip_length()); }

rect_t tab_c::tab_rect(size_t index) const { return strip_rect(start_of(index), start_of(index + 1), 0, tab_depth); }

rect_t tab_c::page_rect() const {
    const rect_t inside = get_client_rect().inset(page_inset);
    const point_t corner = inside.origin() + oriented({0, tab_depth});
    return {corner.x, corner.y, std::max(corner.x, inside.x1), std::max(corner.y, inside.y1)};
}

point_t tab_c::get_content_size() const {
    point_t largest;
    for (const page_t& page : pages_) {
        const point_t size = page.window ? page.window->get_content_size() : point_t{};
        largest = {std::max(largest.x, size.x), std::max(largest.y, size.y)};
    }
    return largest + oriented({2 * page_inset, 2 * page_inset + tab_depth});
}

void tab_c::paint(img_c& canvas, const rect_t& client, point_t) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        draw_tab(canvas, tab_rect(i).moved(client.origin()), pages_[i].label, std::cmp_equal(i, active_page_),
                 has_style(style_vertical), image(pages_[i].icon), !enabled());
    }
    const auto fill_rest = [&](i32 from_depth, i32 to_depth, rgb8_c color) {
        const rect_t rest = strip_rect(start_of(pages_.size()), strip_length(), from_depth, to_depth);
        canvas.fill_rect(rest.moved(client.origin()), color);
    };
    fill_rest(0, tab_depth - 1, theme.colors[theme_color::tab_strip]);
    fill_rest(tab_depth - 1, tab_depth, theme_highlight());
}

void tab_c::on_size(point_t, size_state) {
    const weak<wnd_c> self = this;
    for (size_t i = 0; self && i < pages_.size(); ++i) {
        if (const weak<wnd_c> window = pages_[i].window) window->set_rect(page_rect(), false);
    }
    if (self) redraw();
}

void tab_c::on_left_down(point_t point) {
    const weak<wnd_c> self = this;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!tab_rect(i).contains(point)) continue;
        if (select_page(i) && self) redraw();
        return;
    }
}

}  // namespace quillmark::qmkit::sys::ui::control
