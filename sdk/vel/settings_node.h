#pragma once

#include "sys/dag/px_node.h"

namespace quillmark::qmkit::qsc {

template <class T>
class xveltrafx_c;

/// The settings of the pipeline and the options of the G-buffer import. They are read and written by id:
/// `settings.get_int(attr::tmap_iso)`.
template <>
class xveltrafx_c<float> : public sys::xclass_c<sys::dag::px_node_c, cid::veltrafx> {
public:
    void declare_attributes() override;
};

}  // namespace quillmark::qmkit::qsc
