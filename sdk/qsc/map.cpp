#include "qsc/map.h"

#include <algorithm>
#include <array>

#include "sys/numeric.h"

namespace quillmark::qmkit::qsc {
namespace {

using namespace sys::dag::decl;
using map_c = xmap_c<float>;
using axis_t = map_c::uvw_t::axis_t;
using sys::pi;

constexpr row_c first_attributes[] = {text(attr::map_alias, L"Alias")};
constexpr row_c last_attributes[] = {output(attr::map_out)};

/// Turns the plane of `a` and `b`, which is normal to the axis.
void rotate(const axis_t& axis, float& a, float& b) {
    if (axis.sin == 0 && axis.cos == 1) return;
    const float x = a - 0.5f, y = b - 0.5f;
    a = axis.cos * x - axis.sin * y + 0.5f;
    b = axis.sin * x + axis.cos * y + 0.5f;
}

float place(const axis_t& axis, float x) {
    x = (axis.flip ? 1 - x : x) * axis.tiling + axis.offset;
    return axis.clamp ? std::clamp(x, 0.0f, 1.0f) : x;
}

/// Where the direction of a longitude and a latitude lies in a round picture.
vec3_t warp(map_c::warp_t layout, vec3_t uvw) {
    const float theta = -pi * std::clamp(uvw.y, 0.0f, 1.0f);
    const float phi = 2 * pi * std::clamp(uvw.x, 0.0f, 1.0f) - pi;
    const vec3_t direction{std::sin(phi) * std::sin(theta), std::cos(theta), std::cos(phi) * std::sin(theta)};
    const float angle = std::acos(std::clamp(direction.z, -1.0f, 1.0f));
    const float radius = layout == map_c::warp_t::mirror_ball ? std::sin(angle / 2) : 1 - angle / pi;
    const float scale = 0.5f * radius / std::max(std::hypot(direction.x, direction.y), 1e-6f);
    return {0.5f - direction.x * scale, 0.5f - direction.y * scale, uvw.z};
}

u8 to_byte(float value) { return sys::saturate_cast<u8>(255.0 * value + 0.5); }

/// The maps that one evaluation has reached. They all get the same point, so none need be evaluated twice: a file
/// whose links form cycles, long chains or stacked diamonds exhausts neither the stack nor the user's patience.
struct walk_t {
    struct visit_t {
        const map_c* map = nullptr;
        std::optional<vec3_t> color;  ///< Nothing while it is being evaluated.
    };

    std::array<visit_t, 256> visits;
    size_t count = 0;
    size_t depth = 0;
};

constinit thread_local walk_t walk;

struct nesting_t {
    nesting_t() { ++walk.depth; }
    ~nesting_t() { --walk.depth; }
};

}  // namespace

void axis_t::set_rotation(float degrees) {
    const double angle = sys::radians<double>(degrees);
    sin = static_cast<float>(std::sin(angle));
    cos = static_cast<float>(std::cos(angle));
}

void xmap_c<float>::declare_map(std::initializer_list<u32> sections,
                                std::initializer_list<std::span<const row_c>> blocks) {
    node().set_flags(sys::dag::node_flag::live_swatch);
    expand_sections(node(), sections);
    node().add_attrs(first_attributes);
    for (const auto block : blocks) node().add_attrs(block);
    node().add_attrs(last_attributes);
}

void xmap_c<float>::render_swatch(sys::img_c& target, u32 level) {
    if (target.format() != sys::pixel_format::rgb8) return;
    const int samples = 1 << level;
    const auto coordinate = [samples](int pixel, int sample, int size) {
        return static_cast<float>(2 * (pixel * samples + sample) + 1) / static_cast<float>(2 * size * samples);
    };
    const sys::rect_t clip = target.clip();
    for (int y = clip.y0; y < clip.y1; ++y) {
        for (int x = clip.x0; x < clip.x1; ++x) {
            vec3_t sum;
            for (int i = 0; i < samples * samples; ++i) {
                const float u = coordinate(x, i % samples, target.width());
                const float v = coordinate(target.height() - 1 - y, i / samples, target.height());
                sum += evaluate({u, v, 0}, false, true);
            }
            const vec3_t mean = sum / static_cast<float>(samples * samples);
            target.row<sys::rgb8_c>(y)[x] = {to_byte(mean.x), to_byte(mean.y), to_byte(mean.z)};
        }
    }
}

vec3_t xmap_c<float>::transform_uvw(const uvw_t& placement, vec3_t uvw, bool environment) {
    auto [u, v, w] = finite_point(uvw);
    if (placement.three_dimensional) {
        rotate(placement.u, v, w);
        rotate(placement.v, u, w);
        w = place(placement.w, w);
    }
    rotate(placement.w, u, v);
    uvw = finite_point({place(placement.u, u), place(placement.v, v), w});
    return environment && placement.warp != warp_t::latitude_longitude ? warp(placement.warp, uvw) : uvw;
}

vec3_t xmap_c<float>::finite_point(vec3_t uvw) {
    const auto finite = [](float x) { return std::isfinite(x) ? x : 0; };
    return {finite(uvw.x), finite(uvw.y), finite(uvw.z)};
}

vec3_t xmap_c<float>::evaluate_ref(node_ref_c node, vec3_t uvw, bool environment) {
    auto* map = node.as<xmap_c>();
    return map ? map->evaluate(uvw, environment, true) : vec3_t{};
}

std::optional<vec3_t> xmap_c<float>::evaluate_input(node_ref_c input, vec3_t uvw, bool environment) const {
    auto* source = input.as<xmap_c>();
    if (!source) return std::nullopt;
    if (walk.depth == 0) {
        walk.visits[0] = {this, std::nullopt};
        walk.count = 1;
    }
    for (const walk_t::visit_t& visit : std::span(walk.visits).first(walk.count)) {
        if (visit.map == source) return visit.color;
    }
    if (walk.count == walk.visits.size()) return std::nullopt;

    walk_t::visit_t& visit = walk.visits[walk.count++] = {source, std::nullopt};
    const nesting_t nesting;
    return visit.color = source->evaluate(uvw, environment, true);
}

}  // namespace quillmark::qmkit::qsc
