#pragma once

#include <iterator>
#include <span>

#include "sys/dag/dag.h"

namespace quillmark::qmkit::sys::dag {

/// Walks the nodes of a document, or those that are of any of some classes, by hand or in a range-for:
/// `for (node_ref_c camera : node_iterator_c(graph, cid::cam))`. Nodes may be added meanwhile, but not deleted.
class node_iterator_c {
public:
    /// No classes mean every node.
    explicit node_iterator_c(const dag_c& document, std::span<const u32> class_ids = {});
    node_iterator_c(const dag_c& document, u32 class_id) : node_iterator_c(document, {&class_id, 1}) {}

    bool at_end() const { return cursor_ == end_; }
    /// Null at the end.
    node_ref_c get() const { return at_end() ? nullptr : cursor_->get(); }
    void next();
    /// The number of matching nodes passed.
    size_t position() const { return position_; }

    node_iterator_c begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    node_ref_c operator*() const { return get(); }
    void operator++() { next(); }
    bool operator==(std::default_sentinel_t) const { return at_end(); }

private:
    void seek();

    dag_c::nodes_t::const_iterator cursor_, end_;
    xvector_c<u32> class_ids_;
    size_t position_ = 0;
};

/// The node of the class with that index; null when there are fewer.
node_ref_c find_node(const dag_c& document, u32 class_id, size_t index = 0);
size_t count_nodes(const dag_c& document, u32 class_id);

/// Which plugs `plug_iter_c` lists.
namespace plug_filter {
inline constexpr u32 inputs = 0;
inline constexpr u32 outputs = plug_flag::output;
inline constexpr u32 skip_hidden = plug_flag::hidden;
inline constexpr u32 skip_not_loaded = plug_flag::not_loaded;
inline constexpr u32 skip_not_saved = plug_flag::not_saved;
inline constexpr u32 skip_values = plug_flag::has_value;
inline constexpr u32 per_link = 0x20;           ///< Lists a multi plug once for each link, and at least once.
inline constexpr u32 per_link_and_free = 0x40;  ///< The same, and once more.

/// The rows of a node's box in the graph editor.
inline constexpr u32 input_connectors = inputs | skip_hidden | skip_values | per_link_and_free;
inline constexpr u32 output_connectors = outputs | skip_hidden | skip_values;
}  // namespace plug_filter

/// A snapshot of a node's plugs in the order of their declaration, walked by hand or in a range-for.
class plug_iter_c {
public:
    /// A null node has none and gives `wrong_object`.
    explicit plug_iter_c(node_ref_c node, u32 filter = plug_filter::inputs, status_t* status = nullptr);

    bool at_end() const { return index_ == plugs_.count(); }
    /// Null at the end.
    plug_ref_c get() const { return at_end() ? plug_ref_c() : plugs_[index_]; }
    void next() { index_ += !at_end(); }
    size_t index() const { return index_; }
    size_t count() const { return plugs_.count(); }

    const plug_ref_c* begin() const { return plugs_.begin(); }
    const plug_ref_c* end() const { return plugs_.end(); }

private:
    xvector_c<plug_ref_c> plugs_;
    size_t index_ = 0;
};

inline size_t count_plugs(node_ref_c node, u32 filter, status_t* status = nullptr) {
    return plug_iter_c(node, filter, status).count();
}

}  // namespace quillmark::qmkit::sys::dag
