#pragma once

#include <functional>

#include "host/scripting.h"
#include "host/suites.h"

namespace quillmark::qmkit::host {

/// One use of a module, from the host's side: the services that filters and file formats have in common.
class session_c {
public:
    session_c(const session_c&) = delete;
    session_c& operator=(const session_c&) = delete;

    ledger_c ledger;
    memory_c memory{ledger};
    scripting_c scripting{ledger, memory};
    suites_c suites;
    ps::platform_data_t platform{};
    std::function<void(i32 done, i32 total)> on_progress;
    /// The word that the host keeps for the module between calls.
    std::intptr_t data = 0;

    /// Has the module show its About box.
    ps::result_t about();

    /// Frees what is the host's to free, and gives every rule that the module has broken; leaks count.
    [[nodiscard]] std::vector<std::string> end();

    /// A change that has a session lend the suite `Suite` with the procedure at `offset` missing.
    template <class Suite>
    static std::function<void(session_c&)> lacking(size_t offset) {
        return [offset](session_c& session) { session.suites.empty_slot = {{Suite::name, offset}}; };
    }

protected:
    session_c(ps::entry_t entry, registry_t& registry) : suites(ledger, registry), entry_(entry) {}
    ~session_c() = default;

    ps::result_t enter(i16 selector, void* record);

    /// Fills in the members that both kinds of record have.
    template <class Record>
    void offer_services(Record& record) {
        record.host_signature = ps::code("8BIM");
        record.abort_proc = abort_proc;
        record.progress_proc = progress_proc;
        record.platform_data = &platform;
        record.handle_procs = &memory_c::handle_procs;
        record.buffer_procs = &memory_c::buffer_procs;
        record.descriptor_parameters = &scripting.parameters();
        record.basic = &suites.basic;
    }

    /// Disposes of the handles that a module leaves in the host's keeping.
    virtual void dispose_kept_handles() {}

private:
    static const ps::abort_proc_t abort_proc;
    static const ps::progress_proc_t progress_proc;

    ps::boolean_t wants_abort() { return !ledger.grants(service_t::carry_on); }
    void report_progress(i32 done, i32 total);

    ps::entry_t entry_;
};

}  // namespace quillmark::qmkit::host
