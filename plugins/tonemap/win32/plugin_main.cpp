#include "plugins/tonemap/filter.h"

extern "C" __declspec(dllexport) void PluginMain(std::int16_t selector, void* record, std::intptr_t* data,
                                                 std::int16_t* result) {
    quillmark::Vph::filter_main(selector, record, data, result, {});
}
