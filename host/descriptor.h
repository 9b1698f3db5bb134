#pragma once

#include <map>
#include <string>
#include <variant>

#include "host/ledger.h"
#include "plugins/common/photoshop/basics.h"

namespace quillmark::qmkit::host {

using value_t = std::variant<bool, i32, double>;

/// Settings by key, as an action or the registry keeps them.
using descriptor_t = std::map<u32, value_t>;

/// What outlasts the runs of a module, under the module's unique string.
using registry_t = std::map<std::string, descriptor_t>;

/// Answers a module's request for a value, which must be there and of the type asked for.
template <class Stored, class Out>
ps::result_t get_value(ledger_c& ledger, const descriptor_t& descriptor, u32 key, Out* out) {
    const auto entry = descriptor.find(key);
    if (entry == descriptor.end()) return ps::result_t::missing_parameter;
    const Stored* value = std::get_if<Stored>(&entry->second);
    if (!value || !ledger.grants(service_t::get_value)) return ps::result_t::bad_argument;
    *out = *value;
    return ps::result_t::ok;
}

inline ps::result_t put_value(ledger_c& ledger, descriptor_t& descriptor, u32 key, value_t value) {
    if (!ledger.grants(service_t::put_value)) return ps::result_t::no_memory;
    descriptor[key] = value;
    return ps::result_t::ok;
}

}  // namespace quillmark::qmkit::host
