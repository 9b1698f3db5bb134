#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys::dag {

/// The caption of an attribute, or else its help text; null for an id that has none.
const wchar_t* attr_tooltip(u32 id, bool caption);

}  // namespace quillmark::qmkit::sys::dag
