#include "plugins/common/win32/about.h"
#include "plugins/gbuffer_import/importer.h"
#include "plugins/gbuffer_import/win32/import_dialog.h"
#include "plugins/gbuffer_import/win32/resource_ids.h"
#include "sys/ui/keyboard.h"

extern "C" __declspec(dllexport) void PluginMain(std::int16_t selector, void* record, std::intptr_t*,
                                                 std::int16_t* result) {
    using namespace quillmark::Vph;
    import_main(selector, record, result,
                {.about = [](void* owner_window) { show_module_about(owner_window, IDC_VERSION, IDC_WEB_SITE); },
                 .edit = run_import_dialog,
                 .shift_held = [] { return sys::ui::os_is_modifier_down(sys::ui::modifier::shift); }});
}
