#include "host/win32/screen.h"

#include <windows.h>

namespace quillmark::qmkit::host {

void draw_picture(i32 document_depth, const picture_c& picture, ps::point32_t position, void* device_context) {
    BYTE shown[256];
    for (int level = 0; level < 256; ++level)
        shown[level] = static_cast<BYTE>(document_depth == 32 ? 255 * encode_srgb(level / 255.0f) + 0.5f : level);

    const i32 width = picture.width(), height = picture.height();
    std::vector<RGBQUAD> pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (i32 y = 0; y < height; ++y)
        for (i32 x = 0; x < width; ++x) {
            const auto* rgb = reinterpret_cast<const BYTE*>(picture.at(x, y));
            pixels.push_back({.rgbBlue = shown[rgb[2]], .rgbGreen = shown[rgb[1]], .rgbRed = shown[rgb[0]]});
        }

    const BITMAPINFO top_down{
        {.biSize = sizeof(BITMAPINFOHEADER), .biWidth = width, .biHeight = -height, .biPlanes = 1, .biBitCount = 32}};
    StretchDIBits(static_cast<HDC>(device_context), position.h, position.v, width, height, 0, 0, width, height,
                  pixels.data(), &top_down, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace quillmark::qmkit::host
