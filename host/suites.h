#pragma once

#include <array>
#include <optional>
#include <set>
#include <string_view>

#include "host/descriptor.h"
#include "host/tokens.h"
#include "plugins/common/photoshop/suites.h"

namespace quillmark::qmkit::host {

/// The basic suite and what it hands out: the action descriptor, descriptor registry and handle suites.
class suites_c {
public:
    static const ps::basic_suite_t basic_suite;

    suites_c(ledger_c& ledger, registry_t& registry) : ledger_(ledger), registry_(registry) {}

    /// The one version in which the action descriptor suite is to be had.
    i32 descriptor_suite_version = ps::descriptor_suite_t::version;

    /// What the records point to, which a test may change as a host that fills only some of its slots.
    ps::basic_suite_t basic = basic_suite;

    /// A procedure that is missing from a suite as it is lent.
    struct empty_slot_t {
        std::string_view suite;
        size_t offset;
    };
    std::optional<empty_slot_t> empty_slot;

    /// At the end every suite must have been released and every descriptor freed.
    void audit_leaks();

private:
    static const ps::descriptor_suite_t descriptor_suite;
    static const ps::registry_suite_t registry_suite;
    static const ps::handle_suite_t handle_suite;

    const void* find_suite(std::string_view name, i32 version) const;
    const void* with_empty_slot(const void* suite);
    i32 acquire(const char* name, i32 version, const void** suite);
    i32 release(const char* name, i32 version);

    ps::result_t make(ps::action_descriptor_t* descriptor);
    ps::result_t free(ps::action_descriptor_t descriptor);
    template <class Stored, class Out>
    ps::result_t get(ps::action_descriptor_t descriptor, u32 key, Out* out);
    template <class Stored, class In>
    ps::result_t put(ps::action_descriptor_t descriptor, u32 key, In value);

    ps::result_t store(const char* key, ps::action_descriptor_t descriptor, ps::boolean_t persistent);
    ps::result_t erase(const char* key);
    ps::result_t fetch(const char* key, ps::action_descriptor_t* descriptor);

    ledger_c& ledger_;
    registry_t& registry_;
    std::multiset<const void*> acquired_;
    /// The suite that is lent with an empty slot.
    alignas(void*) std::array<std::byte, sizeof(ps::descriptor_suite_t)> gapped_{};
    xtokens_c<ps::action_descriptor_t, descriptor_t> descriptors_{ledger_};
};

}  // namespace quillmark::qmkit::host
