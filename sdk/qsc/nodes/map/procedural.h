#pragma once

#include <array>

#include "qsc/map.h"

// What the maps that compute their colours have in common.

namespace quillmark::qmkit::qsc::map {

using sys::dag::decl::row_c;

/// The space that a map is laid out in. All but the first have three dimensions.
enum class space_t { texture, world, local };

/// The attributes that place a map in its space.
std::array<row_c, 16> uvw_block(space_t default_space);
xmap_c<float>::uvw_t read_uvw(node_ref_c node);

/// A colour, and the map that takes its place when there is one.
struct input_t {
    vec3_t color;
    node_ref_c map;
};

input_t read_input(node_ref_c node, u32 color_id, u32 map_id);

/// The ids under which a class has its inputs A and B.
struct input_ids_t {
    u32 swap, a_color, a_map, b_color, b_map;

    std::array<row_c, 5> rows() const;
};

/// A map whose every colour lies between those of two inputs.
class two_input_map_c : public xmap_c<float> {
protected:
    /// Reads A and B, exchanged when the node says so.
    void read_inputs(const input_ids_t& ids);
    /// A up to `t` = 0, B from `t` = 1.
    vec3_t blend_inputs(float t, vec3_t uvw, bool environment) const;

    input_t a_, b_;
};

}  // namespace quillmark::qmkit::qsc::map
