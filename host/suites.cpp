#include "host/suites.h"

#include <cstring>

#include "host/callback.h"
#include "host/memory.h"

namespace quillmark::qmkit::host {

void suites_c::audit_leaks() {
    ledger_.expect(acquired_.empty(), "a suite was never released");
    ledger_.expect(descriptors_.empty(), "an action descriptor was leaked");
}

const void* suites_c::find_suite(std::string_view name, i32 version) const {
    if (name == descriptor_suite.name && version == descriptor_suite_version) return &descriptor_suite;
    if (name == registry_suite.name && version == registry_suite.version) return &registry_suite;
    if (name == handle_suite.name && version == handle_suite.version) return &handle_suite;
    return nullptr;
}

i32 suites_c::acquire(const char* name, i32 version, const void** suite) {
    const void* found = find_suite(name, version);
    if (!found || !ledger_.grants(service_t::acquire_suite)) return ps::suite_error::not_found;
    acquired_.insert(found);
    *suite = empty_slot && empty_slot->suite == name ? with_empty_slot(found) : found;
    return 0;
}

const void* suites_c::with_empty_slot(const void* suite) {
    const size_t size = suite == &descriptor_suite ? sizeof descriptor_suite
                        : suite == &registry_suite ? sizeof registry_suite
                                                   : sizeof handle_suite;
    std::memcpy(gapped_.data(), suite, size);
    std::memset(gapped_.data() + empty_slot->offset, 0, sizeof(void*));
    return gapped_.data();
}

i32 suites_c::release(const char* name, i32 version) {
    const auto held = acquired_.find(find_suite(name, version));
    if (!ledger_.expect(held != acquired_.end(), "a suite was released that was not held"))
        return ps::suite_error::bad_argument;
    acquired_.erase(held);
    return 0;
}

ps::result_t suites_c::make(ps::action_descriptor_t* descriptor) {
    if (!ledger_.grants(service_t::make_descriptor)) return ps::result_t::no_memory;
    *descriptor = descriptors_.issue({});
    return ps::result_t::ok;
}

ps::result_t suites_c::free(ps::action_descriptor_t descriptor) {
    return descriptors_.retire(descriptor) ? ps::result_t::ok : ps::result_t::bad_argument;
}

template <class Stored, class Out>
ps::result_t suites_c::get(ps::action_descriptor_t descriptor, u32 key, Out* out) {
    const descriptor_t* values = descriptors_.find(descriptor);
    return values ? get_value<Stored>(ledger_, *values, key, out) : ps::result_t::bad_argument;
}

template <class Stored, class In>
ps::result_t suites_c::put(ps::action_descriptor_t descriptor, u32 key, In value) {
    descriptor_t* values = descriptors_.find(descriptor);
    return values ? put_value(ledger_, *values, key, static_cast<Stored>(value)) : ps::result_t::bad_argument;
}

ps::result_t suites_c::store(const char* key, ps::action_descriptor_t descriptor, ps::boolean_t persistent) {
    const descriptor_t* values = descriptors_.find(descriptor);
    if (!values) return ps::result_t::bad_argument;
    if (!ledger_.grants(service_t::registry_store)) return ps::result_t::no_memory;
    // Every session stands for a fresh start of the host, which only persistent entries outlast.
    if (persistent) registry_[key] = *values;
    return ps::result_t::ok;
}

ps::result_t suites_c::erase(const char* key) {
    registry_.erase(key);
    return ps::result_t::ok;
}

ps::result_t suites_c::fetch(const char* key, ps::action_descriptor_t* descriptor) {
    if (!ledger_.grants(service_t::registry_get)) return ps::result_t::no_memory;
    const auto entry = registry_.find(key);
    *descriptor = entry != registry_.end() ? descriptors_.issue(entry->second) : nullptr;
    return ps::result_t::ok;
}

const ps::basic_suite_t suites_c::basic_suite = {
    .acquire = callback<&suites_c::acquire>,
    .release = callback<&suites_c::release>,
};

const ps::descriptor_suite_t suites_c::descriptor_suite = {
    .make = callback<&suites_c::make>,
    .free = callback<&suites_c::free>,
    .put_integer = callback<&suites_c::put<i32, i32>>,
    .put_float = callback<&suites_c::put<double, double>>,
    .put_boolean = callback<&suites_c::put<bool, ps::boolean_t>>,
    .get_integer = callback<&suites_c::get<i32, i32>>,
    .get_float = callback<&suites_c::get<double, double>>,
    .get_boolean = callback<&suites_c::get<bool, ps::boolean_t>>,
};

const ps::registry_suite_t suites_c::registry_suite = {
    .store = callback<&suites_c::store>,
    .erase = callback<&suites_c::erase>,
    .get = callback<&suites_c::fetch>,
};

const ps::handle_suite_t suites_c::handle_suite = {
    .create = callback<&memory_c::new_handle>,
    .dispose = callback<&memory_c::dispose_handle>,
};

}  // namespace quillmark::qmkit::host
