#include "sys/os/registry.h"

#include <map>
#include <mutex>
#include <tuple>

#include "sys/io/path.h"

namespace quillmark::qmkit::sys::os {
namespace {

/// Paths compare as registry names do: without regard to case.
using location_t = std::tuple<bool, path_c, path_c>;

std::mutex values_lock;
std::map<location_t, wstring_c> values;

location_t location_of(const registry_value_t& value) {
    return {value.current_user, path_c(value.subkey), path_c(value.name)};
}

}  // namespace

bool write_registry_text(const registry_value_t& value, std::wstring_view text) {
    const std::scoped_lock lock(values_lock);
    values[location_of(value)] = text;
    return true;
}

std::optional<wstring_c> read_registry_text(const registry_value_t& value, size_t capacity) {
    const std::scoped_lock lock(values_lock);
    const auto found = values.find(location_of(value));
    if (found == values.end() || found->second.length() >= capacity) return std::nullopt;
    return found->second;
}

}  // namespace quillmark::qmkit::sys::os
