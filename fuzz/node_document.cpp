// The input is a node document of any version. A refused one changes nothing, and what is saved loads again.

#include <cstdlib>

#include "tests/support/sample_graph.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys;

namespace {

vfile_c saved(dag::node_ref_c node) {
    vfile_c file;
    if (!node.save(file)) std::abort();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    const vfile_c input(L"input", std::span(data, size));
    for (const u32 version : {0x2450u, 0x3051u, format_version}) {
        test::sample_graph_c graph;
        const dag::node_ref_c map = graph.map();
        map.set_text(attr::map_alias, L"before");
        const vfile_c before = saved(map);
        const bool accepted = map.load(input, version);
        const vfile_c after = saved(map);
        if (!accepted && (after.data != before.data || graph.nodes().count() != 1)) std::abort();
        if (!graph.validate() || !map.load(after)) std::abort();
    }
    return 0;
}
