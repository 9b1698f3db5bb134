#pragma once

#include "sys/img/image.h"
#include "sys/io/marshal.h"

namespace quillmark::qmkit::sys::dag {

/// The RGB8 picture that stands for an object file: its thumbnail or, when it has none, a class icon.
img_c file_preview(const file_thumbnail_t& thumbnail);

}  // namespace quillmark::qmkit::sys::dag
