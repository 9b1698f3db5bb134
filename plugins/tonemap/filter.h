#pragma once

#include "plugins/tonemap/handles.h"

namespace quillmark::Vph {

/// The filter's windows. Everything else of it runs without any.
struct filter_dialogs_t {
    void (*about)(void* owner_window);
    /// Lets the user change the main node; true when the settings were accepted.
    bool (*edit)(filter_call_t& call);
};

/// The whole of the filter's `PluginMain`. A dialog that is null is not shown.
void filter_main(i16 selector, void* record, std::intptr_t* data, i16* result,
                 const filter_dialogs_t& dialogs) noexcept;

}  // namespace quillmark::Vph
