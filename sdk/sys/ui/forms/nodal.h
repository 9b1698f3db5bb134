#pragma once

#include "sys/dag/node_ref.h"
#include "sys/ui/forms/modal.h"

namespace quillmark::qmkit::sys::ui::modal {

/// The node picker. A double click chooses a node of the document, or a class for a new one, and accepts the dialog.
class nodal_c : public xclass_c<modal_c, cid::modal_nodal> {
public:
    explicit nodal_c(dag_c& document) : document_(document) {}

    void on_form_loaded() override;
    bool on_event(wnd_c& source, event code, const event_arg_t& argument) override;

    /// The classes to offer; filled before the run.
    xvector_c<u32> accepted;
    // At most one of these is set by a run.
    dag::node_ref_c picked_node;
    u32 picked_class = 0;

private:
    dialog_result do_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, const char* title, const char*) override;

    dag_c& document_;
};

}  // namespace quillmark::qmkit::sys::ui::modal
