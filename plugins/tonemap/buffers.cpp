#include "plugins/tonemap/buffers.h"

#include "sys/numeric.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;

std::array<host_planes_t*, 5> all_planes(buffers_t& buffers) {
    return {&buffers.full, &buffers.main.source, &buffers.main.work, &buffers.preset.source, &buffers.preset.work};
}

result_t alloc_rgb(const std::optional<ps::buffer_procs_t>& procs, host_planes_t& planes, sys::point_t size) {
    planes.size = size;
    if (size.x <= 0 || size.y <= 0) return result_t::ok;
    for (host_buffer_t& buffer : planes.buffers)
        if (const result_t result = alloc_buffer(procs, buffer, size, sizeof(float)); result != result_t::ok)
            return result;
    return result_t::ok;
}

}  // namespace

vel::planes_t host_planes_t::view() const {
    const auto plane = [this](size_t channel) {
        return vel::plane_t{static_cast<float*>(buffers[channel].data), size.x, size.y};
    };
    return {plane(0), plane(1), plane(2)};
}

result_t alloc_buffer(const std::optional<ps::buffer_procs_t>& procs, host_buffer_t& buffer, sys::point_t size,
                      size_t pixel_bytes) {
    if (!procs) return result_t::host_insufficient;
    const auto bytes = sys::checked_size(size.x, size.y, pixel_bytes);
    ps::buffer_id_t id = nullptr;
    if (!bytes || !std::in_range<i32>(*bytes) || procs->allocate(static_cast<i32>(*bytes), &id) != result_t::ok)
        return result_t::no_memory;
    // A host may say that it allocated and give no buffer, which is then not its to free.
    if (!id) return result_t::no_memory;

    // The planes are worked on in place as floats: memory that is not aligned for them is as good as none.
    float* data = lock_as<float>(*procs, id);
    if (!data) {
        procs->free(id);
        return result_t::no_memory;
    }
    buffer = {id, data};
    return result_t::ok;
}

void free_buffer(const std::optional<ps::buffer_procs_t>& procs, host_buffer_t& buffer) {
    if (!buffer.data) return;
    procs->unlock(buffer.id);
    procs->free(buffer.id);
    buffer = {};
}

result_t alloc_planes(const std::optional<ps::buffer_procs_t>& procs, buffers_t& buffers, sys::point_t full_size,
                      sys::point_t main_size, sys::point_t preset_size) {
    const auto planes = all_planes(buffers);
    const std::array sizes = {full_size, main_size, main_size, preset_size, preset_size};
    if (std::ranges::equal(planes, sizes, {}, &host_planes_t::size)) return result_t::ok;

    free_planes(procs, buffers);
    result_t result = result_t::ok;
    for (size_t i = 0; i < planes.size() && result == result_t::ok; ++i)
        result = alloc_rgb(procs, *planes[i], sizes[i]);
    if (result != result_t::ok) free_planes(procs, buffers);
    return result;
}

void free_planes(const std::optional<ps::buffer_procs_t>& procs, buffers_t& buffers) {
    buffers.input_read = buffers.main.ready = buffers.preset.ready = false;
    for (host_planes_t* planes : all_planes(buffers)) {
        planes->size = {};
        for (host_buffer_t& buffer : planes->buffers) free_buffer(procs, buffer);
    }
}

}  // namespace quillmark::Vph
