#pragma once

#include "qsc/generator.h"

namespace quillmark::qmkit::qsc::gen {

template <class T>
class xscatter_c;

/// Makes a point cloud that strews instances of an object, in varying sizes. Its angles are stored but have no effect.
template <>
class xscatter_c<float> : public xclass_c<gen_c, cid::gen_scatter> {
public:
    void declare_attributes() override;

private:
    node_ref_c generate(scene_c& scene) override;
};

}  // namespace quillmark::qmkit::qsc::gen
