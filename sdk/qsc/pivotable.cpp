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

num::pivot_t xpivotable_c<float>::evaluate(float time) const {
    if (keys.empty()) return {};
    const auto [from, to, weight] = key_blend_t::at(time, keys.count());
    return from == to ? keys[from] : lerp(keys[from], keys[to], weight);
}

bool xpivotable_c<float>::marshal(sys::trace_c&, ctx_t& ctx) {
    sys::marshal_c& out = *ctx.stream;
    return out.write_size(keys.count()) && std::ranges::all_of(keys, [&](const num::pivot_t& key) {
               return out.write_vec3f_as_double(key.origin) && out.write_raw(key.axes, sizeof key.axes);
           });
}

bool xpivotable_c<float>::unmarshal(sys::trace_c&, ctx_t& ctx) {
    sys::marshal_c& in = *ctx.stream;
    size_t count;
    if (!in.read_size(count)) return false;
    if (count == 0) push_back({});
    for (size_t i = 0; i < count; ++i) {
        num::pivot_t key;
        if (!in.read_vec3f_as_double(key.origin) || !in.read_raw(key.axes, sizeof key.axes)) return false;
        push_back(key);
    }
    return true;
}

}  // namespace quillmark::qmkit::qsc
