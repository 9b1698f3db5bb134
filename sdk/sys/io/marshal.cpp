#include "sys/io/marshal.h"

#include <utility>

#include "sys/ids.h"
#include "sys/io/mem_stream.h"
#include "sys/xml/atom.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr size_t blob_line_length = 76;

bool is_writing(marshal_c::mode_t mode) {
    using enum marshal_c::mode_t;
    return mode == write_keyed || mode == write_file || mode == write_memory;
}

/// Sizes are stored in 32 bits, and a record with a wrapped one could never be read.
bool fits_record(const vfile_c& file) { return std::in_range<u32>(file.size()); }

}  // namespace

marshal_c::~marshal_c() { close(); }

bool marshal_c::open_read(mode_t mode, vfile_c* file) {
    discard();
    return mode == mode_t::read_memory && open(mode, make_owned<stream::mem_c>(file));
}

bool marshal_c::open_write(mode_t mode, vfile_c* file) {
    discard();
    return mode == mode_t::write_memory && open(mode, make_owned<stream::mem_c>(file));
}

void marshal_c::open_read(vfile_c& file) { static_cast<void>(open_read(mode_t::read_memory, &file)); }

void marshal_c::open_write(vfile_c& file) { static_cast<void>(open_write(mode_t::write_memory, &file)); }

bool marshal_c::open(mode_t mode, owned<stream_c> chain) {
    mode_ = mode;
    stream_ = std::move(chain);
    return is_writing(mode) ? stream_->begin_write() : stream_->begin_read();
}

bool marshal_c::close() {
    if (!stream_) return true;
    return is_writing(mode_) ? stream_->end_write() : stream_->end_read();
}

void marshal_c::discard() {
    close();
    stream_.reset();
    mode_ = mode_t::closed;
}

bool marshal_c::write(std::span<const u8> bytes) { return stream_ && stream_->write(bytes); }

bool marshal_c::read(std::span<u8> bytes) { return stream_ && stream_->read(bytes); }

u64 marshal_c::remaining() const { return stream_ ? stream_->remaining() : 0; }

bool marshal_c::write_vfile(const vfile_c& file) {
    return fits_record(file) && write_size(file.size()) && write_u32(file.crc32()) && write_wstring(file.name) &&
           write(file.data);
}

bool marshal_c::read_vfile(vfile_c& file) {
    size_t size = 0;
    u32 crc = 0;
    wstring_c name;
    return read_size(size) && read_u32(crc) && read_wstring(name) && read_vfile_data(name, size, file) &&
           file.crc32() == crc;
}

bool marshal_c::read_vfile_legacy(vfile_c& file) {
    size_t size = 0;
    string_c name;
    return read_size(size) && read_string(name) && read_vfile_data(widen(name), size, file);
}

bool marshal_c::read_vfile_data(std::wstring_view name, size_t size, vfile_c& file) {
    if (size > remaining()) return false;
    file.create(name, size);
    return read(file.data);
}

bool marshal_c::write_hash(u32 id, bool quoted) {
    const char* quote = quoted ? "\"" : "";
    return printf("%s%s%s", quote, narrow(id_to_text(id)), quote);
}

// A blob's payload is the name's length, the data's size, the name and the data.

bool marshal_c::write_vfile_blob(size_t indent, std::string_view element, const vfile_c& file) {
    vfile_c payload;
    marshal_c out;
    out.open_write(payload);
    if (!(fits_record(file) && out.write_size(file.name.length()) && out.write_size(file.size()) &&
          out.write_units(file.name) && out.write(file.data) && out.close()))
        return false;

    return write_repeat(indent, ' ') && printf("<%s hash=", element) && write_hash(payload.crc32(), true) &&
           write_text(">\n") && write_text(vfile_c::base64_encode(payload.data, blob_line_length)) &&
           write_text("\n") && write_repeat(indent, ' ') && printf("</%s>\n", element);
}

bool marshal_c::read_vfile_blob(const xml::atom_c* element, vfile_c& file) {
    if (!element || !element->has_text()) return false;
    const std::wstring_view text = element->get_text();
    vfile_c payload(text.size());
    payload.data.resize(vfile_c::base64_decode(payload.data, text));
    if (payload.crc32() != id_from_text(element->get_attr(L"hash"))) return false;

    marshal_c in;
    in.open_read(payload);
    size_t name_length = 0, size = 0;
    wstring_c name;
    return in.read_size(name_length) && in.read_size(size) && in.read_units(name_length, name) && size != 0 &&
           size == in.remaining() && in.read_vfile_data(name, size, file);
}

}  // namespace quillmark::qmkit::sys
