#pragma once

#include <optional>

#include "host/descriptor.h"
#include "host/memory.h"
#include "host/tokens.h"

namespace quillmark::qmkit::host {

/// One step of an action: the descriptor that is played to a module, and the one that the module records.
class scripting_c {
public:
    scripting_c(ledger_c& ledger, memory_c& memory) : ledger_(ledger), memory_(memory) {}

    /// Until this is called the module is run as from the menu, with no descriptor.
    void play(const descriptor_t& settings, ps::play_info_t play_info = ps::play_info_t::silent);

    /// The descriptor that the step holds now.
    std::optional<descriptor_t> recorded();

    ps::descriptor_parameters_t& parameters() { return parameters_; }

    /// Disposes of the step's descriptor, and checks that every reader and writer was closed.
    void end();

private:
    struct cursor_t {
        descriptor_t descriptor;
        size_t keys_read = 0;
        u32 key = 0;
    };

    static const ps::read_procs_t read_procs;
    static const ps::write_procs_t write_procs;

    ps::handle_t pack(const descriptor_t& descriptor);
    descriptor_t unpack(ps::handle_t handle);
    void drop_descriptor();

    ps::reader_t open_reader(ps::handle_t descriptor, u32* keys);
    ps::result_t close_reader(ps::reader_t reader);
    ps::boolean_t next_key(ps::reader_t reader, u32* key, ps::code_t* type, i32* flags);
    template <class Stored, class Out>
    ps::result_t get(ps::reader_t reader, Out* out);

    ps::writer_t open_writer();
    ps::result_t close_writer(ps::writer_t writer, ps::handle_t* descriptor);
    template <class Stored, class In>
    ps::result_t put(ps::writer_t writer, u32 key, In value);
    ps::result_t put_float(ps::writer_t writer, u32 key, const double* value);

    ledger_c& ledger_;
    memory_c& memory_;
    xtokens_c<ps::reader_t, cursor_t> readers_{ledger_};
    xtokens_c<ps::writer_t, descriptor_t> writers_{ledger_};
    ps::descriptor_parameters_t parameters_{.play_info = ps::play_info_t::show_dialog,
                                            .record_info = ps::record_info_t::no_dialog,
                                            .write_procs = &write_procs,
                                            .read_procs = &read_procs};
};

}  // namespace quillmark::qmkit::host
