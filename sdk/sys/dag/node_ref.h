#pragma once

#include <span>
#include <string_view>

#include "sys/dag/decl.h"
#include "sys/dag/plug_ref.h"
#include "sys/geometry.h"
#include "sys/io/marshal.h"

namespace quillmark::qmkit::sys {
class dag_c;
class img_c;
template <class C>
class xpath_c;
}  // namespace quillmark::qmkit::sys

namespace quillmark::qmkit::sys::dag {

class node_c;
class px_node_c;

/// A handle to a node, valid until the node is deleted or its document cleared. A null handle has no attributes, reads
/// as false, 0 or empty and ignores what is done to it.
class node_ref_c {
public:
    using ctx_t = marshal_c::ctx_t;

    static constexpr size_t npos = ~size_t{0};
    /// Boxes stay this near the origin, which leaves room for arithmetic on their edges.
    static constexpr i32 max_coordinate = 1 << 29;

    node_ref_c(node_c* node = nullptr) : node_(node) {}
    /// Null, with `wrong_object`, unless the object is a node.
    explicit node_ref_c(object_c object, status_t* status = nullptr);

    node_c* get() const { return node_; }
    explicit operator bool() const { return node_ != nullptr; }
    operator object_c() const;
    bool operator==(const node_ref_c&) const = default;

    // The class of a node is that of its proxy.

    px_node_c* get_proxy() const;
    u32 class_id() const;
    bool is_a(u32 id) const;
    /// The proxy as a `T`; null when the node is of another class.
    template <class T>
    T* as() const {
        return is_a(T::static_id) ? static_cast<T*>(get_proxy()) : nullptr;
    }
    dag_c* dag() const;
    u32 uid() const;
    /// The alias, or for a class without one its description.
    wstring_c get_name() const;
    category_t category() const;

    // Attributes

    /// `flags` are `plug_flag` bits.
    status_t add_attr(u32 id, const attr::desc_t& desc, u32 flags = 0) const;
    void add_attrs(std::span<const decl::row_c> rows) const;
    /// Gives every input its default.
    void reset_attrs() const;
    /// Gives every input the value, by way of its text, that the source has under the same id, if it has one.
    status_t copy_attrs(node_ref_c source) const;

    // These answer whether the value changed. An unknown id gives `no_attr`.
    bool set_bool(u32 id, bool value, status_t* status = nullptr) const { return plug(id, status).set_bool(value); }
    bool set_int(u32 id, i32 value, status_t* status = nullptr) const { return plug(id, status).set_int(value); }
    bool set_real(u32 id, float value, status_t* status = nullptr) const { return plug(id, status).set_real(value); }
    bool set_vec3(u32 id, vec3_t value, status_t* status = nullptr) const { return plug(id, status).set_vec3(value); }
    bool set_text(u32 id, std::wstring_view text, status_t* status = nullptr) const {
        return plug(id, status).set_text(text);
    }

    // Reading an output brings the node up to date first. Colours are 0x00BBGGRR as integers, 0..1 as vectors.
    bool get_bool(u32 id, status_t* status = nullptr) const { return fresh_plug(id, status).get_bool(); }
    i32 get_int(u32 id, status_t* status = nullptr) const { return fresh_plug(id, status).get_int(); }
    float get_real(u32 id, status_t* status = nullptr) const { return fresh_plug(id, status).get_real(); }
    vec3_t get_vec3(u32 id, status_t* status = nullptr) const { return fresh_plug(id, status).get_vec3(); }
    wstring_c get_text(u32 id, status_t* status = nullptr) const { return fresh_plug(id, status).get_text(); }

    // Plugs and links

    /// In ascending order of their ids; `plug_iter_c` gives the order of declaration.
    xvector_c<plug_ref_c> get_plugs(side_t side) const;
    /// The place of the plug in `get_plugs`, or `npos`.
    size_t plug_index(plug_ref_c plug, side_t side) const;
    plug_ref_c find_plug(u32 id, side_t side = side_t::both) const;
    /// The plugs of other nodes that this one is linked to.
    xvector_c<plug_ref_c> get_connections(flow_t flow) const;
    /// The node at the other end of an attribute's link; null when it has no such link.
    node_ref_c linked_node(u32 id, size_t index = 0) const { return find_plug(id).connection_at(index).owner(); }

    /// Links an output of this node to an input in the same document, in place of its old link unless it takes several.
    /// `refused`, and no change, when the input does not accept this node's class or the link would close a cycle.
    status_t connect(u32 output_id, plug_ref_c input) const;
    status_t disconnect(u32 output_id, plug_ref_c input) const;

    // State

    /// Marks the node and what it feeds as out of date.
    void invalidate() const;
    /// Runs the proxy's `update` if the node is out of date.
    void update() const;

    /// Whether all of these `node_flag` bits are set.
    bool has_flags(u32 bits) const;
    void change_flags(u32 bits, bool on) const;
    void set_flags(u32 bits) const { change_flags(bits, true); }
    void clear_flags(u32 bits) const { change_flags(bits, false); }

    // What the editors keep with a node

    /// Sections count modulo 32.
    bool is_section_expanded(u32 section) const;
    void expand_section(u32 section) const;
    void collapse_section(u32 section) const;

    rect_t get_rect() const;
    /// Both ways of moving the box set `node_flag::placed`.
    void set_rect(const rect_t& rect, point_t offset = {}) const;
    void move_to(point_t top_left) const;
    /// The connector in a row of the box, grown by `margin`; `both` counts as `outputs`.
    rect_t plug_rect(size_t row, side_t side, i32 margin = 0) const;
    void draw_swatch(img_c& target, point_t position, point_t size) const;

    // Stored forms: see `px_node_c`. Narrow paths are Latin-1.

    [[nodiscard]] bool save(vfile_c& out) const;
    [[nodiscard]] bool load(const vfile_c& in, u32 version = format_version) const;
    [[nodiscard]] bool save_file(std::wstring_view path) const;
    [[nodiscard]] bool load_file(std::wstring_view path) const;
    [[nodiscard]] bool save_file(std::string_view path) const { return save_file(widen(path)); }
    [[nodiscard]] bool load_file(std::string_view path) const { return load_file(widen(path)); }
    [[nodiscard]] bool read_xml_body(ctx_t& ctx, const xml::xatom_c<wchar_t>& parent) const;
    [[nodiscard]] bool read_binary(trace_c& progress, ctx_t& ctx) const;
    void collect_resources(xvector_c<xpath_c<wchar_t>>& paths) const;

private:
    plug_ref_c plug(u32 id, status_t* status) const;
    plug_ref_c fresh_plug(u32 id, status_t* status) const;

    node_c* node_;
};

}  // namespace quillmark::qmkit::sys::dag
