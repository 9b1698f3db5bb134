#include "qsc/nodes/map/file_map.h"

#include "sys/img/cache.h"

namespace quillmark::qmkit::qsc::map {

void file_map_c::after_load() {
    if (image_cache().resolve_attribute_paths) node().set_text(path_id_, resolved_path());
    ensure_updated();
}

void file_map_c::collect_resources(sys::xvector_c<sys::path_c>& paths) {
    if (const sys::path_c path = resolved_path(); path.valid()) paths.push_back(path);
}

sys::path_c file_map_c::source_path() {
    ensure_updated();
    return resolved_path();
}

sys::img::cache_c& file_map_c::image_cache() {
    sys::img::cache_c::init();  // A scene can be used without starting the SDK.
    return *sys::img::cache_c::instance;
}

sys::path_c file_map_c::resolved_path() const {
    sys::path_c path(node().get_text(path_id_));
    image_cache().resolve_path(path);
    return path;
}

}  // namespace quillmark::qmkit::qsc::map
