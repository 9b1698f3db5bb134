#pragma once

#include "host/picture.h"

namespace quillmark::qmkit::host {

/// Draws an 8-bit RGB picture into a device context; bound to a depth, it serves as `filter_session_c::on_display`.
/// The picture is in the colour space of its document, which at 32 bits is linear.
void draw_picture(i32 document_depth, const picture_c& picture, ps::point32_t position, void* device_context);

}  // namespace quillmark::qmkit::host
