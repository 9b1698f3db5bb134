#pragma once

#include "plugins/common/plugin.h"
#include "sys/dag/node_ref.h"

namespace quillmark::Vph {

/// The importer's windows. Everything else of it runs without any.
struct import_dialogs_t {
    void (*about)(void* owner_window);
    /// Lets the user change the import options; true when they were accepted.
    bool (*edit)(void* owner_window, sys::dag::node_ref_c settings);
    /// Whether the user asks for the options although they are switched off.
    bool (*shift_held)();
};

/// The whole of the importer's `PluginMain`. Only a failure is written to `result`. A dialog that is null is not shown.
void import_main(i16 selector, void* record, i16* result, const import_dialogs_t& dialogs) noexcept;

}  // namespace quillmark::Vph
