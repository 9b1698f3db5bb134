// The input is a graph in XML or in a binary version, and the name of a resource. Whatever is read makes a valid graph,
// and no file appears outside the resource folder.

#include <cstdlib>
#include <filesystem>

#include "sys/dag/resources.h"
#include "sys/xml/xml.h"
#include "tests/support/sample_graph.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys;
namespace fs = std::filesystem;

namespace {

/// The document lies two folders down, so that an escape upward is still seen.
class sandbox_c {
public:
    sandbox_c() {
        std::string name = fs::temp_directory_path() / "veltrafx-XXXXXX";
        root_ = mkdtemp(name.data());
        fs::create_directories(root_ / "a/b");
        document = widen((root_ / "a/b/scene.qsc").string());
    }
    ~sandbox_c() { fs::remove_all(root_); }

    bool sweep() const {
        fs::remove_all(root_ / "a/b/resources");
        return std::ranges::distance(fs::recursive_directory_iterator(root_)) == 2;
    }

    wstring_c document;

private:
    fs::path root_;
};

void exercise(dag_c& graph) {
    for (const dag::node_ref_c node : dag::node_iterator_c(graph)) node.set_flags(dag::node_flag::shown);
    graph.auto_layout();
    const dag::node_ref_c first = dag::node_iterator_c(graph).get();
    if ((first && !graph.duplicate_node(first, dag::flow_t::both)) || !graph.validate()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    static const sandbox_c sandbox;
    trace::null_c progress;
    vfile_c input(widen(text_of({data, size})), std::span(data, size));
    xml_c document;
    const bool is_xml = document.load_vfile(input);

    for (const u32 version : {0x2450u, 0x3050u, 0x3052u, format_version}) {
        test::sample_graph_c graph;
        marshal_c in;
        in.open_read(input);
        marshal_c::ctx_t ctx{.stream = &in, .version = version, .document_path = sandbox.document.c_str()};
        std::ignore = is_xml ? graph.unmarshal_xml(progress, ctx, *document.root()) : graph.load_binary(progress, ctx);
        exercise(graph);
    }

    // Checksums keep mutated names from getting this far by way of a graph.
    std::ignore = dag::extract_resource(input, sandbox.document);
    if (!sandbox.sweep()) std::abort();
    return 0;
}
