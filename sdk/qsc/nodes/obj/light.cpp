#include "qsc/nodes/obj/light.h"

#include "qsc/nodes/mtl/blocks.h"
#include "qsc/units.h"

namespace quillmark::qmkit::qsc::obj {
namespace {

using namespace sys::dag::decl;

constexpr row_c attributes[] = {
    choice(attr::light_primitive, L"Primitive", L"Rectangle|Disc|Sphere|Cylinder"),
    real(attr::light_size_a, L"Size A", 50).range(0.1, 10000).step(0.1).unit(L"cm"),
    real(attr::light_size_b, L"Size B", 50).range(0.1, 10000).step(0.1).unit(L"cm"),
    real(attr::light_target, L"Target", 100).range(0.0001, 100000).unit(L"cm"),
    boolean(attr::light_targeted, L"Targeted"),
    boolean(attr::light_invisible, L"Invisible"),
};

}  // namespace

void light_c::declare_attributes() {
    declare_object(attributes);
    node().add_attrs(emitter_block());
}

float light_c::area() const {
    const double a = node().get_real(attr::light_size_a) * 0.01, b = node().get_real(attr::light_size_b) * 0.01;
    constexpr double pi = sys::pi_v<double>;
    switch (primitive()) {
    case primitive_t::rectangle: return static_cast<float>(a * b);
    case primitive_t::disc: return static_cast<float>(pi * a * a / 4);
    case primitive_t::sphere: return static_cast<float>(pi * a * a);
    case primitive_t::cylinder: return static_cast<float>(pi * a * b);
    }
    return 0;
}

float light_c::power() const { return emitter_power(node(), area()); }

num::box_t light_c::bounds(size_t key) const {
    const num::pivot_t& pivot = pivot_at(key);
    const float a = from_centimetres(node().get_real(attr::light_size_a)) / 2;
    const float b = from_centimetres(node().get_real(attr::light_size_b)) / 2;
    const auto placed = [&](vec3_t reach) { return num::box_t{-reach, reach}.placed(pivot); };
    switch (primitive()) {
    case primitive_t::rectangle: return placed({a, b, 0});
    case primitive_t::disc: return placed({a, a, 0});
    case primitive_t::sphere: return num::box_t::around(pivot.origin, vec3_t::all(a));
    case primitive_t::cylinder: return placed({a, a, b});
    }
    return placed({});
}

}  // namespace quillmark::qmkit::qsc::obj
