// What the filter's dialog and its pages share.
#pragma once

#include "plugins/common/win32/dialog_bridge.h"
#include "plugins/tonemap/previews.h"
#include "plugins/tonemap/win32/resource_ids.h"
#include "plugins/tonemap/win32/tab_set.h"

namespace quillmark::Vph {

/// Lives as long as the dialog, and then gives the previews' memory back to the host.
struct ui_state_t {
    explicit ui_state_t(filter_call_t& filter_call) : call(filter_call) {}
    ui_state_t(const ui_state_t&) = delete;
    ui_state_t& operator=(const ui_state_t&) = delete;

    ~ui_state_t() {
        free_previews(call);
        free_planes(call.buffer_procs, *call.buffers);
    }

    HWND information_page() const { return information_tabs.pages.front().window; }

    filter_call_t& call;
    HWND dialog = nullptr;
    u32 flags = 0;  ///< `dialog_flag` bits
    tab_set_t parameter_tabs, information_tabs;
    statistics_t statistics;
    bool host_failed = false;  ///< from then on there are no previews, but the controls go on working
};

}  // namespace quillmark::Vph
