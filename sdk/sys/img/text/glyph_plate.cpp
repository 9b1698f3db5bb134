#include "sys/img/text/glyph_plate.h"

namespace quillmark::qmkit::sys::img {
namespace {

/// Two samples to a byte, the left one in the high half.
img_c pack(const img_c& plate) {
    if (plate.empty() || plate.width() % 2 != 0) return {};
    // The coverage is the grey of a grey picture, with or without alpha, and otherwise the last byte of a pixel.
    const int step = img_c::bytes_per_pixel(plate.format());
    const u8* sample = plate.pixels() + (plate.format() == pixel_format::rg8 ? 0 : step - 1);

    img_c packed(plate.width() / 2, plate.height(), pixel_format::r8);
    size_t offset = 0;
    for (u8& pair : packed.bytes()) {
        pair = static_cast<u8>((sample[offset] & 0xF0) | sample[offset + step] >> 4);
        offset += 2 * step;
    }
    return packed;
}

}  // namespace

bool glyph_plate_c::decode() {
    std::call_once(decoded_, [this] { packed_ = pack(img_c(file_)); });
    return !packed_.empty();
}

}  // namespace quillmark::qmkit::sys::img
