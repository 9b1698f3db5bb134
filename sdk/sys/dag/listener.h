#pragma once

#include "sys/dag/node_ref.h"

namespace quillmark::qmkit::sys::dag {

/// How the controls that edit a graph tell their owner what the user did. `sender` is the control's class id.
class listener_c : public xclass_c<base_c, cid::dag_listener> {
public:
    virtual bool on_node_created(node_ref_c /*node*/, u32 /*sender*/) { return false; }
    virtual bool on_connection(plug_ref_c /*output*/, plug_ref_c /*input*/, bool /*connected*/, u32 /*sender*/) {
        return false;
    }
    /// With `focus` the user asked for more than a plain selection.
    virtual bool on_node_selected(node_ref_c /*node*/, bool /*focus*/, u32 /*sender*/) { return false; }
    virtual bool on_attr_changed(node_ref_c /*node*/, u32 /*id*/, u32 /*sender*/) { return false; }
};

}  // namespace quillmark::qmkit::sys::dag
