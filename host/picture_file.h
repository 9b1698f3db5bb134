// Pictures to and from the image files that the SDK knows.
#pragma once

#include <optional>
#include <string_view>

#include "host/picture.h"

namespace quillmark::qmkit::host {

/// An RGB or RGBA picture of `depth` bits, or of the file's depth when that is 0. Samples keep their meaning: another
/// depth only rounds and clips them.
std::optional<picture_c> load_picture(std::wstring_view path, i32 depth = 0);

/// A selection mask: the image's brightness as one 8-bit plane.
std::optional<picture_c> load_mask(std::wstring_view path);

bool can_save_picture(std::wstring_view path);

/// OpenEXR and Radiance files receive the samples unchanged, as floats; TIFF keeps any depth, PNG 16 bits. Where a
/// 32-bit picture has to become 8-bit it is encoded as sRGB, as a host would show it.
[[nodiscard]] bool save_picture(const picture_c& picture, std::wstring_view path);

}  // namespace quillmark::qmkit::host
