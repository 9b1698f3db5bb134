#pragma once

// The image file formats behind `img_c::load`, `save` and `decode`.
//
// A decoder answers an empty image for data that is damaged, unsupported, too short for the size
// it announces, or of a size beyond its cap. A writer is handed an image that has pixels; it
// answers false without creating the file for a pixel format that it does not take.

#include <span>
#include <string_view>
#include <vector>

#include "sys/img/image.h"

namespace quillmark::qmkit::sys::img {

img_c decode_bmp(std::span<const u8> data);
img_c decode_hdr(std::span<const u8> data);
img_c decode_jpeg(std::span<const u8> data);
img_c decode_png(std::span<const u8> data);
img_c decode_tga(std::span<const u8> data);
img_c decode_tiff(std::span<const u8> data);
img_c read_exr(std::wstring_view path);

bool write_bmp(const img_c& image, std::wstring_view path);
bool write_exr(const img_c& image, std::wstring_view path);
bool write_hdr(const img_c& image, std::wstring_view path);
bool write_jpeg(const img_c& image, std::wstring_view path, int quality);
bool write_png(const img_c& image, std::wstring_view path);
bool write_tga(const img_c& image, std::wstring_view path);
bool write_tiff(const img_c& image, std::wstring_view path);

/// The bytes of a JPEG file; none on failure.
std::vector<u8> encode_jpeg(const img_c& image, int quality);

/// The most bytes that one byte of a deflate stream can stand for.
constexpr u64 deflate_ratio = 1032;

}  // namespace quillmark::qmkit::sys::img
