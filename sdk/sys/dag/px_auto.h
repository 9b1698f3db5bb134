#pragma once

#include <memory>

#include "sys/dag/node_ref.h"

namespace quillmark::qmkit::sys::dag {

class pimpl_px_auto_c;

/// A parameter block: typed attributes for any object, held by the one node of a private document. The node takes the
/// class id of the block, so derive through `xclass_c<px_auto_c, id>`.
class px_auto_c : public xclass_c<base_c, 0> {
public:
    px_auto_c();
    ~px_auto_c() override;

    /// The first call creates the node.
    node_ref_c node();

    /// Adds the attributes to `node()`; runs once.
    virtual void declare_attributes() = 0;

private:
    std::unique_ptr<pimpl_px_auto_c> pimpl_;
};

}  // namespace quillmark::qmkit::sys::dag
