// The life of a plug-in module, from being loaded to being unloaded.
#pragma once

#include <atomic>
#include <new>

#include "plugins/common/plugin.h"

namespace quillmark::Vph {

/// Starts the SDK and makes the application object, which `sys::app_c::current` then gives.
void on_attach(void* instance) noexcept;
void on_detach() noexcept;

/// The module's own handle, which its dialogs and pictures are loaded with.
void* module_instance();

/// The result of `work`, or of the exception that ends it: none may reach the host.
template <class Work>
ps::result_t guarded(Work&& work) noexcept {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return ps::result_t::no_memory;
    } catch (...) {
        return ps::result_t::bad_parameters;
    }
}

/// Whether the module is inside a call of the host's. One for the module, whatever calls `alone`.
inline std::atomic<bool> module_busy = false;

/// The result of `work`, unless the module is inside a call of the host's already: the host has called again from one
/// of its procedures, or from another thread. What a call works on lives in globals and in the host's handles, and a
/// second call would take it from under the first, so that one is `refused`.
template <class Work>
ps::result_t alone(ps::result_t refused, Work&& work) noexcept {
    if (module_busy.exchange(true)) return refused;
    const ps::result_t result = work();
    module_busy = false;
    return result;
}

}  // namespace quillmark::Vph
