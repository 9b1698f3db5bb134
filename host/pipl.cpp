#include "host/pipl.h"

#include <algorithm>
#include <cstring>

namespace quillmark::qmkit::host {
namespace {

#pragma pack(push, 2)
struct list_header_t {
    i16 signature;
    u32 version, count;
};
#pragma pack(pop)

struct property_header_t {
    ps::code_t vendor, key;
    u32 id, length;
};

template <class T>
std::optional<T> take(std::span<const std::byte>& rest) {
    if (rest.size() < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, rest.data(), sizeof value);
    rest = rest.subspan(sizeof value);
    return value;
}

}  // namespace

std::optional<pipl_c> pipl_c::parse(std::span<const std::byte> resource) {
    const auto list = take<list_header_t>(resource);
    if (!list || list->signature != 1 || list->version != 0) return std::nullopt;

    pipl_c pipl;
    for (u32 i = 0; i < list->count; ++i) {
        const auto property = take<property_header_t>(resource);
        if (!property || property->vendor != ps::code("8BIM")) return std::nullopt;
        const size_t padded = (size_t{property->length} + 3) / 4 * 4;
        if (padded > resource.size()) return std::nullopt;
        pipl.properties_[property->key].assign(reinterpret_cast<const char*>(resource.data()), padded);
        resource = resource.subspan(padded);
    }
    return pipl;
}

std::string pipl_c::property(ps::code_t key) const {
    const auto found = properties_.find(key);
    return found != properties_.end() ? found->second : std::string();
}

std::string pipl_c::text(ps::code_t key, size_t offset) const {
    const std::string bytes = property(key);
    return bytes.c_str() + std::min(offset, bytes.size());
}

}  // namespace quillmark::qmkit::host
