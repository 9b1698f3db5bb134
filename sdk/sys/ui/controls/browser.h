#pragma once

#include "sys/io/path.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// What a drop target asks of an application's file browser. One of the browser's children drags its items as
/// `dnd::fmt_browser_item`.
class browser_c : public xclass_c<control_c, cid::control_browser> {
public:
    virtual path_c get_item_path(u64 index) const = 0;
};

}  // namespace quillmark::qmkit::sys::ui::control
