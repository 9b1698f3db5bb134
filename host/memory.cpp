#include "host/memory.h"

#include <limits>
#include <new>

#include "host/callback.h"

namespace quillmark::qmkit::host {

const ps::handle_procs_t memory_c::handle_procs = {
    .version = 1,
    .count = 8,
    .create = callback<&memory_c::new_handle>,
    .dispose = callback<&memory_c::dispose_handle>,
    .get_size = callback<&memory_c::handle_size>,
    .set_size = callback<&memory_c::resize_handle>,
    .lock = callback<&memory_c::lock_handle>,
    .unlock = callback<&memory_c::unlock_handle>,
};

const ps::buffer_procs_t memory_c::buffer_procs = {
    .version = 2,
    .count = 5,
    .allocate = callback<&memory_c::allocate_buffer>,
    .lock = callback<&memory_c::lock_buffer>,
    .unlock = callback<&memory_c::unlock_buffer>,
    .free = callback<&memory_c::free_buffer>,
    .space = [] { return std::numeric_limits<i32>::max(); },
};

ps::handle_t memory_c::make_handle(std::span<const std::byte> content) {
    loan_t& loan = handles_.emplace_back(loan_t{block_c(content.size())});
    std::ranges::copy(content, loan.address);
    return &loan.address;
}

std::span<std::byte> memory_c::content(ps::handle_t handle) {
    const loan_t* loan = find(handles_, handle);
    return loan ? loan->content() : std::span<std::byte>{};
}

ps::handle_t memory_c::new_handle(i32 size) {
    loan_t* loan = lend(handles_, service_t::new_handle, size);
    return loan ? &loan->address : nullptr;
}

void memory_c::dispose_handle(ps::handle_t handle) { take_back(handles_, handle); }

ps::result_t memory_c::resize_handle(ps::handle_t handle, i32 size) {
    loan_t* loan = find(handles_, handle);
    if (!loan) return ps::result_t::null_handle;
    loan_t* fresh = lend(handles_, service_t::new_handle, size);
    if (!fresh) return ps::result_t::no_memory;
    const std::span<std::byte> from = loan->content(), to = fresh->content();
    std::copy_n(from.data(), std::min(from.size(), to.size()), to.data());
    loan->block = std::move(fresh->block);
    loan->address = fresh->address;
    handles_.pop_back();
    return ps::result_t::ok;
}

ps::result_t memory_c::allocate_buffer(i32 size, ps::buffer_id_t* id) {
    loan_t* loan = lend(buffers_, service_t::allocate_buffer, size);
    if (!loan) return ps::result_t::no_memory;
    *id = reinterpret_cast<ps::buffer_id_t>(&loan->address);
    return ps::result_t::ok;
}

void memory_c::audit_locks() {
    for (const loan_t& loan : handles_) ledger_.expect(loan.locks == 0, "a handle is still locked");
}

void memory_c::audit_leaks() {
    ledger_.expect(handles_.empty(), "a handle was leaked");
    ledger_.expect(buffers_.empty(), "a buffer was leaked");
}

memory_c::loan_t* memory_c::lend(loans_t& loans, service_t service, i32 size) try {
    if (!ledger_.expect(size >= 0, "memory of a negative size was asked for") || !ledger_.grants(service))
        return nullptr;
    const size_t lead = misaligns ? 1 : 0;
    const auto bytes = static_cast<size_t>(size) + lead;
    const auto spare = std::ranges::find(spare_, bytes, [](const loan_t& each) { return each.block.size(); });
    if (spare != spare_.end())
        loans.splice(loans.end(), spare_, spare);
    else
        loans.push_back({block_c(bytes)});
    loan_t& loan = loans.back();
    loan.address = loan.block.data() + lead;
    if (poisons) loan.block.poison();
    return &loan;
} catch (const std::bad_alloc&) {
    return nullptr;
}

memory_c::loan_t* memory_c::find(loans_t& loans, const void* id) {
    const auto loan = std::ranges::find_if(loans, [id](const loan_t& each) { return &each.address == id; });
    return ledger_.expect(loan != loans.end(), "a null or unknown handle or buffer was used") ? &*loan : nullptr;
}

void* memory_c::lock(loans_t& loans, service_t service, const void* id) {
    loan_t* loan = find(loans, id);
    if (!loan || !ledger_.grants(service)) return nullptr;
    ++loan->locks;
    return loan->address;
}

void memory_c::unlock(loans_t& loans, const void* id) {
    loan_t* loan = find(loans, id);
    if (loan && ledger_.expect(loan->locks > 0, "memory was unlocked that was not locked")) --loan->locks;
}

void memory_c::take_back(loans_t& loans, const void* id) {
    loan_t* loan = find(loans, id);
    if (!loan) return;
    ledger_.expect(loan->locks == 0, "memory was freed while locked");
    ledger_.expect(!loan->block.overrun(), "a handle or buffer was written past its end");
    if (recycles) spare_.push_back({std::move(loan->block)});
    loans.remove_if([loan](const loan_t& each) { return &each == loan; });
}

}  // namespace quillmark::qmkit::host
