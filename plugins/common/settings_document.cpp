#include "plugins/common/settings_document.h"

#include "qsc/scene.h"

namespace quillmark::Vph {

settings_document_c::settings_document_c() : scene_(sys::make_owned<qsc::scene_c>()) {}

settings_document_c::~settings_document_c() = default;

sys::dag::node_ref_c settings_document_c::node() const { return scene_->find_veltrafx_node(); }

sys::dag::node_ref_c settings_document_c::add_node() { return scene_->graph().create_node(cid::veltrafx); }

}  // namespace quillmark::Vph
