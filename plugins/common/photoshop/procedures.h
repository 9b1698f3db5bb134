// The procedure tables that the host's records point to: memory and scripting descriptors.
#pragma once

#include <optional>

#include "plugins/common/photoshop/basics.h"

namespace quillmark::qmkit::ps {

using handle_t = std::byte**;  ///< points at a pointer to its data
using buffer_id_t = struct opaque_buffer_t*;
using reader_t = struct opaque_reader_t*;
using writer_t = struct opaque_writer_t*;

struct handle_procs_t {
    i16 version, count;
    handle_t (*create)(i32 size);
    void (*dispose)(handle_t);
    i32 (*get_size)(handle_t);
    result_t (*set_size)(handle_t, i32 size);
    void* (*lock)(handle_t, boolean_t move_high);
    void (*unlock)(handle_t);
    gap_t<16> unused;
};
QM_AT(handle_procs_t, count, 2);
QM_AT(handle_procs_t, create, 8);
QM_AT(handle_procs_t, dispose, 16);
QM_AT(handle_procs_t, get_size, 24);
QM_AT(handle_procs_t, set_size, 32);
QM_AT(handle_procs_t, lock, 40);
QM_AT(handle_procs_t, unlock, 48);
static_assert(sizeof(handle_procs_t) == 72);

struct buffer_procs_t {
    i16 version, count;
    result_t (*allocate)(i32 size, buffer_id_t*);
    void* (*lock)(buffer_id_t, boolean_t move_high);
    void (*unlock)(buffer_id_t);
    void (*free)(buffer_id_t);
    i32 (*space)();
};
QM_AT(buffer_procs_t, count, 2);
QM_AT(buffer_procs_t, allocate, 8);
QM_AT(buffer_procs_t, lock, 16);
QM_AT(buffer_procs_t, unlock, 24);
QM_AT(buffer_procs_t, free, 32);
QM_AT(buffer_procs_t, space, 40);
static_assert(sizeof(buffer_procs_t) == 48);

/// The types of the values in a descriptor.
namespace value_type {
inline constexpr code_t boolean = code("bool");
inline constexpr code_t integer = code("long");
inline constexpr code_t real = code("doub");
}  // namespace value_type

struct read_procs_t {
    i16 version, count;
    /// `keys` ends with 0; the host may write to it until the reader is closed.
    reader_t (*open)(handle_t descriptor, u32* keys);
    result_t (*close)(reader_t);
    /// Moves on to the next key; false after the last.
    boolean_t (*get_key)(reader_t, u32* key, code_t* type, i32* flags);
    result_t (*get_integer)(reader_t, i32*);
    result_t (*get_float)(reader_t, double*);
    gap_t<8> unused_48;
    result_t (*get_boolean)(reader_t, boolean_t*);
    gap_t<88> unused_64;
};
QM_AT(read_procs_t, count, 2);
QM_AT(read_procs_t, open, 8);
QM_AT(read_procs_t, close, 16);
QM_AT(read_procs_t, get_key, 24);
QM_AT(read_procs_t, get_integer, 32);
QM_AT(read_procs_t, get_float, 40);
QM_AT(read_procs_t, get_boolean, 56);
static_assert(sizeof(read_procs_t) == 152);

struct write_procs_t {
    i16 version, count;
    writer_t (*open)();
    result_t (*close)(writer_t, handle_t* descriptor);
    result_t (*put_integer)(writer_t, u32 key, i32);
    result_t (*put_float)(writer_t, u32 key, const double*);
    gap_t<8> unused_40;
    result_t (*put_boolean)(writer_t, u32 key, boolean_t);
    gap_t<80> unused_56;
};
QM_AT(write_procs_t, count, 2);
QM_AT(write_procs_t, open, 8);
QM_AT(write_procs_t, close, 16);
QM_AT(write_procs_t, put_integer, 24);
QM_AT(write_procs_t, put_float, 32);
QM_AT(write_procs_t, put_boolean, 48);
static_assert(sizeof(write_procs_t) == 136);

enum class play_info_t : i16 { no_dialog, show_dialog, silent };
enum class record_info_t : i16 { dialog_optional, dialog_required, no_dialog };

/// The step of an action: what is played back on the way in, what is to be recorded on the way out.
struct descriptor_parameters_t {
    i16 version;
    play_info_t play_info;
    record_info_t record_info;
    handle_t descriptor;
    const write_procs_t* write_procs;
    const read_procs_t* read_procs;
};
QM_AT(descriptor_parameters_t, play_info, 2);
QM_AT(descriptor_parameters_t, record_info, 4);
QM_AT(descriptor_parameters_t, descriptor, 8);
QM_AT(descriptor_parameters_t, write_procs, 16);
QM_AT(descriptor_parameters_t, read_procs, 24);
static_assert(sizeof(descriptor_parameters_t) == 32);

/// Whether a host's table counts the procedure at `offset` among its own. The version and the count come first, padded
/// to 8 bytes, and the procedures follow, 8 bytes each. A host may hand over a shorter table than ours.
template <class Table>
constexpr bool counts(const Table& table, size_t offset) {
    return table.count >= static_cast<i16>(offset / sizeof(void*));
}

// A copy of a host's table with the procedures that the plug-ins call, or none when it lacks one of them. A host may
// change its table at any call, so each slot is read once, and only those that it counts. Growing a handle is optional.

inline std::optional<handle_procs_t> usable(const handle_procs_t* procs) {
    if (!procs || !counts(*procs, offsetof(handle_procs_t, unlock))) return std::nullopt;
    const handle_procs_t copy = {procs->version,  procs->count,    procs->create, procs->dispose,
                                 procs->get_size, procs->set_size, procs->lock,   procs->unlock};
    if (!copy.create || !copy.dispose || !copy.get_size || !copy.lock || !copy.unlock) return std::nullopt;
    return copy;
}

inline std::optional<buffer_procs_t> usable(const buffer_procs_t* procs) {
    if (!procs || !counts(*procs, offsetof(buffer_procs_t, free))) return std::nullopt;
    const buffer_procs_t copy = {procs->version, procs->count,  procs->allocate,
                                 procs->lock,    procs->unlock, procs->free};
    if (!copy.allocate || !copy.lock || !copy.unlock || !copy.free) return std::nullopt;
    return copy;
}

inline std::optional<read_procs_t> usable(const read_procs_t* procs) {
    if (!procs || !counts(*procs, offsetof(read_procs_t, get_boolean))) return std::nullopt;
    const read_procs_t copy = {procs->version,     procs->count,     procs->open, procs->close,      procs->get_key,
                               procs->get_integer, procs->get_float, {},          procs->get_boolean};
    if (!copy.open || !copy.close || !copy.get_key || !copy.get_integer || !copy.get_float || !copy.get_boolean)
        return std::nullopt;
    return copy;
}

inline std::optional<write_procs_t> usable(const write_procs_t* procs) {
    if (!procs || !counts(*procs, offsetof(write_procs_t, put_boolean))) return std::nullopt;
    const write_procs_t copy = {procs->version,     procs->count,     procs->open, procs->close,
                                procs->put_integer, procs->put_float, {},          procs->put_boolean};
    if (!copy.open || !copy.close || !copy.put_integer || !copy.put_float || !copy.put_boolean) return std::nullopt;
    return copy;
}

}  // namespace quillmark::qmkit::ps
