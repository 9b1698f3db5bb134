#pragma once

#include "sys/dag/dag.h"
#include "tests/support/planes.h"
#include "vel/pipeline.h"
#include "vel/settings_node.h"

namespace quillmark::qmkit::test {

/// A settings node at its defaults, and the pipeline run with it.
class settings_fixture_c : public testing::Test {
protected:
    settings_fixture_c() {
        document.register_class<qsc::xveltrafx_c<float>>();
        node = document.create_node(cid::veltrafx);
    }

    void switch_every_stage_on() {
        for (const u32 id :
             {attr::noise_despeckle_use, attr::lens_fringe_use, attr::lens_bloom_use, attr::lens_glare_use,
              attr::lens_vignetting_use, attr::noise_grain_use, attr::tmap_use, attr::details_sharpen_use})
            node.set_bool(id, true);
    }

    [[nodiscard]] bool process(picture_t& picture, u32 stages, float zoom = 1) {
        const auto [r, g, b] = picture.planes();
        return vel::Vph_c::process(node, r.data, g.data, b.data, picture.frame().full_size, picture.frame().rect, zoom,
                                   stages);
    }

    picture_t processed(picture_t picture, u32 stages, float zoom = 1) {
        EXPECT_TRUE(process(picture, stages, zoom));
        return picture;
    }

    sys::dag_c document;
    sys::dag::node_ref_c node;
};

}  // namespace quillmark::qmkit::test
