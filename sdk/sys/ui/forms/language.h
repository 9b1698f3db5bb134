#pragma once

#include "sys/ui/pimpl_wnd.h"
#include "sys/xml/atom.h"

// What the sources of the form loader share. The language is described in docs/forms.md.
namespace quillmark::qmkit::sys::ui::forms {

/// Whether the element's "ifdef" and "ifndef" let it be built in that window.
bool is_wanted(const wnd_c& window, const xml::atom_c& element);

/// A layout of the kind that `element` names, with an entry for each of its children. The controls go to `window`.
owned<layout_c> parse_layout(wnd_c& window, const xml::atom_c& element);

/// Builds one child of a form or group. An unknown element builds nothing.
void build_element(const custom_request_t& request);

/// The factory of that class in the nearest window, this one included, whose table has one. It may be empty.
template <class Record>
decltype(Record::factory) find_factory(const wnd_c& start, xvector_c<Record> wnd_data_t::*table,
                                       std::wstring_view class_name) {
    for (const wnd_c* window = &start; window && !class_name.empty(); window = window->parent()) {
        for (const Record& record : window->pimpl().*table) {
            if (record.name == class_name) return record.factory;
        }
    }
    return {};
}

void set_stock_icon(wnd_c& window, std::wstring_view name);

}  // namespace quillmark::qmkit::sys::ui::forms
