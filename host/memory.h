#pragma once

#include <list>

#include "host/block.h"
#include "host/ledger.h"
#include "plugins/common/photoshop/procedures.h"

namespace quillmark::qmkit::host {

/// The host's handles and buffers.
class memory_c {
public:
    static const ps::handle_procs_t handle_procs;
    static const ps::buffer_procs_t buffer_procs;

    explicit memory_c(ledger_c& ledger) : ledger_(ledger) {}

    /// Whether fresh memory is poisoned, so that a module which reads it unfilled gives itself away.
    bool poisons = true;
    /// Whether freed memory is kept and lent again, as by a host that manages a pool of its own.
    bool recycles = false;
    /// Whether fresh memory starts a byte into its block, as by a host that does not align it for any type.
    bool misaligns = false;

    /// A handle of the host's own, which is never refused.
    ps::handle_t make_handle(std::span<const std::byte> content);
    std::span<std::byte> content(ps::handle_t handle);
    ps::handle_t new_handle(i32 size);
    void dispose_handle(ps::handle_t handle);

    /// Between two selectors no handle may be locked.
    void audit_locks();
    /// At the end nothing may be left.
    void audit_leaks();

private:
    struct loan_t {
        block_c block;
        std::byte* address = block.data();  ///< what a handle or buffer id points at
        int locks = 0;

        std::span<std::byte> content() const { return {address, block.data() + block.size()}; }
    };
    using loans_t = std::list<loan_t>;

    loan_t* lend(loans_t& loans, service_t service, i32 size);
    loan_t* find(loans_t& loans, const void* id);
    void* lock(loans_t& loans, service_t service, const void* id);
    void unlock(loans_t& loans, const void* id);
    void take_back(loans_t& loans, const void* id);

    i32 handle_size(ps::handle_t handle) { return static_cast<i32>(content(handle).size()); }
    ps::result_t resize_handle(ps::handle_t handle, i32 size);
    void* lock_handle(ps::handle_t handle, ps::boolean_t) { return lock(handles_, service_t::lock_handle, handle); }
    void unlock_handle(ps::handle_t handle) { unlock(handles_, handle); }

    ps::result_t allocate_buffer(i32 size, ps::buffer_id_t* id);
    void* lock_buffer(ps::buffer_id_t id, ps::boolean_t) { return lock(buffers_, service_t::lock_buffer, id); }
    void unlock_buffer(ps::buffer_id_t id) { unlock(buffers_, id); }
    void free_buffer(ps::buffer_id_t id) { take_back(buffers_, id); }

    ledger_c& ledger_;
    loans_t handles_, buffers_, spare_;
};

}  // namespace quillmark::qmkit::host
