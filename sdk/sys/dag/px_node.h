#pragma once

#include "sys/dag/node_ref.h"
#include "sys/img/image.h"

namespace quillmark::qmkit::sys::dag {

/// The class object of a node. A node class derives through `xclass_c<px_node_c, id>`, declares its attributes in
/// `declare_attributes` and reaches their values through `node()`: `node().get_real(attr::ibl_power)`.
class px_node_c : public xclass_c<base_c, cid::px_node> {
public:
    using ctx_t = marshal_c::ctx_t;
    using element_t = xml::xatom_c<wchar_t>;

    static constexpr int swatch_size = 64;
    /// The spaces by which the XML forms indent each level.
    static constexpr size_t indent_step = 2;

    px_node_c() = default;
    px_node_c(const px_node_c&) = delete;
    px_node_c& operator=(const px_node_c&) = delete;

    /// Null during construction.
    node_ref_c node() const { return node_; }

    /// Runs once, when the node is created.
    virtual void declare_attributes() {}
    /// Recomputes outputs and cached state after a change; run through `node_ref_c::update`.
    virtual void update() {}

    virtual wstring_c get_name() const;
    virtual category_t category() const;

    /// Draws the node's picture over all of `target`; by default the icon of its class. Classes that compute a picture
    /// take 2^level by 2^level samples a pixel.
    virtual void render_swatch(img_c& target, u32 level);
    /// The picture as it was last rendered or read; black before that.
    img_c& swatch();
    /// The picture, rendered anew if it is out of date.
    const img_c& current_swatch();
    /// An RGBA8 target gets white with the icon as its alpha. A class without an icon gives all zeros.
    static void draw_class_icon(img_c& target, u32 class_id);

    // The node document: an XML element with every input that is not at its default.

    [[nodiscard]] bool save(vfile_c& out);
    [[nodiscard]] bool save_file(std::wstring_view path);
    /// Inputs that the document does not name return to their defaults. What is damaged, holds no node or holds one of
    /// another class gives false and changes nothing.
    [[nodiscard]] bool load(const vfile_c& in, u32 version = format_version);
    [[nodiscard]] bool load_file(std::wstring_view path);

    [[nodiscard]] bool write_xml(vfile_c& out, const ctx_t& ctx, size_t extra_indent, u32 element_id);
    /// Reads the node's own element.
    [[nodiscard]] virtual bool read_xml(ctx_t& ctx, const element_t& element);
    /// Reads the node's element below `parent`. True, and no change, when there is none.
    [[nodiscard]] virtual bool read_xml_body(ctx_t& ctx, const element_t& parent);
    /// Applies a colour or a map of the parameter-block form. False when the element holds just a text.
    virtual bool read_legacy_value(ctx_t& ctx, const element_t& parameter, plug_ref_c plug);
    /// Runs when any reader has set the values and the swatch.
    virtual void after_load() {}

    // The node's body in a binary graph: its node document as an embedded file. Classes with more data extend both.

    [[nodiscard]] virtual bool write_binary(trace_c& progress, ctx_t& ctx);
    [[nodiscard]] virtual bool read_binary(trace_c& progress, ctx_t& ctx);
    /// The steps by which `write_binary` advances `ctx.progress`.
    virtual u64 element_count() const { return 0; }
    /// Adds the external files that the node refers to.
    virtual void collect_resources(xvector_c<xpath_c<wchar_t>>& /*paths*/) {}

private:
    friend class node_c;

    node_ref_c node_;
    img_c swatch_;  ///< Empty until it is asked for: most nodes are never shown.
};

}  // namespace quillmark::qmkit::sys::dag
