#pragma once

#include "sys/io/marshallable.h"

// The serialiser's records that hold images.

namespace quillmark::qmkit::sys {

/// Reads a run-length thumbnail and scales it over all of `target`, which a failure leaves alone.
[[nodiscard]] bool read_rle_thumbnail(marshal_c& in, img_c& target);
/// The sides of `image` must lie within the limits of thumbnail_t.
[[nodiscard]] bool write_rle_thumbnail(marshal_c& out, const img_c& image);

/// A blob element that holds an R8 or RGB8 image as JPEG.
[[nodiscard]] bool write_image_blob(marshal_c& out, size_t indent, std::string_view element, const img_c& image);
[[nodiscard]] bool read_image_blob(const xml::xatom_c<wchar_t>* element, img_c& image);

/// An object file's thumbnail as an RGB8 image of the size it is shown at; empty when the file has none.
img_c to_image(const file_thumbnail_t& thumbnail);

/// marshallable_c::save_file with the object's own thumbnail, if it has one.
[[nodiscard]] bool save_file_with_thumbnail(marshallable_c& object, trace_c* progress, std::wstring_view path,
                                            bool embed_resources = false, const wchar_t* dressing_path = nullptr);

}  // namespace quillmark::qmkit::sys
