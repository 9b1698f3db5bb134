#pragma once

#include <variant>
#include <vector>

#include "plugins/common/win32/dialog.h"

namespace quillmark::Vph {

/// A tab control and its pages, which are its children and go with it.
struct tab_set_t {
    struct page_t {
        const wchar_t* name;
        std::variant<i32, dlgtemplate_c> layout;  ///< the id of a dialog resource, or a template
        dialog_proc_t proc;
        HWND window = nullptr;
    };

    /// Replaces the pages, and shows the one of index `initial`.
    void setup(HWND dialog, i32 control_id, std::vector<page_t> new_pages, size_t initial);

    /// Shows the page whose tab is selected, and no other.
    void show_selected() const;

    HWND tabs = nullptr;
    std::vector<page_t> pages;
};

}  // namespace quillmark::Vph
