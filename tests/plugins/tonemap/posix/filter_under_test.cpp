#include "plugins/tonemap/filter.h"
#include "tests/plugins/tonemap/fixture.h"

namespace quillmark::Vph {

ps::entry_t filter_under_test() {
    return [](i16 selector, void* record, std::intptr_t* data, i16* result) {
        filter_main(selector, record, data, result, {});
    };
}

}  // namespace quillmark::Vph
