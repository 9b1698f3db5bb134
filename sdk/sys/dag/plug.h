#pragma once

#include <span>

#include "sys/dag/attr/data.h"
#include "sys/dag/codes.h"

namespace quillmark::qmkit::sys::dag {

class node_c;
class plug_c;

namespace attr {

/// What a plug keeps of its declaration, and its value.
struct entry_t {
    /// An output is always `multi`, and what is `multi` is never saved.
    entry_t(u32 attr_id, const desc_t& desc, u32 plug_flags);

    u32 id;
    u32 flags;
    wstring_c label, key, unit;
    kind_t kind;
    type_t type;
    xvector_c<u32> classes;
    xvector_c<wstring_c> items;
    owned<data_c> value;  ///< Null for actions and links.
};

}  // namespace attr

/// One end's record of a link.
struct link_t {
    plug_c* peer;
    u64 serial;  ///< Rises with every link that the document makes.
};

/// An attribute of a node, with its links. Code outside the graph uses `plug_ref_c`.
class plug_c : public xclass_c<base_c, cid::dag_plug> {
public:
    plug_c(node_c& owner, size_t index, u32 id, const attr::desc_t& desc, u32 flags)
        : owner_(owner), index_(index), entry_(id, desc, flags) {}

    node_c& owner() const { return owner_; }
    /// The place among the node's declarations.
    size_t index() const { return index_; }
    const attr::entry_t& entry() const { return entry_; }
    bool has_flag(u32 bit) const { return (entry_.flags & bit) != 0; }
    bool is_output() const { return has_flag(plug_flag::output); }

    /// Oldest first.
    std::span<const link_t> links() const { return links_; }
    bool is_connected(const plug_c& peer) const;

    /// Records a link from this output on both ends. `node_c::connect` decides whether there may be one.
    status_t connect(plug_c& input);
    /// Removes the oldest link between this output and the input.
    status_t disconnect(plug_c& input);
    /// Frees an input that takes a single link.
    status_t unlink_all();

private:
    bool forget(const plug_c& peer);

    node_c& owner_;
    size_t index_;
    attr::entry_t entry_;
    xvector_c<link_t> links_;
};

}  // namespace quillmark::qmkit::sys::dag
