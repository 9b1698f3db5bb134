#include "host/win32/screen.h"

#include <windows.h>

namespace quillmark::qmkit::host {

void draw_picture(const picture_c& picture, ps::point32_t position, void* device_context) {
    const i32 width = picture.width(), height = picture.height();
    std::vector<RGBQUAD> pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (i32 y = 0; y < height; ++y)
        for (i32 x = 0; x < width; ++x) {
            const auto* rgb = reinterpret_cast<const BYTE*>(picture.at(x, y));
            pixels.push_back({.rgbBlue = rgb[2], .rgbGreen = rgb[1], .rgbRed = rgb[0]});
        }

    const BITMAPINFO top_down{
        {.biSize = sizeof(BITMAPINFOHEADER), .biWidth = width, .biHeight = -height, .biPlanes = 1, .biBitCount = 32}};
    StretchDIBits(static_cast<HDC>(device_context), position.h, position.v, width, height, 0, 0, width, height,
                  pixels.data(), &top_down, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace quillmark::qmkit::host
