// The two handles in which the host keeps the filter's state from one selector to the next.
#pragma once

#include <optional>

#include "plugins/common/settings_document.h"
#include "plugins/tonemap/buffers.h"

namespace quillmark::Vph {

/// The content of the parameters handle. A host may store it and bring it back, so it holds no pointers.
struct params_t {
    ps::gap_t<24> unused;
    u64 blob_size;               ///< 0 without stored settings
    std::array<u8, 16384> blob;  ///< the main settings node as an XML node document
};

/// What one selector works on. A host may change its record at any call, so the filter copies its tables of
/// procedures as the selector begins, and remembers the handles that it locks.
struct filter_call_t {
    ps::filter_record_t& record;
    std::intptr_t& data;  ///< the data handle
    const std::optional<ps::handle_procs_t> handle_procs = ps::usable(record.handle_procs);
    const std::optional<ps::buffer_procs_t> buffer_procs = ps::usable(record.buffer_procs);

    // From `open_handles` to `store_params`:
    ps::handle_t data_handle = nullptr, params_handle = nullptr;  ///< what `buffers` and `params` lie in
    buffers_t* buffers = nullptr;
    params_t* params = nullptr;
    std::optional<settings_document_c> document;
    sys::dag::node_ref_c main_node;    ///< what the filter runs with and stores
    sys::dag::node_ref_c preset_node;  ///< what the Presets page previews
};

/// Creates whichever handle is missing, zeroed. `no_memory` also when the host says that it made a smaller one.
[[nodiscard]] ps::result_t create_handles(filter_call_t& call);

/// Locks both handles and makes the settings nodes, the main one from the blob. The buffers of an earlier selector
/// are forgotten: each selector frees those that it allocates. `bad_parameters` when the host hands over one handle
/// as two of the data handle, the settings and the action's descriptor.
[[nodiscard]] ps::result_t open_handles(filter_call_t& call);

/// Gives the main node its defaults.
void reset_settings(filter_call_t& call);

/// Where the host cannot tell the size of a handle, the filter believes the size of the handles that it made itself,
/// until the run ends: by then the host may have disposed of them, and lend the same handle for something smaller.
void forget_handle_sizes();

/// Writes the main node into the blob, and gives up whatever `open_handles` got.
void store_params(filter_call_t& call) noexcept;

}  // namespace quillmark::Vph
