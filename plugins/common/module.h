// The life of a plug-in module, from being loaded to being unloaded.
#pragma once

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

}  // namespace quillmark::Vph
