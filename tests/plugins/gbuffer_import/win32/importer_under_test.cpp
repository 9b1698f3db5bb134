#include "host/win32/module.h"
#include "tests/plugins/gbuffer_import/fixture.h"

namespace quillmark::Vph {

ps::entry_t importer_under_test() {
    static const auto importer =
        host::module_c::load(host::module_c::beside_program(std::wstring(L"../") + host::importer_file));
    return importer.value().entry();
}

}  // namespace quillmark::Vph
