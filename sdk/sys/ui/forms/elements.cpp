// The elements of the layout language, and what each builds.

#include "sys/img/theme.h"
#include "sys/ui/controls/attributes.h"
#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/button.h"
#include "sys/ui/controls/canvas.h"
#include "sys/ui/controls/combobox.h"
#include "sys/ui/controls/explorer.h"
#include "sys/ui/controls/listbox.h"
#include "sys/ui/controls/menu.h"
#include "sys/ui/controls/progress.h"
#include "sys/ui/controls/slider.h"
#include "sys/ui/controls/spinner.h"
#include "sys/ui/controls/static.h"
#include "sys/ui/controls/tab.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/controls/thumblist.h"
#include "sys/ui/controls/toolbar.h"
#include "sys/ui/forms/language.h"

namespace quillmark::qmkit::sys::ui::forms {
namespace {

using namespace control;
using request_t = custom_request_t;
using xml::atom_c;

/// Constructs the element's control and gives it its parent, its name and its place in the layout.
template <class Control>
Control& add(const request_t& request) {
    return request.parent.adopt_child(make_owned<Control>(), request.hash, &request.layout, request.sizing);
}

bool create(control_c& control, const request_t& request, const create_extra_t& extra = {}) {
    const auto [style, frame_word] = control.parse_style(request.element.get_attr(L"style"));
    return control.create(request.parent, request.title, style, frame_word, extra);
}

template <class Control>
void build_plain(const request_t& request) {
    create(add<Control>(request), request);
}

template <class Control>
void build_with_text(const request_t& request) {
    create_extra_t extra;
    if (request.element.has_text()) extra.text = request.element.get_text();
    create(add<Control>(request), request, extra);
}

void build_space(const request_t& request) {
    const point_t size = request.sizing.fixed;
    request.layout.add_space({size == point_t{} ? sizing_mode::stretch : sizing_mode::fixed, size});
}

void build_group(const request_t& request) {
    request.layout.add_layout(parse_layout(request.parent, request.element), request.sizing);
}

void build_border(const request_t& request) {
    const auto find = [&](std::wstring_view end) { return request.parent.find_child(request.element.get_attr(end)); };
    if (wnd_c* const first = find(L"a")) request.parent.add_border(*first, find(L"b"));
}

wnd_c* create_custom(const request_t& request) {
    const auto factory = find_factory(request.parent, &wnd_data_t::custom_c, request.element.get_attr(L"class"));
    return factory ? factory(request) : nullptr;
}

void build_custom(const request_t& request) {
    wnd_c* const window = create_custom(request);
    if (window && !request.element.children().empty()) window->build_form_content(request.element);
}

void build_form(const request_t& request) {
    if (*request.element.get_attr(L"class")) {
        if (wnd_c* const window = create_custom(request)) window->build_form_content(request.element);
    } else if (auto& panel = add<control_c>(request); create(panel, request)) {
        panel.build_form_content(request.element);
    }
}

void build_bitmap(const request_t& request) {
    const std::pair<std::wstring_view, rgb8_c> colors[] = {
        {L"white", rgb8_c::white},
        {L"black", rgb8_c::black},
        {L"frg", theme.colors[theme_color::face]},
        {L"spartan", theme.colors[theme_color::spartan]},
    };
    auto& bitmap = add<bitmap_c>(request);
    for (const auto& [name, color] : colors) {
        if (name == request.element.get_attr(L"bgcolor")) bitmap.background = color;
    }
    create(bitmap, request);
}

void build_progress(const request_t& request) { create(add<progress_c>(request), request, {.maximum = 100}); }

void build_thumblist(const request_t& request) {
    auto& list = add<thumblist_c>(request);
    list.set_thumb_size(request.element.get_attr_int(L"dw"), request.element.get_attr_int(L"dh"), 1);
    create(list, request);
}

/// Adds what a child of a toolbar or menu stands for: the command item or tool that it names, or else a separator.
template <class Control>
void add_entry(const wnd_c& window, const atom_c& entry, Control& control) {
    const bool is_tool = entry.name() == L"tool";
    if (!is_tool && entry.name() != L"cmdui") return control.add_separator();
    cmdui_c* const item = is_tool ? window.find_tool(entry.get_text()) : window.find_cmdui(entry.get_text());
    if (item) control.add_cmdui(*item);
}

void fill_toolbar(const wnd_c& window, const atom_c& element, toolbar_c& toolbar) {
    for (const atom_c& entry : element.children()) {
        if (is_wanted(window, entry)) add_entry(window, entry, toolbar);
    }
}

void fill_menu(const wnd_c& window, const atom_c& element, menu_c& menu) {
    for (const atom_c& entry : element.children()) {
        if (!is_wanted(window, entry)) continue;
        if (entry.name() == L"menu") {
            menu_c& submenu = menu.add_submenu(make_owned<menu_c>());
            submenu.set_label(entry.get_attr(L"label"));
            fill_menu(window, entry, submenu);
        } else {
            add_entry(window, entry, menu);
        }
    }
}

void fill_tab_pages(const wnd_c& window, const atom_c& element, tab_c& tab) {
    size_t selected = 0;
    for (const atom_c& description : element.children(L"page")) {
        if (!is_wanted(window, description)) continue;
        auto& page = tab.make_child<control_c>();
        if (!page.create_child(tab)) continue;
        const size_t index = tab.add_page(page, description.get_attr(L"label"), narrow(description.get_attr(L"icon")));
        page.build_form_content(description);
        if (description.get_attr_bool(L"selected")) selected = index;
    }
    tab.select_page(selected);
}

void build_toolbar(const request_t& request) {
    auto& toolbar = add<toolbar_c>(request);
    toolbar.set_button_size(request.element.get_attr_int(L"dw"), request.element.get_attr_int(L"dh"));
    fill_toolbar(request.parent, request.element, toolbar);
    create(toolbar, request);
}

void build_menu(const request_t& request) {
    auto& menu = add<menu_c>(request);
    fill_menu(request.parent, request.element, menu);
    create(menu, request);
}

void build_tab(const request_t& request) {
    if (auto& tab = add<tab_c>(request); create(tab, request)) fill_tab_pages(request.parent, request.element, tab);
}

struct element_t {
    std::wstring_view name;
    void (*build)(const request_t&);
};

constexpr element_t elements[] = {
    {L"attributes", build_plain<attributes_c>},
    {L"bitmap", build_bitmap},
    {L"border", build_border},
    {L"button", build_with_text<button_c>},
    {L"canvas", build_plain<canvas_c>},
    {L"combobox", build_plain<combobox_c>},
    {L"custom", build_custom},
    {L"editbox", build_with_text<editbox_c>},
    {L"explorer", build_plain<explorer_c>},
    {L"form", build_form},
    {L"group", build_group},
    {L"listbox", build_plain<listbox_c>},
    {L"menu", build_menu},
    {L"output", build_plain<output_c>},
    {L"progress", build_progress},
    {L"sep", build_space},
    {L"slider", build_plain<slider_c>},
    {L"spinner", build_plain<spinner_c>},
    {L"static", build_with_text<static_c>},
    {L"tab", build_tab},
    {L"textbox", build_with_text<textbox_c>},
    {L"thumblist", build_thumblist},
    {L"toolbar", build_toolbar},
};

}  // namespace

void build_element(const custom_request_t& request) {
    const auto* const element = std::ranges::find(elements, request.element.name().view(), &element_t::name);
    if (element != std::end(elements)) element->build(request);
}

}  // namespace quillmark::qmkit::sys::ui::forms
