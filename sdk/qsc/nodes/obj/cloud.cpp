#include "qsc/nodes/obj/cloud.h"

namespace quillmark::qmkit::qsc::obj {
namespace {

using namespace sys::dag::decl;

constexpr row_c attributes[] = {
    choice(attr::cloud_primitive, L"Primitive", L"Pivot-anchored instances|Parametric spheres|Parametric isosurface"),
    text(attr::cloud_source, L"Source"),
};

}  // namespace

void cloud_c::declare_attributes() { declare_object(attributes); }

void cloud_c::allocate(size_t keys, size_t points_per_key) {
    points_ = sys::xarray_c<cloud_point_t>(keys * points_per_key);
    key_total_ = points_.empty() ? 0 : keys;
    points_per_key_ = points_.empty() ? 0 : points_per_key;
}

num::pivot_t cloud_c::point_transform(size_t key, size_t index) const {
    return pivot_at(key).place(points_[std::min(key, key_total_ - 1) * points_per_key_ + index].frame);
}

bool cloud_c::write_binary(sys::trace_c& progress, ctx_t& ctx) {
    sys::marshal_c& out = *ctx.stream;
    if (!obj_c::write_binary(progress, ctx)) return false;
    if (!out.write_size(key_total_) || !out.write_size(points_per_key_)) return false;
    return write_elements(progress, ctx, points_, [&](const cloud_point_t& stored) {
        return out.write_u32(stored.id) && write_pivot(out, stored.frame);
    });
}

bool cloud_c::read_binary(sys::trace_c& progress, ctx_t& ctx) {
    sys::marshal_c& in = *ctx.stream;
    allocate(0, 0);
    size_t keys, points_per_key;
    if (!obj_c::read_binary(progress, ctx) || !in.read_size(keys) || !in.read_size(points_per_key)) return false;
    const auto bytes = sys::checked_size(keys, points_per_key, sizeof(u32) + stored_pivot_size);
    if (!bytes || *bytes > in.remaining()) return false;

    allocate(keys, points_per_key);
    return std::ranges::all_of(
        points_, [&](cloud_point_t& stored) { return in.read_u32(stored.id) && read_pivot(in, stored.frame); });
}

}  // namespace quillmark::qmkit::qsc::obj
