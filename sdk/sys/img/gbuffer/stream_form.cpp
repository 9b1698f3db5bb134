// The G-buffer's stream form: version, reserved bytes, channel count, width, height and sample type,
// then the name and the samples of each channel.

#include <algorithm>

#include "sys/img/gbuffer.h"
#include "sys/img/gbuffer/samples.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::sys {

namespace {

constexpr u32 block_version = 256;

}  // namespace

bool gbuffer_c::marshal(trace_c&, ctx_t& ctx) {
    marshal_c& out = *ctx.stream;
    if (!out.write_u32(block_version) || !out.write_fill(reserved_size, 0) || !out.write_size(channel_count()) ||
        !out.write_i32(width()) || !out.write_i32(height()) || !out.write_u32(static_cast<u32>(sample_type())))
        return false;
    return std::ranges::all_of(channels_, [&](const chn_t& channel) {
        return out.write_wstring(channel.name) && out.write(channel.plane.bytes());
    });
}

bool gbuffer_c::unmarshal(trace_c&, ctx_t& ctx) {
    marshal_c& in = *ctx.stream;
    u32 stored_version = 0, count = 0, type_number = 0;
    i32 columns = 0, rows = 0;
    if (!in.read_u32(stored_version) || stored_version != block_version || !in.skip(reserved_size) ||
        !in.read_u32(count) || !in.read_i32(columns) || !in.read_i32(rows) || !in.read_u32(type_number))
        return false;

    const auto type = static_cast<gbuffer::sample_type>(type_number);
    if (gbuffer::sample_size(type) == 0) return count == 0 && type == gbuffer::sample_type::none;
    const auto plane_size = checked_size(columns, rows, gbuffer::sample_size(type));
    if (!plane_size) return false;

    for (; count > 0; --count) {
        wstring_c name;
        img_c plane;
        if (!in.read_wstring(name) || *plane_size > in.remaining() ||
            !plane.try_create(columns, rows, gbuffer::plane_format(type), 1, false) || !in.read(plane.bytes()) ||
            !add_plane(name, std::move(plane)))
            return false;
    }
    return true;
}

}  // namespace quillmark::qmkit::sys
