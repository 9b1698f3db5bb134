// The suites: procedure tables that a module asks the host for by name and version.
#pragma once

#include <optional>

#include "plugins/common/photoshop/procedures.h"

namespace quillmark::qmkit::ps {

/// What the basic suite answers: 0, a `result_t` or a four-character code.
namespace suite_error {
inline constexpr i32 bad_argument = code("Parm");
inline constexpr i32 not_found = code("S!Fd");
}  // namespace suite_error

struct basic_suite_t {
    i32 (*acquire)(const char* name, i32 version, const void** suite);
    i32 (*release)(const char* name, i32 version);
    gap_t<40> unused;
};
QM_AT(basic_suite_t, acquire, 0);
QM_AT(basic_suite_t, release, 8);
static_assert(sizeof(basic_suite_t) == 56);

using action_descriptor_t = struct opaque_descriptor_t*;

/// Some hosts answer in 32 bits and some in 16; the low 16 are right in both.
struct descriptor_suite_t {
    static constexpr const char* name = "df135115-c769-11d0-8079-00c04fd7ec47";
    static constexpr i32 version = 2;
    static constexpr i32 later_version = 3;  ///< begins with the same procedures

    result_t (*make)(action_descriptor_t*);
    result_t (*free)(action_descriptor_t);
    gap_t<56> unused_16;
    result_t (*put_integer)(action_descriptor_t, u32 key, i32);
    result_t (*put_float)(action_descriptor_t, u32 key, double);
    gap_t<16> unused_88;
    result_t (*put_boolean)(action_descriptor_t, u32 key, boolean_t);
    gap_t<64> unused_112;
    result_t (*get_integer)(action_descriptor_t, u32 key, i32*);
    result_t (*get_float)(action_descriptor_t, u32 key, double*);
    gap_t<24> unused_192;
    result_t (*get_boolean)(action_descriptor_t, u32 key, boolean_t*);
    gap_t<144> unused_224;
};
QM_AT(descriptor_suite_t, make, 0);
QM_AT(descriptor_suite_t, free, 8);
QM_AT(descriptor_suite_t, put_integer, 72);
QM_AT(descriptor_suite_t, put_float, 80);
QM_AT(descriptor_suite_t, put_boolean, 104);
QM_AT(descriptor_suite_t, get_integer, 176);
QM_AT(descriptor_suite_t, get_float, 184);
QM_AT(descriptor_suite_t, get_boolean, 216);
static_assert(sizeof(descriptor_suite_t) == 368);

/// Descriptors that outlast the module. The caller frees its descriptor after both `store` and `get`.
struct registry_suite_t {
    static constexpr const char* name = "61e608b0-40fd-11d1-8da3-00c04fd5f7ee";
    static constexpr i32 version = 1;

    result_t (*store)(const char* key, action_descriptor_t, boolean_t persistent);
    result_t (*erase)(const char* key);
    /// An unknown key is no error; it gives a null descriptor.
    result_t (*get)(const char* key, action_descriptor_t*);
};
QM_AT(registry_suite_t, store, 0);
QM_AT(registry_suite_t, erase, 8);
QM_AT(registry_suite_t, get, 16);
static_assert(sizeof(registry_suite_t) == 24);

struct handle_suite_t {
    static constexpr const char* name = "Photoshop Handle Suite for Plug-ins";
    static constexpr i32 version = 2;

    handle_t (*create)(i32 size);
    void (*dispose)(handle_t);
    gap_t<40> unused;
};
QM_AT(handle_suite_t, create, 0);
QM_AT(handle_suite_t, dispose, 8);
static_assert(sizeof(handle_suite_t) == 56);

// A copy of a host's suite with the procedures that the plug-ins call, or none when it lacks one of them: a suite is
// taken as the record's tables are. A basic suite that cannot give a suite back lends none.

inline std::optional<basic_suite_t> usable(const basic_suite_t* suite) {
    if (!suite) return std::nullopt;
    const basic_suite_t copy = {suite->acquire, suite->release};
    if (!copy.acquire || !copy.release) return std::nullopt;
    return copy;
}

inline std::optional<descriptor_suite_t> usable(const descriptor_suite_t* suite) {
    if (!suite) return std::nullopt;
    const descriptor_suite_t copy = {.make = suite->make,
                                     .free = suite->free,
                                     .put_integer = suite->put_integer,
                                     .put_float = suite->put_float,
                                     .put_boolean = suite->put_boolean,
                                     .get_integer = suite->get_integer,
                                     .get_float = suite->get_float,
                                     .get_boolean = suite->get_boolean};
    if (!copy.make || !copy.free || !copy.put_integer || !copy.put_float || !copy.put_boolean || !copy.get_integer ||
        !copy.get_float || !copy.get_boolean)
        return std::nullopt;
    return copy;
}

inline std::optional<registry_suite_t> usable(const registry_suite_t* suite) {
    if (!suite) return std::nullopt;
    const registry_suite_t copy = {.store = suite->store, .get = suite->get};
    if (!copy.store || !copy.get) return std::nullopt;
    return copy;
}

inline std::optional<handle_suite_t> usable(const handle_suite_t* suite) {
    if (!suite) return std::nullopt;
    const handle_suite_t copy = {.dispose = suite->dispose};
    if (!copy.dispose) return std::nullopt;
    return copy;
}

}  // namespace quillmark::qmkit::ps
