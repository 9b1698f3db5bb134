#include "sys/dag/file_preview.h"

#include "sys/dag/px_node.h"
#include "sys/img/image_records.h"

namespace quillmark::qmkit::sys::dag {

img_c file_preview(const file_thumbnail_t& thumbnail) {
    if (img_c stored = to_image(thumbnail); !stored.empty()) return stored;

    constexpr int icon_side = 92;
    img_c icon(icon_side, icon_side, pixel_format::rgb8);
    px_node_c::draw_class_icon(icon, cid::marshallable);
    return icon;
}

}  // namespace quillmark::qmkit::sys::dag
