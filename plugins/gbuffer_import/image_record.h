// What the format record says about the file that is read and the image that comes of it.
#pragma once

#include "plugins/common/photoshop/format_record.h"
#include "plugins/common/plugin.h"
#include "sys/img/image.h"
#include "sys/text/string.h"

namespace quillmark::Vph {

/// The path of the file to read; empty when there is no such file.
sys::wstring_c existing_path(const ps::format_record_t& record);

/// The size itself when it fits the box, else the largest of its shape that does, at least a pixel wide and high.
sys::point_t fit_size(sys::point_t size, sys::point_t box);

/// Announces interleaved pixels that come whole. False when the record's fields cannot hold their measures.
[[nodiscard]] bool describe_image(ps::format_record_t& record, sys::point_t size, sys::pixel_format format);

/// Announces that they come as layers with transparency.
void describe_layers(ps::format_record_t& record, size_t count);

}  // namespace quillmark::Vph
