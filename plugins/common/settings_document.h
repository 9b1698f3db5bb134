#pragma once

#include "plugins/common/plugin.h"
#include "sys/dag/node_ref.h"

namespace quillmark::qmkit::qsc {
template <class T>
class xqsc_c;
}

namespace quillmark::Vph {

/// A new scene document, made for the sake of its settings node.
class settings_document_c {
public:
    settings_document_c();
    ~settings_document_c();

    /// The document's own settings node.
    sys::dag::node_ref_c node() const;

    /// One more settings node, with the defaults.
    sys::dag::node_ref_c add_node();

private:
    sys::owned<qsc::xqsc_c<float>> scene_;
};

}  // namespace quillmark::Vph
