// The filter's working memory, which it borrows from the host.
#pragma once

#include <array>
#include <cstdint>

#include "plugins/common/photoshop/filter_record.h"
#include "plugins/common/plugin.h"
#include "vel/planes.h"

namespace quillmark::Vph {

/// One of the host's buffers, locked for as long as it exists.
struct host_buffer_t {
    ps::buffer_id_t id;
    void* data;  ///< null without a buffer
};

/// Three planes of floats: R, G and B.
struct host_planes_t {
    sys::point_t size;
    std::array<host_buffer_t, 3> buffers;

    explicit operator bool() const { return buffers.back().data != nullptr; }
    vel::planes_t view() const;
};

struct preview_t {
    host_planes_t source;   ///< the input, reduced
    host_planes_t work;     ///< a copy of that for the pipeline to change
    bool ready;             ///< whether `source` is filled
    host_buffer_t display;  ///< as large, in three 8-bit planes one after another; the dialog allocates and frees it
};

/// The content of the data handle. It holds buffers only within one selector.
struct buffers_t {
    host_planes_t full;  ///< cover the filter rectangle
    bool input_read;
    preview_t main, preset;
};

/// The bits above the pipeline's stage mask, for reading and writing planes.
namespace plane_flag {
inline constexpr u32 main_preview = 0x200;
inline constexpr u32 preset_preview = 0x400;
inline constexpr u32 show_clamped = 0x800;
inline constexpr u32 show_heat = 0x1000;  ///< wins over `show_clamped`
inline constexpr u32 keep_unmasked = 0x2000;
}  // namespace plane_flag

/// Locks a handle or buffer of the host's that is to hold a `Content`, where it lies. Null when the host refuses, or
/// lends memory that is not aligned for one, which then stays unlocked.
template <class Content, class Procs, class Id>
Content* lock_as(const Procs& procs, Id id) {
    void* content = procs.lock(id, true);
    if (content && reinterpret_cast<std::uintptr_t>(content) % alignof(Content) != 0) {
        procs.unlock(id);
        return nullptr;
    }
    return static_cast<Content*>(content);
}

/// Room for `size` pixels, through the host's buffer procedures. `host_insufficient` without them; `no_memory` also
/// when that is more than the 32 bits of a buffer's size can tell, or when the host lends memory that is not aligned
/// for floats.
[[nodiscard]] ps::result_t alloc_buffer(const std::optional<ps::buffer_procs_t>& procs, host_buffer_t& buffer,
                                        sys::point_t size, size_t pixel_bytes);
/// Through the procedures that allocated it.
void free_buffer(const std::optional<ps::buffer_procs_t>& procs, host_buffer_t& buffer);

/// Does nothing when planes of these sizes are there already. A preview with a side of 0 gets none. After a failure
/// there are no planes at all.
[[nodiscard]] ps::result_t alloc_planes(const std::optional<ps::buffer_procs_t>& procs, buffers_t& buffers,
                                        sys::point_t full_size, sys::point_t main_size = {},
                                        sys::point_t preset_size = {});
void free_planes(const std::optional<ps::buffer_procs_t>& procs, buffers_t& buffers);

}  // namespace quillmark::Vph
