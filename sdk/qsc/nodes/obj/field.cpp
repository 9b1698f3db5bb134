#include "qsc/nodes/obj/field.h"

namespace quillmark::qmkit::qsc::obj {
namespace {

using namespace sys::dag::decl;

constexpr row_c attributes[] = {
    choice(attr::field_primitive, L"Primitive", L"Tubular fibers|Flat fibers"),
    link(attr::field_mtl, L"Material", type_t::material_link).key(L"mtl"),
};

constexpr size_t stored_fiber_size = 2 * sizeof(u32) + sizeof(vec2_t);
constexpr size_t stored_point_size = 3 * sizeof(double) + sizeof(float);

}  // namespace

void field_c::declare_attributes() {
    declare_object(attributes);
    expand_sections(node(), {2});
}

void field_c::allocate(size_t keys, size_t fibers, size_t points) {
    if (keys == 0 || fibers == 0 || points == 0) keys = fibers = points = 0;
    key_total_ = keys;
    fiber_list_ = sys::xarray_c<fiber_t>(fibers);
    point_list_ = sys::xarray_c<field_point_t>(points);
}

void field_c::link_material(node_ref_c material) { material.connect(attr::mtl_out, node().find_plug(attr::field_mtl)); }

size_t field_c::primitive_count() const {
    size_t segments = 0;
    for (const fiber_t& fiber : fiber_list_) segments += std::max(fiber.count, 1u) - 1;
    return segments;
}

bool field_c::has_sound_fibers() const {
    size_t unclaimed = point_list_.count();
    return std::ranges::all_of(fiber_list_, [&](const fiber_t& fiber) {
        const size_t claimed = key_total_ * fiber.count;
        if (claimed == 0 || claimed > unclaimed) return false;
        unclaimed -= claimed;
        return fiber.first + claimed <= point_list_.count();
    });
}

num::box_t field_c::segment_bounds(size_t key, size_t fiber, size_t index) const {
    const auto cube = [&](size_t at) {
        const field_point_t& end = point(std::min(key, key_total_ - 1), fiber, at);
        return num::box_t::around(pivot_at(key).place(end.position), vec3_t::all(end.radius));
    };
    return cube(index) | cube(index + 1);
}

bool field_c::write_binary(sys::trace_c& progress, ctx_t& ctx) {
    sys::marshal_c& out = *ctx.stream;
    const auto write_fiber = [&](const fiber_t& fiber) {
        return out.write_u32(fiber.count) && out.write_u32(fiber.first) && out.write_raw(&fiber.values, sizeof(vec2_t));
    };
    const auto write_point = [&](const field_point_t& stored) {
        return out.write_vec3f_as_double(stored.position) && out.write_float(stored.radius);
    };
    return obj_c::write_binary(progress, ctx) && out.write_size(key_total_) && out.write_size(fiber_list_.count()) &&
           out.write_size(point_list_.count()) && write_elements(progress, ctx, fiber_list_, write_fiber) &&
           write_elements(progress, ctx, point_list_, write_point);
}

bool field_c::read_binary(sys::trace_c& progress, ctx_t& ctx) {
    sys::marshal_c& in = *ctx.stream;
    const auto read_fiber = [&](fiber_t& fiber) {
        return in.read_u32(fiber.count) && in.read_u32(fiber.first) && in.read_raw(&fiber.values, sizeof(vec2_t));
    };
    const auto read_point = [&](field_point_t& stored) {
        return in.read_vec3f_as_double(stored.position) && in.read_float(stored.radius);
    };

    allocate(0, 0, 0);
    if (!obj_c::read_binary(progress, ctx)) return false;
    size_t keys, fibers, points;
    if (!in.read_size(keys) || !in.read_size(fibers) || !in.read_size(points)) return false;
    if (fibers * stored_fiber_size + points * stored_point_size > in.remaining()) return false;

    allocate(keys, fibers, points);
    if (element_count() != fibers + points) return false;
    return std::ranges::all_of(fiber_list_, read_fiber) && has_sound_fibers() &&
           std::ranges::all_of(point_list_, read_point);
}

}  // namespace quillmark::qmkit::qsc::obj
