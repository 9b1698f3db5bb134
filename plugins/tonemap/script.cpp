#include "plugins/tonemap/script.h"

#include <vector>

#include "plugins/common/descriptor_bridge.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;

/// A reader stands on one key at a time, and only that key's value is to be had.
class script_bridge_c final : public descriptor_bridge_c {
public:
    script_bridge_c(const ps::read_procs_t& procs, ps::reader_t reader) : read_(&procs), reader_(reader) {}
    script_bridge_c(const ps::write_procs_t& procs, ps::writer_t writer) : write_(&procs), writer_(writer) {}

    /// False after the last.
    bool next_key() {
        ps::code_t type = 0;
        i32 flags = 0;
        return read_->get_key(reader_, &key_, &type, &flags);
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
    const ps::write_procs_t* write_ = nullptr;
    ps::writer_t writer_ = nullptr;
};

/// Ends with 0.
std::vector<u32> expected_keys() {
    std::vector<u32> keys;
    for (const section_t section : filter_sections)
        for (const rollup_t& rollup : rollups_of(section))
            for (const row_t& row : rollup.rows) keys.push_back(row.id);
    keys.push_back(0);
    return keys;
}

void dispose_descriptor(const ps::filter_record_t& record) {
    if (const ps::handle_t descriptor = std::exchange(record.descriptor_parameters->descriptor, nullptr))
        record.handle_procs->dispose(descriptor);
}

}  // namespace

bool read_script(const ps::filter_record_t& record, sys::dag::node_ref_c node) {
    const ps::descriptor_parameters_t* step = record.descriptor_parameters;
    if (!step || !step->read_procs || !step->descriptor) return true;

    std::vector<u32> keys = expected_keys();
    if (const ps::reader_t reader = step->read_procs->open(step->descriptor, keys.data())) {
        script_bridge_c bridge(*step->read_procs, reader);
        while (bridge.next_key()) bridge.transfer(transfer_t::read, node, filter_sections);
        step->read_procs->close(reader);
        dispose_descriptor(record);
    }
    return step->play_info == ps::play_info_t::show_dialog;
}

result_t write_script(const ps::filter_record_t& record, sys::dag::node_ref_c node) {
    ps::descriptor_parameters_t* step = record.descriptor_parameters;
    if (!step || !step->write_procs) return result_t::ok;
    const ps::writer_t writer = step->write_procs->open();
    if (!writer) return result_t::missing_parameter;

    script_bridge_c(*step->write_procs, writer).transfer(transfer_t::write, node, filter_sections);
    dispose_descriptor(record);
    step->record_info = ps::record_info_t::dialog_optional;
    return step->write_procs->close(writer, &step->descriptor);
}

}  // namespace quillmark::Vph
