#include "host/win32/module.h"
#include "tests/plugins/tonemap/fixture.h"

namespace quillmark::Vph {

ps::entry_t filter_under_test() {
    static const auto filter =
        host::module_c::load(host::module_c::beside_program(std::wstring(L"../") + host::filter_file));
    return filter.value().entry();
}

}  // namespace quillmark::Vph
