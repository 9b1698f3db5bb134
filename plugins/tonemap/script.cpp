#include "plugins/tonemap/script.h"

#include <set>
#include <vector>

#include "plugins/common/descriptor_bridge.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;

/// A reader stands on one key at a time, and only that key's value is to be had.
class script_bridge_c final : public descriptor_bridge_c {
public:
    /// Asks for at most `key_limit` keys.
    script_bridge_c(const ps::read_procs_t& procs, ps::reader_t reader, size_t key_limit)
        : read_(&procs), reader_(reader), keys_left_(key_limit) {}
    script_bridge_c(const ps::write_procs_t& procs, ps::writer_t writer) : write_(&procs), writer_(writer) {}

    /// The next key that was not had before; false after the last, or once the limit is reached. A host's reader may
    /// go on after its last key, repeat one, or stand on a key until its value is read.
    bool next_key() {
        while (keys_left_ > 0) {
            --keys_left_;
            ps::code_t type = 0;
            i32 flags = 0;
            if (!read_->get_key(reader_, &key_, &type, &flags)) return false;
            if (had_.insert(key_).second) return true;
        }
        return false;
    }

private:
    template <class Value>
    result_t get_with(result_t (*proc)(ps::reader_t, Value*), u32 key, Value& value) const {
        return key == key_ ? proc(reader_, &value) : result_t::missing_parameter;
    }

    result_t get(u32 key, ps::boolean_t& value) override { return get_with(read_->get_boolean, key, value); }
    result_t get(u32 key, i32& value) override { return get_with(read_->get_integer, key, value); }
    result_t get(u32 key, double& value) override { return get_with(read_->get_float, key, value); }

    void put(u32 key, bool value) override { write_->put_boolean(writer_, key, value); }
    void put(u32 key, i32 value) override { write_->put_integer(writer_, key, value); }
    void put(u32 key, double value) override { write_->put_float(writer_, key, &value); }

    const ps::read_procs_t* read_ = nullptr;
    ps::reader_t reader_ = nullptr;
    u32 key_ = 0;
    size_t keys_left_ = 0;
    std::set<u32> had_;
    const ps::write_procs_t* write_ = nullptr;
    ps::writer_t writer_ = nullptr;
};

/// Whether the filter holds a handle. The step's descriptor, checked as the selector began, may since have been
/// replaced with one of them in one of the host's procedures, and is then no descriptor to read or dispose of.
bool holds(const filter_call_t& call, ps::handle_t handle) {
    return handle == call.data_handle || handle == call.params_handle;
}

/// Ends with 0.
std::vector<u32> expected_keys() {
    std::vector<u32> keys;
    for (const section_t section : filter_sections)
        for (const rollup_t& rollup : rollups_of(section))
            for (const row_t& row : rollup.rows) keys.push_back(row.id);
    keys.push_back(0);
    return keys;
}

}  // namespace

bool read_script(const filter_call_t& call) {
    ps::descriptor_parameters_t* step = call.record.descriptor_parameters;
    const std::optional<ps::read_procs_t> procs = step ? ps::usable(step->read_procs) : std::nullopt;
    const ps::handle_t descriptor = step ? step->descriptor : nullptr;
    if (!procs || !descriptor) return true;
    if (holds(call, descriptor)) return step->play_info == ps::play_info_t::show_dialog;

    std::vector<u32> keys = expected_keys();
    const size_t key_limit = keys_per_setting * (keys.size() - 1);
    if (const ps::reader_t reader = procs->open(descriptor, keys.data())) {
        script_bridge_c bridge(*procs, reader, key_limit);
        while (bridge.next_key()) bridge.transfer(transfer_t::read, call.main_node, filter_sections);
        procs->close(reader);
        // The descriptor that was read is used up, whatever the host has put in its place since.
        if (step->descriptor == descriptor) step->descriptor = nullptr;
        call.handle_procs->dispose(descriptor);
    }
    return step->play_info == ps::play_info_t::show_dialog;
}

result_t write_script(const filter_call_t& call) {
    ps::descriptor_parameters_t* step = call.record.descriptor_parameters;
    const std::optional<ps::write_procs_t> procs = step ? ps::usable(step->write_procs) : std::nullopt;
    if (!procs) return result_t::ok;
    const ps::handle_t played = holds(call, step->descriptor) ? nullptr : step->descriptor;
    const ps::writer_t writer = procs->open();
    if (!writer) return result_t::missing_parameter;

    script_bridge_c(*procs, writer).transfer(transfer_t::write, call.main_node, filter_sections);
    if (played) call.handle_procs->dispose(played);
    step->descriptor = nullptr;
    step->record_info = ps::record_info_t::dialog_optional;
    return procs->close(writer, &step->descriptor);
}

}  // namespace quillmark::Vph
