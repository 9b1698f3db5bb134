#pragma once

#include "host/picture.h"

namespace quillmark::qmkit::host {

/// Draws an 8-bit RGB picture into a device context; made for `filter_session_c::on_display`.
void draw_picture(const picture_c& picture, ps::point32_t position, void* device_context);

}  // namespace quillmark::qmkit::host
