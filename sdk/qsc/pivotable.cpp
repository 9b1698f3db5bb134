#include "qsc/pivotable.h"

namespace quillmark::qmkit::qsc {

key_blend_t key_blend_t::at(float time, size_t key_count) {
    if (key_count <= 1 || !(time > 0)) return {};
    const size_t last = key_count - 1;
    if (time >= 1) return {last, last};
    const float position = time * static_cast<float>(last);
    const auto index = static_cast<size_t>(position);
    return {std::min(index, last), std::min(index + 1, last), position - static_cast<float>(index)};
}

bool write_pivot(sys::marshal_c& out, const num::pivot_t& pivot) {
    return out.write_vec3f_as_double(pivot.origin) && out.write_raw(pivot.axes, sizeof pivot.axes);
}

bool read_pivot(sys::marshal_c& in, num::pivot_t& pivot) {
    return in.read_vec3f_as_double(pivot.origin) && in.read_raw(pivot.axes, sizeof pivot.axes);
}

num::pivot_t xpivotable_c<float>::evaluate(float time) const {
    if (keys.empty()) return {};
    const auto [from, to, weight] = key_blend_t::at(time, keys.count());
    return from == to ? keys[from] : lerp(keys[from], keys[to], weight);
}

bool xpivotable_c<float>::marshal(sys::trace_c&, ctx_t& ctx) {
    sys::marshal_c& out = *ctx.stream;
    return out.write_size(keys.count()) &&
           std::ranges::all_of(keys, [&](const num::pivot_t& key) { return write_pivot(out, key); });
}

bool xpivotable_c<float>::unmarshal(sys::trace_c&, ctx_t& ctx) {
    sys::marshal_c& in = *ctx.stream;
    size_t count;
    if (!in.read_size(count)) return false;
    if (count == 0) push_back({});
    for (size_t i = 0; i < count; ++i) {
        num::pivot_t key;
        if (!read_pivot(in, key)) return false;
        push_back(key);
    }
    return true;
}

bool write_with_pivots(px_node_c& proxy, xpivotable_c<float>& pivots, sys::trace_c& progress, px_node_c::ctx_t& ctx) {
    return proxy.px_node_c::write_binary(progress, ctx) && ctx.stream->write_fill(sys::reserved_size, 0) &&
           pivots.marshal(progress, ctx);
}

bool read_with_pivots(px_node_c& proxy, xpivotable_c<float>& pivots, sys::trace_c& progress, px_node_c::ctx_t& ctx) {
    const auto read_values = [&] { return proxy.px_node_c::read_binary(progress, ctx); };
    const auto read_keys = [&] { return ctx.stream->skip(sys::reserved_size) && pivots.unmarshal(progress, ctx); };
    return is_legacy(ctx) ? read_keys() && read_values() : read_values() && read_keys();
}

}  // namespace quillmark::qmkit::qsc
