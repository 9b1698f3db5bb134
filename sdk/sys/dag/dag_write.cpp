// The stored forms of a graph. Both have three sections: resources, nodes and links.

#include "sys/dag/iterators.h"
#include "sys/dag/node.h"
#include "sys/img/image_records.h"
#include "sys/io/path.h"

namespace quillmark::qmkit::sys {
namespace {

using dag::node_c;
using dag::plug_c;
using ctx_t = marshal_c::ctx_t;
namespace node_flag = dag::node_flag;

/// How an XML graph names the SDK that wrote it.
constexpr u32 sdk_release = 0x0305;

bool is_written(const node_c& node) {
    return (node.flags & (node_flag::marked | node_flag::transient)) == node_flag::marked;
}

bool write_words(marshal_c& out, std::initializer_list<u32> words) {
    return std::ranges::all_of(words, [&out](u32 word) { return out.write_u32(word); });
}

class writer_c {
public:
    writer_c(const dag_c& document, trace_c& trace, const ctx_t& ctx) : trace_(trace), ctx_(ctx), out_(*ctx.stream) {
        ctx_.progress = &progress_;
        for (const owned<node_c>& node : document.nodes()) {
            if (is_written(*node)) add(*node);
        }
        // Made again in this order, the links keep their places on every input and on every output.
        std::ranges::sort(links_, {}, &stored_link_t::serial);
    }

    bool write_binary() { return write_binary_resources() && write_binary_nodes() && write_binary_links(); }
    bool write_xml() { return write_xml_resources() && write_xml_nodes() && write_xml_links(); }

private:
    struct stored_link_t {
        u64 serial;
        u32 output_uid, output_id, input_uid, input_id;
    };

    void add(const node_c& node) {
        nodes_.push_back(&node);
        progress_.total += 1 + node.proxy().element_count();
        if (ctx_.embed_resources) node.proxy().collect_resources(resources_);
        for (const plug_c* const output : node.get_plugs(dag::side_t::outputs)) {
            for (const auto& [input, serial] : output->links()) {
                if (!is_written(input->owner())) continue;
                links_.push_back({serial, node.uid(), output->entry().id, input->owner().uid(), input->entry().id});
            }
        }
    }

    bool write_binary_resources() {
        if (!out_.write_fill(reserved_size, 0) || !out_.write_size(resources_.count())) return false;
        return std::ranges::all_of(resources_, [this](const path_c& path) {
            vfile_c file;
            const bool present = file.load(path);
            return out_.write_u8(present) && (!present || out_.write_vfile(file));
        });
    }

    bool write_binary_nodes() {
        if (!out_.write_fill(reserved_size, 0)) return false;
        for (const node_c* const node : nodes_) {
            if (!write_words(out_, {node->uid(), node->proxy().class_id()})) return false;
            if (!node->proxy().write_binary(trace_, ctx_)) return false;
            trace_.advance(progress_, 1);
        }
        return write_words(out_, {0, 0});
    }

    bool write_binary_links() {
        for (const stored_link_t& link : links_) {
            if (!write_words(out_, {link.output_uid, link.output_id, link.input_uid, link.input_id})) return false;
        }
        return write_words(out_, {0, 0, 0, 0});
    }

    bool write_xml_resources() {
        bool opened = false;
        for (const path_c& path : resources_) {
            vfile_c file;
            if (!file.load(path)) continue;
            if (!std::exchange(opened, true) && !out_.write_text("  <resources>\n")) return false;
            if (!out_.write_vfile_blob(0, "resource", file)) return false;
        }
        return !opened || out_.write_text("  </resources>\n");
    }

    bool write_xml_nodes() {
        if (!out_.write_text("\n  <nodes>\n")) return false;
        for (const node_c* const node : nodes_) {
            vfile_c element;
            if (!node->proxy().write_xml(element, ctx_, dag::px_node_c::indent_step, 0)) return false;
            if (!out_.write(element.data) || !out_.write_text("\n")) return false;
            trace_.advance(progress_, 1);
        }
        return out_.write_text("  </nodes>\n\n");
    }

    bool write_xml_links() {
        const auto write_link = [this](const stored_link_t& link) {
            return out_.printf("    <connection O_node=\"%u\" O_plug=\"%s\" I_node=\"%u\" I_plug=\"%s\" />\n",
                               link.output_uid, id_to_text(link.output_id), link.input_uid, id_to_text(link.input_id));
        };
        return out_.write_text("  <connections>\n") && std::ranges::all_of(links_, write_link) &&
               out_.write_text("  </connections>\n\n");
    }

    trace_c& trace_;
    ctx_t ctx_;
    marshal_c& out_;
    progress_t progress_;
    xvector_c<path_c> resources_;
    std::vector<const node_c*> nodes_;
    std::vector<stored_link_t> links_;
};

}  // namespace

bool dag_c::marshal(trace_c& progress, ctx_t& ctx) { return writer_c(*this, progress, ctx).write_binary(); }

bool dag_c::marshal_xml(trace_c& progress, ctx_t& ctx) { return writer_c(*this, progress, ctx).write_xml(); }

bool dag_c::save_binary(trace_c& progress, ctx_t& ctx) {
    for (const owned<node_c>& node : nodes_) node->mark();
    return marshal(progress, ctx);
}

bool dag::write_document_xml(trace_c& progress, ctx_t& ctx, node_ref_c root, const img_c& thumbnail) {
    if (!root) return false;
    root.dag()->mark_linked(root, flow_t::upstream);
    marshal_c& out = *ctx.stream;
    ctx_t inner = ctx;
    inner.indent += px_node_c::indent_step;
    return out.write_text("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n") &&
           write_image_blob(out, 0, "thumbnail", thumbnail) &&
           out.printf("\n<dag qmkit=\"0x%04X\" version=\"0x%04X\" root=\"%s\">\n", sdk_release, format_version,
                      id_to_text(root.uid())) &&
           root.dag()->marshal_xml(progress, inner) && out.write_text("</dag>\n");
}

}  // namespace quillmark::qmkit::sys
