#include "host/scripting.h"

#include <cstring>

#include "host/callback.h"

namespace quillmark::qmkit::host {
namespace {

/// A descriptor handle holds an array of these.
struct entry_t {
    u32 key;
    value_t value;
};
static_assert(std::is_trivially_copyable_v<entry_t>);

/// In the order of the alternatives of `value_t`.
constexpr ps::code_t type_codes[] = {ps::value_type::boolean, ps::value_type::integer, ps::value_type::real};

}  // namespace

void scripting_c::play(const descriptor_t& settings, ps::play_info_t play_info) {
    drop_descriptor();
    parameters_.descriptor = pack(settings);
    parameters_.play_info = play_info;
}

std::optional<descriptor_t> scripting_c::recorded() {
    if (!parameters_.descriptor) return std::nullopt;
    return unpack(parameters_.descriptor);
}

void scripting_c::end() {
    drop_descriptor();
    ledger_.expect(readers_.empty() && writers_.empty(), "a descriptor was opened and never closed");
}

ps::handle_t scripting_c::pack(const descriptor_t& descriptor) {
    std::vector<entry_t> entries;
    for (const auto& [key, value] : descriptor) entries.push_back({key, value});
    return memory_.make_handle(std::as_bytes(std::span(entries)));
}

descriptor_t scripting_c::unpack(ps::handle_t handle) {
    descriptor_t descriptor;
    for (auto rest = memory_.content(handle); rest.size() >= sizeof(entry_t); rest = rest.subspan(sizeof(entry_t))) {
        entry_t entry{};
        std::memcpy(&entry, rest.data(), sizeof entry);
        descriptor[entry.key] = entry.value;
    }
    return descriptor;
}

void scripting_c::drop_descriptor() {
    if (parameters_.descriptor) memory_.dispose_handle(parameters_.descriptor);
    parameters_.descriptor = nullptr;
}

ps::reader_t scripting_c::open_reader(ps::handle_t descriptor, u32*) {
    return ledger_.grants(service_t::open_reader) ? readers_.issue({unpack(descriptor)}) : nullptr;
}

ps::result_t scripting_c::close_reader(ps::reader_t reader) {
    return readers_.retire(reader) ? ps::result_t::ok : ps::result_t::bad_argument;
}

ps::boolean_t scripting_c::next_key(ps::reader_t reader, u32* key, ps::code_t* type, i32* flags) {
    cursor_t* cursor = readers_.find(reader);
    if (!cursor || cursor->keys_read == cursor->descriptor.size()) return false;
    const auto entry = std::next(cursor->descriptor.begin(), static_cast<std::ptrdiff_t>(cursor->keys_read++));
    *key = cursor->key = entry->first;
    *type = type_codes[entry->second.index()];
    *flags = 0;
    return true;
}

template <class Stored, class Out>
ps::result_t scripting_c::get(ps::reader_t reader, Out* out) {
    const cursor_t* cursor = readers_.find(reader);
    return cursor ? get_value<Stored>(ledger_, cursor->descriptor, cursor->key, out) : ps::result_t::bad_argument;
}

ps::writer_t scripting_c::open_writer() {
    return ledger_.grants(service_t::open_writer) ? writers_.issue({}) : nullptr;
}

ps::result_t scripting_c::close_writer(ps::writer_t writer, ps::handle_t* descriptor) {
    const descriptor_t* written = writers_.find(writer);
    if (!written) return ps::result_t::bad_argument;
    const bool granted = ledger_.grants(service_t::close_writer);
    if (granted) *descriptor = pack(*written);
    writers_.retire(writer);
    return granted ? ps::result_t::ok : ps::result_t::no_memory;
}

template <class Stored, class In>
ps::result_t scripting_c::put(ps::writer_t writer, u32 key, In value) {
    descriptor_t* written = writers_.find(writer);
    return written ? put_value(ledger_, *written, key, static_cast<Stored>(value)) : ps::result_t::bad_argument;
}

ps::result_t scripting_c::put_float(ps::writer_t writer, u32 key, const double* value) {
    return put<double>(writer, key, *value);
}

const ps::read_procs_t scripting_c::read_procs = {
    .count = 18,
    .open = callback<&scripting_c::open_reader>,
    .close = callback<&scripting_c::close_reader>,
    .get_key = callback<&scripting_c::next_key>,
    .get_integer = callback<&scripting_c::get<i32, i32>>,
    .get_float = callback<&scripting_c::get<double, double>>,
    .get_boolean = callback<&scripting_c::get<bool, ps::boolean_t>>,
};

const ps::write_procs_t scripting_c::write_procs = {
    .count = 16,
    .open = callback<&scripting_c::open_writer>,
    .close = callback<&scripting_c::close_writer>,
    .put_integer = callback<&scripting_c::put<i32, i32>>,
    .put_float = callback<&scripting_c::put_float>,
    .put_boolean = callback<&scripting_c::put<bool, ps::boolean_t>>,
};

}  // namespace quillmark::qmkit::host
