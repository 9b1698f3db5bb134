#include "plugins/tonemap/handles.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "plugins/common/module.h"
#include "sys/io/vfile.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;

constexpr i32 data_handle_size = 384;
constexpr i32 params_handle_size = 16416;
static_assert(sizeof(buffers_t) <= data_handle_size && std::is_trivially_copyable_v<buffers_t>);
static_assert(sizeof(params_t) == params_handle_size);

/// The filter's two handles.
enum class role_t { data, params };

/// A handle that the filter made in a host whose getSizeProc cannot tell its size (it answers 0 or less), and the size
/// that it was made with, which the filter believes until the run ends or it makes another handle in its place. Any
/// other handle whose size cannot be told is taken for an empty one.
struct made_t {
    ps::handle_t handle = nullptr;
    i32 size = 0;
};
std::array<made_t, 2> made_untold;

made_t& made_as(role_t role) { return made_untold[static_cast<size_t>(role)]; }

/// What the host says of the handle's size, or where it cannot tell, what the filter made it with.
i32 size_of(const ps::handle_procs_t& procs, ps::handle_t handle, role_t role) {
    const i32 told = procs.get_size(handle);
    return told <= 0 && handle == made_as(role).handle ? made_as(role).size : told;
}

bool fill_zeros(const ps::handle_procs_t& procs, ps::handle_t handle, i32 size) {
    void* content = procs.lock(handle, true);
    if (!content) return false;
    std::memset(content, 0, static_cast<size_t>(size));
    procs.unlock(handle);
    return true;
}

/// Null when the host refuses, or says that it made less than was asked for.
ps::handle_t zeroed_handle(const ps::handle_procs_t& procs, i32 size, role_t role) {
    const ps::handle_t handle = procs.create(size);
    if (!handle) return nullptr;
    const i32 told = procs.get_size(handle);
    if ((told > 0 && told < size) || !fill_zeros(procs, handle, size)) {
        procs.dispose(handle);
        return nullptr;
    }
    made_as(role) = told > 0 ? made_t{} : made_t{handle, size};
    return handle;
}

/// `handle`, or one in its place, with room for `size` bytes; null when the host refuses them. A host may hand back a
/// handle that another version of the filter left, or one of its own: a smaller one holds no state of ours, so it is
/// grown, or where the host cannot grow it replaced, and zeroed either way. A larger one keeps its size, and only its
/// first `size` bytes are ours.
ps::handle_t fit_handle(const ps::handle_procs_t& procs, ps::handle_t handle, i32 size, role_t role) {
    if (size_of(procs, handle, role) >= size) return handle;
    const bool grown = procs.set_size && procs.set_size(handle, size) == result_t::ok && procs.get_size(handle) >= size;
    if (grown) return fill_zeros(procs, handle, size) ? handle : nullptr;

    const ps::handle_t fresh = zeroed_handle(procs, size, role);
    if (fresh) procs.dispose(handle);
    return fresh;
}

/// Whether the host hands over one handle in two of the roles of the data handle, the settings and the action's
/// descriptor: each would then be written over, or disposed of, as the other.
bool shares_a_handle(const filter_call_t& call) {
    const auto data = reinterpret_cast<ps::handle_t>(call.data);
    const ps::handle_t params = call.record.parameters;
    const ps::descriptor_parameters_t* step = call.record.descriptor_parameters;
    const ps::handle_t descriptor = step ? step->descriptor : nullptr;
    return data == params || (descriptor && (descriptor == data || descriptor == params));
}

/// A blob that cannot be read leaves the defaults.
void load_blob(const params_t& params, sys::dag::node_ref_c node) {
    if (params.blob_size == 0 || params.blob_size > params.blob.size()) return;
    std::ignore = node.load(sys::vfile_c(L"temp.bin", std::span(params.blob).first(params.blob_size)));
}

/// Settings that cannot be written, or do not fit, leave the old blob.
result_t save_blob(params_t& params, sys::dag::node_ref_c node) {
    sys::vfile_c file;
    if (!node.save(file) || file.size() > params.blob.size()) return result_t::no_memory;
    std::ranges::copy(file.data, params.blob.begin());
    params.blob_size = file.size();
    return result_t::ok;
}

}  // namespace

result_t create_handles(filter_call_t& call) {
    if (!call.handle_procs) return result_t::host_insufficient;
    const ps::handle_procs_t& procs = *call.handle_procs;
    if (!call.data) call.data = reinterpret_cast<std::intptr_t>(zeroed_handle(procs, data_handle_size, role_t::data));
    if (!call.record.parameters) call.record.parameters = zeroed_handle(procs, params_handle_size, role_t::params);
    return call.data && call.record.parameters ? result_t::ok : result_t::no_memory;
}

result_t open_handles(filter_call_t& call) {
    const auto given = reinterpret_cast<ps::handle_t>(call.data);
    if (!given || !call.record.parameters || shares_a_handle(call)) return result_t::bad_parameters;
    if (!call.handle_procs) return result_t::host_insufficient;
    const ps::handle_procs_t& procs = *call.handle_procs;
    const ps::handle_t data = fit_handle(procs, given, data_handle_size, role_t::data);
    if (!data) return result_t::no_memory;
    call.data = reinterpret_cast<std::intptr_t>(data);
    const ps::handle_t params = fit_handle(procs, call.record.parameters, params_handle_size, role_t::params);
    if (!params) return result_t::no_memory;
    call.record.parameters = params;

    call.data_handle = data;
    call.params_handle = params;
    call.buffers = lock_as<buffers_t>(procs, data);
    call.params = lock_as<params_t>(procs, params);
    if (!call.buffers || !call.params) return result_t::no_memory;
    *call.buffers = {};

    settings_document_c& document = call.document.emplace();
    call.preset_node = document.add_node();
    load_blob(*call.params, document.node());
    // Last, so that running out of memory above cannot put the defaults into the blob.
    call.main_node = document.node();
    return result_t::ok;
}

void reset_settings(filter_call_t& call) { call.main_node.reset_attrs(); }

void forget_handle_sizes() { made_untold = {}; }

void store_params(filter_call_t& call) noexcept {
    if (call.main_node) guarded([&] { return save_blob(*call.params, call.main_node); });
    call.main_node = call.preset_node = {};
    call.document.reset();
    if (std::exchange(call.buffers, nullptr)) call.handle_procs->unlock(call.data_handle);
    if (std::exchange(call.params, nullptr)) call.handle_procs->unlock(call.params_handle);
}

}  // namespace quillmark::Vph
