#include "plugins/common/registry.h"

#include "plugins/common/descriptor_bridge.h"
#include "plugins/common/suite.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;

/// The suites that the registry is reached through, and one action descriptor. All are given back in the end. A host
/// without either suite, or whose suite lacks a procedure, keeps no settings.
class registry_bridge_c final : public descriptor_bridge_c {
public:
    ~registry_bridge_c() override {
        if (descriptor_) actions_->free(descriptor_);
    }

    result_t restore(const ps::basic_suite_t* basic, const registry_entry_t& entry, sys::dag::node_ref_c node) {
        if (const result_t result = acquire(basic); result != result_t::ok) return result;
        const result_t result = registry_->get(entry.key, &descriptor_);
        if (result == result_t::ok && descriptor_) transfer(transfer_t::read, node, entry.sections);
        return result;
    }

    result_t save(const ps::basic_suite_t* basic, const registry_entry_t& entry, sys::dag::node_ref_c node) {
        if (const result_t result = acquire(basic); result != result_t::ok) return result;
        if (const result_t result = actions_->make(&descriptor_); result != result_t::ok) return result;
        if (!descriptor_) return result_t::no_memory;
        transfer(transfer_t::write, node, entry.sections);
        return registry_->store(entry.key, descriptor_, true);
    }

private:
    result_t acquire(const ps::basic_suite_t* basic) {
        registry_ = registry_holder_.acquire<ps::registry_suite_t>(basic);
        if (!registry_) return registry_holder_.result();
        actions_ = actions_holder_.acquire<ps::descriptor_suite_t>(basic);
        if (!actions_) actions_ = later_actions_holder_.acquire<ps::descriptor_suite_t>(basic);
        return actions_ ? result_t::ok : actions_holder_.result();
    }

    result_t get(u32 key, ps::boolean_t& value) override { return actions_->get_boolean(descriptor_, key, &value); }
    result_t get(u32 key, i32& value) override { return actions_->get_integer(descriptor_, key, &value); }
    result_t get(u32 key, double& value) override { return actions_->get_float(descriptor_, key, &value); }

    void put(u32 key, bool value) override { actions_->put_boolean(descriptor_, key, value); }
    void put(u32 key, i32 value) override { actions_->put_integer(descriptor_, key, value); }
    void put(u32 key, double value) override { actions_->put_float(descriptor_, key, value); }

    suite_t registry_holder_{ps::registry_suite_t::name, ps::registry_suite_t::version};
    suite_t actions_holder_{ps::descriptor_suite_t::name, ps::descriptor_suite_t::version};
    suite_t later_actions_holder_{ps::descriptor_suite_t::name, ps::descriptor_suite_t::later_version};
    std::optional<ps::registry_suite_t> registry_;
    std::optional<ps::descriptor_suite_t> actions_;
    ps::action_descriptor_t descriptor_ = nullptr;
};

}  // namespace

result_t registry_restore(const ps::basic_suite_t* basic, const registry_entry_t& entry, sys::dag::node_ref_c node) {
    return registry_bridge_c().restore(basic, entry, node);
}

result_t registry_save(const ps::basic_suite_t* basic, const registry_entry_t& entry, sys::dag::node_ref_c node) {
    return registry_bridge_c().save(basic, entry, node);
}

}  // namespace quillmark::Vph
