#include "plugins/gbuffer_import/importer.h"
#include "sys/sysinfo.h"
#include "tests/plugins/gbuffer_import/fixture.h"

namespace quillmark::Vph {

ps::entry_t importer_under_test() {
    sys::sysinfo_init();
    return [](i16 selector, void* record, std::intptr_t*, i16* result) { import_main(selector, record, result, {}); };
}

}  // namespace quillmark::Vph
