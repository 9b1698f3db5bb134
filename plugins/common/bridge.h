#pragma once

#include "plugins/common/sections.h"
#include "sys/dag/node_ref.h"

namespace quillmark::Vph {

enum class transfer_t {
    init,    ///< sets the target up; no value moves
    read,    ///< from the target into the node
    write,   ///< from the node into the target
    rewind,  ///< only sets the control ids back to the section's first; touches neither node nor target
};

/// Moves settings between the settings node and a target. Each kind of target is a derived class: the two kinds of
/// descriptor, a dialog's controls, a dialog template.
class bridge_c {
public:
    /// A row of the table together with the setting that it stands for: a boolean, an integer or a real.
    struct setting_t {
        section_t section;
        const row_t& row;
        sys::dag::plug_ref_c plug;
        i32 control_id;
    };

    virtual ~bridge_c() = default;

    /// Walks the rows in order; does nothing unless `node` is a settings node.
    void transfer(transfer_t mode, sys::dag::node_ref_c node, section_t section);
    void transfer(transfer_t mode, sys::dag::node_ref_c node, std::span<const section_t> sections);

    /// The control id of the first setting of the section last transferred, and the one that a setting after its last
    /// would get. Both are 0 before any transfer.
    i32 base_id() const { return base_id_; }
    i32 next_id() const { return next_id_; }

protected:
    virtual void begin_rollup(const rollup_t&) {}
    virtual void transfer_attr(transfer_t mode, const setting_t& setting) = 0;

private:
    i32 base_id_ = 0, next_id_ = 0;
};

}  // namespace quillmark::Vph
