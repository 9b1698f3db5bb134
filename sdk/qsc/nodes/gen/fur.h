#pragma once

#include "qsc/generator.h"

namespace quillmark::qmkit::qsc::gen {

template <class T>
class xfur_c;

/// Grows a field of fibres that bend under gravity.
template <>
class xfur_c<float> : public xclass_c<gen_c, cid::gen_fur> {
public:
    void declare_attributes() override;

private:
    node_ref_c generate(scene_c& scene) override;
};

}  // namespace quillmark::qmkit::qsc::gen
