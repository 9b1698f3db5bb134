#pragma once

#include <gmock/gmock.h>

#include "qsc/map.h"
#include "qsc/scene.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::qsc {

using map_c = xmap_c<float>;

inline auto is_near(vec3_t expected, float tolerance = 1e-5f) {
    using testing::FloatNear;
    return testing::FieldsAre(FloatNear(expected.x, tolerance), FloatNear(expected.y, tolerance),
                              FloatNear(expected.z, tolerance));
}

inline auto is_grey(float expected, float tolerance = 1e-5f) { return is_near(vec3_t::all(expected), tolerance); }

class map_fixture_c : public testing::Test {
protected:
    struct setting_t {
        u32 id;
        float value;
    };
    using settings_t = std::vector<setting_t>;

    node_ref_c make(u32 class_id, const settings_t& settings = {}) {
        const node_ref_c node = scene.graph().create_node(class_id);
        for (const auto [id, value] : settings) node.set_real(id, value);
        return node;
    }

    static void link(node_ref_c source, node_ref_c target, u32 input) {
        ASSERT_EQ(source.connect(attr::map_out, target.find_plug(input)), status_t::ok);
    }

    static vec3_t at(node_ref_c node, float u, float v, float w = 0) { return map_c::evaluate_ref(node, {u, v, w}); }

    test::temp_dir_c folder;
    scene_c scene;
};

}  // namespace quillmark::qmkit::qsc
