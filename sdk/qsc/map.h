#pragma once

#include <optional>

#include "qsc/node.h"
#include "sys/io/path.h"

namespace quillmark::qmkit::qsc {

/// The luminance of a linear sRGB colour, by which a map's colour becomes a weight.
constexpr float luminance(vec3_t rgb) {
    return static_cast<float>(0.212639 * rgb.x + 0.715169 * rgb.y + 0.072192 * rgb.z);
}

template <class T>
class xmap_c;

/// The base of all texture maps, which turn a shading point (u, v, w) into a colour. Texture space runs from 0 to 1,
/// with v upwards. The first evaluation after a change updates the map; later ones may run on several threads at once.
template <>
class xmap_c<float> : public xclass_c<px_node_c, cid::map> {
public:
    /// How the picture of an environment is laid out.
    enum class warp_t { latitude_longitude, mirror_ball, light_probe };

    /// The placement of a map in texture space.
    struct uvw_t {
        struct axis_t {
            bool flip = false;
            bool clamp = false;
            float offset = 0;
            float tiling = 1;
            /// Of the rotation about this axis through the middle of the unit cube.
            float sin = 0, cos = 1;

            void set_rotation(float degrees);
        };

        /// Otherwise w stays as it is, and only the rotation about it applies.
        bool three_dimensional = false;
        axis_t u, v, w;
        warp_t warp = warp_t::latitude_longitude;
    };

    /// `environment` says that the point is a direction, as longitude and latitude. `filter` allows interpolation.
    virtual vec3_t evaluate(vec3_t uvw, bool environment, bool filter) = 0;

    /// Bakes the unit square into an RGB8 image.
    void render_swatch(sys::img_c& target, u32 level) override;

    // The data behind a map that has a file.

    virtual void reload_source() {}
    virtual sys::pixel_format pixel_format() { return sys::pixel_format::rgb32f; }
    virtual sys::path_c source_path() { return {}; }
    virtual const sys::img_c* source_image() { return nullptr; }

    /// Rotates, flips, tiles, offsets and clamps a point, then warps it if it is one of an environment.
    static vec3_t transform_uvw(const uvw_t& placement, vec3_t uvw, bool environment);
    /// The point with 0 for each coordinate that is infinite or no number.
    static vec3_t finite_point(vec3_t uvw);

    static node_ref_c checked_ref(sys::object_c object, status_t* status = nullptr) {
        return qsc::checked_ref(object, static_id, status);
    }
    /// The filtered colour of the map behind a node; black when the node is no map.
    static vec3_t evaluate_ref(node_ref_c node, vec3_t uvw, bool environment = false);

protected:
    /// Declares what every map has, around the class's own blocks of attributes.
    void declare_map(std::initializer_list<u32> sections,
                     std::initializer_list<std::span<const sys::dag::decl::row_c>> blocks);

    void ensure_updated() const { node().update(); }

    /// The colour of a map that feeds this one, at the point that this one was given. Nothing when the node is no map,
    /// is being evaluated already or is nested too deep.
    std::optional<vec3_t> evaluate_input(node_ref_c input, vec3_t uvw, bool environment) const;
};

}  // namespace quillmark::qmkit::qsc
