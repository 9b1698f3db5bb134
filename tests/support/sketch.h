#pragma once

#include <map>
#include <ostream>
#include <string>

#include "sys/img/image.h"

namespace quillmark::qmkit::sys {

// GoogleTest finds these when it reports a difference.
void PrintTo(rgb8_c color, std::ostream* out);
void PrintTo(rgba8_c color, std::ostream* out);
void PrintTo(point_t point, std::ostream* out);
void PrintTo(const rect_t& rect, std::ostream* out);

}  // namespace quillmark::qmkit::sys

namespace quillmark::qmkit::test {

/// The character that stands for each colour in a sketch.
using legend_t = std::map<char, sys::rgb8_c>;

/// An RGB8 or RGBA8 image as text, a line to a row. Black is '.', white '#', and a colour not in the legend '?'.
std::string sketch(const sys::img_c& image, const legend_t& legend = {});

/// The colour of a pixel of an RGB8 or RGBA8 image.
sys::rgb8_c color_of(const sys::img_c& image, int x, int y);

/// The smallest rectangle around the pixels that are not black.
sys::rect_t ink_bounds(const sys::img_c& image);

/// Whether two images have the same size, format and bytes.
bool same_picture(const sys::img_c& a, const sys::img_c& b);

/// A copy of an RGB8 image that is black outside `area`.
sys::img_c cropped(const sys::img_c& image, const sys::rect_t& area);

}  // namespace quillmark::qmkit::test
