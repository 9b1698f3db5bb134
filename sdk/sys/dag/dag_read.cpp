#include <array>

#include "sys/dag/dag.h"
#include "sys/dag/resources.h"
#include "sys/xml/atom.h"

namespace quillmark::qmkit::sys {
namespace {

using dag::node_ref_c;
using xml::atom_c;

template <size_t N>
bool read_words(marshal_c& in, std::array<u32, N>& words) {
    return std::ranges::all_of(words, [&in](u32& word) { return in.read_u32(word); });
}

/// Adds stored nodes to a document.
class reader_c {
public:
    reader_c(dag_c& document, trace_c& trace, marshal_c::ctx_t& ctx)
        : document_(document), trace_(trace), ctx_(ctx), document_path_(ctx.document_path) {
        document_.sought_node = {};
    }

    bool read_binary() {
        marshal_c& in = *ctx_.stream;
        if (ctx_.version >= dag::since::resources && !read_binary_resources(in)) return false;
        return read_binary_nodes(in) && read_binary_links(in) && finish();
    }

    bool read_xml(const atom_c& graph) {
        if (!read_xml_resources(graph) || !read_xml_nodes(graph)) return false;
        for (const atom_c& element : atom_c::iter_c(graph.get_child(L"connections"), L"connection")) {
            link(static_cast<u32>(element.get_attr_int(L"O_node")), id_from_text(element.get_attr(L"O_plug")),
                 static_cast<u32>(element.get_attr_int(L"I_node")), id_from_text(element.get_attr(L"I_plug")));
        }
        return finish();
    }

private:
    bool read_binary_resources(marshal_c& in) {
        size_t count = 0;
        if (!in.skip(reserved_size) || !in.read_size(count)) return false;
        for (; count > 0; --count) {
            u8 present = 0;
            if (!in.read_u8(present)) return false;
            if (present != 1) continue;
            vfile_c file;
            if (!in.read_vfile(file)) return false;
            if (!document_path_.empty() && !dag::extract_resource(file, document_path_)) return false;
        }
        return true;
    }

    bool read_binary_nodes(marshal_c& in) {
        if (!in.skip(reserved_size)) return false;
        for (std::array<u32, 2> head; read_words(in, head);) {
            if (head == decltype(head){}) return true;
            // A body has no length, so that of an unknown class cannot be passed over.
            const node_ref_c node = create(head[0], head[1]);
            if (!node || !node.read_binary(trace_, ctx_)) return false;
        }
        return false;
    }

    bool read_binary_links(marshal_c& in) {
        for (std::array<u32, 4> words; read_words(in, words);) {
            if (words == decltype(words){}) return true;
            link(words[0], words[1], words[2], words[3]);
        }
        return false;
    }

    bool read_xml_resources(const atom_c& graph) {
        if (document_path_.empty()) return true;
        for (const atom_c& element : atom_c::iter_c(graph.get_child(L"resources"), L"resource")) {
            vfile_c file;
            if (!marshal_c::read_vfile_blob(&element, file) || !dag::extract_resource(file, document_path_))
                return false;
        }
        return true;
    }

    bool read_xml_nodes(const atom_c& graph) {
        for (const atom_c& element : atom_c::iter_c(graph.get_child(L"nodes"), L"node")) {
            const node_ref_c node =
                create(id_from_text(element.get_attr(L"cuid")), id_from_text(element.get_attr(L"suid")));
            if (node && !node.get_proxy()->read_xml(ctx_, element)) return false;
        }
        return true;
    }

    node_ref_c create(u32 stored_uid, u32 class_id) {
        const node_ref_c node = document_.create_node(class_id);
        if (node) by_stored_uid_.insert(stored_uid, node);
        return node;
    }

    node_ref_c find(u32 stored_uid) const {
        const node_ref_c* const node = by_stored_uid_.find(stored_uid);
        return node ? *node : node_ref_c();
    }

    /// A link that names no node, or that the graph refuses, is dropped.
    void link(u32 output_uid, u32 output_id, u32 input_uid, u32 input_id) {
        document_.connect_attrs(find(output_uid), output_id, find(input_uid), input_id);
    }

    bool finish() {
        if (document_.sought_uid != 0) document_.sought_node = find(document_.sought_uid);
        return true;
    }

    dag_c& document_;
    trace_c& trace_;
    marshal_c::ctx_t& ctx_;
    wstring_c document_path_;
    xset_c<u32, node_ref_c> by_stored_uid_;
};

}  // namespace

bool dag_c::load_binary(trace_c& progress, ctx_t& ctx, load_t mode) {
    if (mode == load_t::replace) clear();
    return reader_c(*this, progress, ctx).read_binary();
}

bool dag_c::unmarshal(trace_c& progress, ctx_t& ctx) {
    return load_binary(progress, ctx, sought_uid == 0 ? load_t::replace : load_t::add);
}

bool dag_c::unmarshal_xml(trace_c& progress, ctx_t& ctx, const atom_c& parent) {
    const atom_c* const graph = parent.get_child(L"dag");
    const u32 root_uid = graph ? id_from_text(graph->get_attr(L"root")) : 0;
    if (root_uid == 0) return false;
    sought_uid = root_uid;
    return reader_c(*this, progress, ctx).read_xml(*graph);
}

}  // namespace quillmark::qmkit::sys
