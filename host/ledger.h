#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "sys/integers.h"

namespace quillmark::qmkit::host {

/// What a module can ask of the host, and a test can have refused.
enum class service_t {
    new_handle,
    lock_handle,
    allocate_buffer,
    lock_buffer,
    advance_state,
    carry_on,  ///< refused, the abort check answers that the user wants to stop
    display_pixels,
    acquire_suite,
    make_descriptor,
    registry_get,
    registry_store,
    open_reader,
    open_writer,
    close_writer,
    get_value,
    put_value,
};

inline constexpr size_t service_count = static_cast<size_t>(service_t::put_value) + 1;

/// Counts a module's requests, refuses those that a test has picked, and notes the rules that the module breaks.
class ledger_c {
public:
    /// Refuses one request for the service: the one after `skipped` others.
    void refuse(service_t service, size_t skipped = 0) { refusals_[service] = requests(service) + skipped; }

    size_t requests(service_t service) const { return requests_[static_cast<size_t>(service)]; }

    /// Counts a request; false when it is to be refused.
    bool grants(service_t service) {
        const size_t number = requests_[static_cast<size_t>(service)]++;
        const auto refusal = refusals_.find(service);
        return refusal == refusals_.end() || refusal->second != number;
    }

    /// Notes `problem` unless the rule holds, and tells whether it does.
    bool expect(bool rule_holds, const char* problem) {
        if (!rule_holds) problems_.emplace_back(problem);
        return rule_holds;
    }

    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::array<size_t, service_count> requests_{};
    std::map<service_t, size_t> refusals_;
    std::vector<std::string> problems_;
};

}  // namespace quillmark::qmkit::host
