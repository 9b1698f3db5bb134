#include "plugins/tonemap/win32/tab_set.h"

#include <commctrl.h>
#include <uxtheme.h>

namespace quillmark::Vph {

void tab_set_t::setup(HWND dialog, i32 control_id, std::vector<page_t> new_pages, size_t initial) {
    for (const page_t& page : pages) DestroyWindow(page.window);
    pages = std::move(new_pages);
    tabs = GetDlgItem(dialog, control_id);
    TabCtrl_DeleteAllItems(tabs);

    for (page_t& page : pages) {
        const TCITEMW tab{.mask = TCIF_TEXT | TCIF_IMAGE, .pszText = const_cast<wchar_t*>(page.name), .iImage = -1};
        TabCtrl_InsertItem(tabs, TabCtrl_GetItemCount(tabs), &tab);
        page.window = std::visit([&](const auto& layout) { return create_page(layout, tabs, page.proc); }, page.layout);
        EnableThemeDialogTexture(page.window, ETDT_ENABLETAB);

        RECT area;
        GetClientRect(tabs, &area);
        TabCtrl_AdjustRect(tabs, FALSE, &area);
        MoveWindow(page.window, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
    }
    TabCtrl_SetCurSel(tabs, initial);
    show_selected();
}

void tab_set_t::show_selected() const {
    const auto selected = static_cast<size_t>(TabCtrl_GetCurSel(tabs));
    for (size_t index = 0; index < pages.size(); ++index)
        ShowWindow(pages[index].window, index == selected ? SW_SHOW : SW_HIDE);
}

}  // namespace quillmark::Vph
