// The elements of the layout language, and what each builds.

#include "sys/img/theme.h"
#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/button.h"
#include "sys/ui/controls/combobox.h"
#include "sys/ui/controls/listbox.h"
#include "sys/ui/controls/progress.h"
#include "sys/ui/controls/slider.h"
#include "sys/ui/controls/spinner.h"
#include "sys/ui/controls/static.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/controls/thumblist.h"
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
    const auto [style, frame_word] = control.parse_style(request.element.get_attr(L"style", L""));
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
    const auto find = [&](std::wstring_view end) {
        return request.parent.find_child(request.element.get_attr(end, L""));
    };
    if (wnd_c* const first = find(L"a")) request.parent.add_border(*first, find(L"b"));
}

wnd_c* create_custom(const request_t& request) {
    const auto factory = find_factory(request.parent, &wnd_data_t::custom_c, request.element.get_attr(L"class", L""));
    return factory ? factory(request) : nullptr;
}

void build_custom(const request_t& request) {
    wnd_c* const window = create_custom(request);
    if (window && !request.element.children().empty()) window->build_form_content(request.element);
}

void build_form(const request_t& request) {
    if (*request.element.get_attr(L"class", L"")) {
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
        if (name == request.element.get_attr(L"bgcolor", L"")) bitmap.background = color;
    }
    create(bitmap, request);
}

void build_progress(const request_t& request) { create(add<progress_c>(request), request, {.maximum = 100}); }

void build_thumblist(const request_t& request) {
    auto& list = add<thumblist_c>(request);
    list.set_thumb_size(request.element.get_attr_int(L"dw", 0), request.element.get_attr_int(L"dh", 0), 1);
    create(list, request);
}

struct element_t {
    std::wstring_view name;
    void (*build)(const request_t&);
};

constexpr element_t elements[] = {
    {L"bitmap", build_bitmap},
    {L"border", build_border},
    {L"button", build_with_text<button_c>},
    {L"combobox", build_plain<combobox_c>},
    {L"custom", build_custom},
    {L"editbox", build_with_text<editbox_c>},
    {L"form", build_form},
    {L"group", build_group},
    {L"listbox", build_plain<listbox_c>},
    {L"output", build_with_text<output_c>},
    {L"progress", build_progress},
    {L"sep", build_space},
    {L"slider", build_plain<slider_c>},
    {L"spinner", build_plain<spinner_c>},
    {L"static", build_with_text<static_c>},
    {L"textbox", build_with_text<textbox_c>},
    {L"thumblist", build_thumblist},
};

}  // namespace

void build_element(const custom_request_t& request) {
    const auto* const element = std::ranges::find(elements, request.element.name().view(), &element_t::name);
    if (element != std::end(elements)) element->build(request);
}

}  // namespace quillmark::qmkit::sys::ui::forms
