#include "plugins/common/win32/about.h"
#include "plugins/tonemap/filter.h"
#include "plugins/tonemap/win32/filter_dialog.h"
#include "plugins/tonemap/win32/resource_ids.h"

extern "C" __declspec(dllexport) void PluginMain(std::int16_t selector, void* record, std::intptr_t* data,
                                                 std::int16_t* result) {
    using namespace quillmark::Vph;
    filter_main(selector, record, data, result,
                {.about = [](void* owner_window) { show_module_about(owner_window, IDC_VERSION, IDC_WEB_SITE); },
                 .edit = run_filter_dialog});
}
