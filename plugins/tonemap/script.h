// The filter as a step of an action.
#pragma once

#include "plugins/tonemap/handles.h"

namespace quillmark::Vph {

/// How many keys, for each of the filter's settings, an action's reader is asked for at most: a host's reader may go
/// on after its last key. What was read by then is kept.
inline constexpr size_t keys_per_setting = 4;

/// Takes the settings that the action names into the main node, and uses its descriptor up. True when the dialog is to
/// be shown: the action asks for it, or there is no action. Only with the handles open.
[[nodiscard]] bool read_script(const filter_call_t& call);

/// Hands the host every setting of the main node, to record. Only with the handles open.
ps::result_t write_script(const filter_call_t& call);

}  // namespace quillmark::Vph
