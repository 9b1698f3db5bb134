// The filter as a step of an action.
#pragma once

#include "plugins/common/photoshop/filter_record.h"
#include "plugins/common/plugin.h"
#include "sys/dag/node_ref.h"

namespace quillmark::Vph {

/// Takes the settings that the action names, and uses its descriptor up. True when the dialog is to be shown: the
/// action asks for it, or there is no action.
[[nodiscard]] bool read_script(const ps::filter_record_t& record, sys::dag::node_ref_c node);

/// Hands the host every setting of the filter, to record.
ps::result_t write_script(const ps::filter_record_t& record, sys::dag::node_ref_c node);

}  // namespace quillmark::Vph
