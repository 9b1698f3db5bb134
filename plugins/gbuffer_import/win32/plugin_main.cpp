#include "plugins/gbuffer_import/importer.h"

extern "C" __declspec(dllexport) void PluginMain(std::int16_t selector, void* record, std::intptr_t*,
                                                 std::int16_t* result) {
    quillmark::Vph::import_main(selector, record, result, {});
}
