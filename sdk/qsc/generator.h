#pragma once

#include <random>

#include "qsc/scene.h"

namespace quillmark::qmkit::qsc {

namespace gen {

/// The Mersenne Twister, scaled in the same way on every platform.
class random_c {
public:
    explicit random_c(u32 seed) : engine_(seed) {}

    /// From 0 to 1, both included.
    float uniform() { return static_cast<float>(next()); }
    float angle() { return static_cast<float>(next() * 2 * sys::pi_v<double>); }

private:
    double next() { return static_cast<double>(engine_()) / std::mt19937::max(); }

    std::mt19937 engine_;
};

/// Two unit vectors that make a right-handed frame with a normal; with (0, 0, 1) when that is zero.
struct tangents_t {
    vec3_t a, t;
};
tangents_t tangent_frame(vec3_t normal);

/// Declares by how many percent a setting may differ from point to point.
constexpr sys::dag::decl::row_c variation(u32 id, const wchar_t* key, double value = 25) {
    return sys::dag::decl::real(id, L"Variation", value).key(key).range(0, 99).unit(L"%");
}

}  // namespace gen

template <class T>
class xgen_c;

/// The base of the nodes that make an object on the surface of another when their scene warms up.
template <>
class xgen_c<float> : public xclass_c<px_node_c, cid::gen> {
public:
    /// A point on a surface.
    struct pivot_t {
        vec3_t position;
        vec3_t a, t, normal;
        vec2_t uv;
    };

    /// Given its scene, replaces the object that it made last. Given anything else, does nothing and answers false.
    bool warm_up(base_c* context) override;

    /// Scales `base` by a factor within `variation` of 1, chosen by `u` from 0 to 1, and by the luminance of any map.
    static float vary(float u, float base, float variation, vec2_t uv, node_ref_c map);

    /// Points spread evenly over the meshes of a geometry object, shown or not, each turned about its normal at random.
    /// Where there is a density map, its luminance is the chance that an attempt gives a point.
    static sys::xvector_c<pivot_t> build_pivots(node_ref_c source, size_t attempts, node_ref_c density_map, u32 seed);

protected:
    static constexpr const wchar_t* result_alias = L"Generator";

    /// A setting that differs from point to point.
    struct varied_t {
        float base, variation;
        node_ref_c map;

        float draw(gen::random_c& random, vec2_t uv) const { return vary(random.uniform(), base, variation, uv, map); }
    };

    /// Answers the object made, or null.
    virtual node_ref_c generate(scene_c& scene) = 0;

    /// A setting that is given in percent, as a factor.
    float factor(u32 id) const { return 0.01f * node().get_real(id); }
    float fraction(u32 id) const { return std::clamp(factor(id), 0.0f, 1.0f); }
    varied_t varied(float base, u32 variation_id, u32 map_id) const {
        return {base, fraction(variation_id), get_linked_map(node(), map_id)};
    }

private:
    /// No reference, since the object may be deleted at any time.
    u32 result_uid_ = 0;
};

using gen_c = xgen_c<float>;

}  // namespace quillmark::qmkit::qsc
