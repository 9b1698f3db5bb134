// From a form element to a layout: sizing and conditions.

#include "sys/img/stock_icon.h"
#include "sys/text/format.h"
#include "sys/ui/docks.h"
#include "sys/ui/forms/language.h"
#include "sys/ui/list_layout.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using xml::atom_c;

point_t pair_of(const atom_c& element, std::wstring_view x, std::wstring_view y) {
    return {element.get_attr_int(x), element.get_attr_int(y)};
}

owned<layout_c> make_layout(std::wstring_view kind) {
    if (kind == L"hlist") return make_owned<layout::hlist_c>();
    if (kind == L"docks") return make_owned<layout::docks_c>();
    return make_owned<layout::vlist_c>();
}

sizing_t sizing_of(const atom_c& element, bool horizontal) {
    const std::wstring_view size = element.get_attr(L"size");
    const i32 length = xatoi(size);
    return {.mode = size.empty()     ? sizing_mode::stretch
                    : size == L"fit" ? sizing_mode::natural
                                     : sizing_mode::fixed,
            .fixed = horizontal ? point_t{length, 0} : point_t{0, length},
            .min = pair_of(element, L"minw", L"minh"),
            .max = pair_of(element, L"maxw", L"maxh"),
            .margin = pair_of(element, L"padx", L"pady")};
}

}  // namespace

bool forms::is_wanted(const wnd_c& window, const atom_c& element) {
    if (element.find_attr(L"ifdef") && !window.test_symbol(element.get_attr(L"ifdef"))) return false;
    return !window.test_symbol(element.get_attr(L"ifndef"));
}

owned<layout_c> forms::parse_layout(wnd_c& window, const atom_c& element) {
    owned<layout_c> layout = make_layout(element.get_attr(L"layout"));
    for (const atom_c& child : element.children()) {
        if (!is_wanted(window, child)) continue;
        build_element({child, window, child.get_attr(L"hash"), child.get_attr(L"title"), *layout,
                       sizing_of(child, layout->is_a(cid::layout_hlist))});
    }
    return layout;
}

void forms::set_stock_icon(wnd_c& window, std::wstring_view name) {
    img_c icon;
    get_stock_icon(icon, narrow(name));
    window.set_icon(icon);
}

void wnd_c::build_form_content(const atom_c& element) {
    owned<layout_c> layout = forms::parse_layout(*this, element);
    if (element.find_attr(L"icon")) forms::set_stock_icon(*this, element.get_attr(L"icon"));
    layout->set_margins(pair_of(element, L"padx", L"pady"));
    show_children(true);  // First, as a docking layout hides all but the active tabs.
    set_layout(std::move(layout));
    on_content_created();
    pimpl_->state |= wnd_state::content_built;
}

bool wnd_c::test_symbol(std::wstring_view symbols) const {
    wstring_c symbol;
    for (i64 next = 0; (next = symbol.next_token(symbols, static_cast<size_t>(next))) >= 0;) {
        for (const wnd_c* window = this; window; window = window->parent()) {
            const symbol_state answer = window->is_defined(symbol);
            if (answer != symbol_state::unknown) return answer == symbol_state::defined;
        }
    }
    return false;
}

}  // namespace quillmark::qmkit::sys::ui
