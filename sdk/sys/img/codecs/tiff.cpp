// TIFF through libtiff: grey, RGB and RGBA images stored in strips.

#include <tiffio.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "sys/img/codecs/codecs.h"
#include "sys/img/codecs/output_file.h"
#include "sys/img/image/strided_copy.h"

namespace quillmark::qmkit::sys::img {

namespace {

using tiff_t = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

/// What the library reads: bytes in memory.
struct source_t {
    tmsize_t read(void* out, tmsize_t count) {
        const auto rest = data.subspan(std::min<size_t>(position, data.size()));
        const auto bytes = rest.first(std::min<size_t>(count, rest.size()));
        std::ranges::copy(bytes, static_cast<u8*>(out));
        position += bytes.size();
        return std::ssize(bytes);
    }
    tmsize_t write(const void*, tmsize_t) { return 0; }
    toff_t size() const { return data.size(); }

    std::span<const u8> data;
    toff_t position = 0;
};

/// What the library writes: a new file.
struct sink_t {
    tmsize_t read(void*, tmsize_t) { return 0; }
    tmsize_t write(const void* bytes, tmsize_t count) {
        file.seek(position);
        if (!file.write(bytes, count)) return 0;
        position += count;
        end = std::max(end, position);
        return count;
    }
    toff_t size() const { return end; }

    output_file_c file;
    toff_t position = 0;
    toff_t end = 0;
};

template <class Device>
tiff_t open(Device& device, const char* mode) {
    const auto read = [](thandle_t h, void* out, tmsize_t n) { return static_cast<Device*>(h)->read(out, n); };
    const auto write = [](thandle_t h, void* in, tmsize_t n) { return static_cast<Device*>(h)->write(in, n); };
    const auto size = [](thandle_t h) { return static_cast<Device*>(h)->size(); };
    const auto close = [](thandle_t) { return 0; };
    const auto seek = [](thandle_t h, toff_t offset, int origin) {
        auto& self = *static_cast<Device*>(h);
        return self.position = offset + (origin == SEEK_CUR ? self.position : origin == SEEK_END ? self.size() : 0);
    };
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    return {TIFFClientOpen("image", mode, &device, read, write, seek, close, size, nullptr, nullptr), TIFFClose};
}

/// The value of a tag, else the default that the format gives it, else `fallback`.
template <class T>
T field(TIFF* tiff, u32 tag, T fallback = 0) {
    TIFFGetFieldDefaulted(tiff, tag, &fallback);
    return fallback;
}

u16 photometric_for(int channels) { return channels < 3 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB; }

component_type stored_component(TIFF* tiff) {
    const u16 bits = field<u16>(tiff, TIFFTAG_BITSPERSAMPLE), kind = field<u16>(tiff, TIFFTAG_SAMPLEFORMAT);
    if (kind == SAMPLEFORMAT_UINT && bits == 8) return component_type::uint8;
    if (kind == SAMPLEFORMAT_UINT && bits == 16) return component_type::uint16;
    if (kind == SAMPLEFORMAT_IEEEFP && bits == 16) return component_type::half;
    if (kind == SAMPLEFORMAT_IEEEFP && bits == 32) return component_type::real32;
    return component_type::packed;
}

/// `none` for a file that is not supported.
pixel_format stored_format(TIFF* tiff) {
    const int channels = field<u16>(tiff, TIFFTAG_SAMPLESPERPIXEL);
    const u16 photometric = photometric_for(channels);
    if (TIFFIsTiled(tiff) || channels == 2 || field(tiff, TIFFTAG_PHOTOMETRIC, photometric) != photometric)
        return pixel_format::none;
    return make_format(stored_component(tiff), channels);
}

/// The most bytes that one stored byte can stand for.
u64 compression_ratio(TIFF* tiff) {
    switch (field<u16>(tiff, TIFFTAG_COMPRESSION)) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE: return deflate_ratio;
    default: return 4096;  // LZW's longest string
    }
}

bool read_interleaved(TIFF* tiff, img_c& image) {
    if (TIFFScanlineSize64(tiff) != image.row_bytes()) return false;
    for (int y = 0; y < image.height(); ++y) {
        if (TIFFReadScanline(tiff, image.pixel(0, y), y, 0) < 0) return false;
    }
    return true;
}

bool read_separate_planes(TIFF* tiff, img_c& image) {
    const size_t sample_size = img_c::bytes_per_component(image.format());
    std::vector<u8> line(image.width() * sample_size);
    if (TIFFScanlineSize64(tiff) != line.size()) return false;
    for (u16 plane = 0; plane < img_c::channel_count(image.format()); ++plane) {
        for (int y = 0; y < image.height(); ++y) {
            if (TIFFReadScanline(tiff, line.data(), y, plane) < 0) return false;
            strided_copy(line.data(), sample_size, image.pixel(0, y) + plane * sample_size,
                         img_c::bytes_per_pixel(image.format()), sample_size, image.width());
        }
    }
    return true;
}

void write_tags(TIFF* tiff, const img_c& image) {
    const int channels = img_c::channel_count(image.format());
    const bool is_float = image.format() >= pixel_format::r16f;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.height());
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8 * img_c::bytes_per_component(image.format()));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric_for(channels));
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, is_float ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    const u16 alpha = EXTRASAMPLE_UNASSALPHA;
    if (channels % 2 == 0) TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alpha);
}

bool write_image(sink_t& sink, const img_c& image) {
    const tiff_t tiff = open(sink, "w");
    if (!tiff) return false;
    write_tags(tiff.get(), image);
    std::vector<u8> line(image.row_bytes());  // the library may alter what it is given
    for (int y = 0; y < image.height(); ++y) {
        std::ranges::copy(image.row(y), line.begin());
        if (TIFFWriteScanline(tiff.get(), line.data(), y, 0) < 0) return false;
    }
    return TIFFFlush(tiff.get()) != 0;
}

}  // namespace

img_c decode_tiff(std::span<const u8> data) {
    source_t source{data};
    const tiff_t file = open(source, "r");
    TIFF* const tiff = file.get();
    if (!tiff) return {};

    const u32 width = field<u32>(tiff, TIFFTAG_IMAGEWIDTH), height = field<u32>(tiff, TIFFTAG_IMAGELENGTH);
    const pixel_format format = stored_format(tiff);
    if (format == pixel_format::none || !std::in_range<int>(width) || !std::in_range<int>(height) ||
        u64{width} * height > data.size() * compression_ratio(tiff) / img_c::bytes_per_pixel(format))
        return {};

    img_c image(static_cast<int>(width), static_cast<int>(height), format);
    const bool separate = field<u16>(tiff, TIFFTAG_PLANARCONFIG) == PLANARCONFIG_SEPARATE;
    if (image.empty() || !(separate ? read_separate_planes(tiff, image) : read_interleaved(tiff, image))) return {};
    return image;
}

bool write_tiff(const img_c& image, std::wstring_view path) {
    if (image.format() > pixel_format::rgba32f) return false;
    sink_t sink{output_file_c(path)};
    return write_image(sink, image) && sink.file.close();
}

}  // namespace quillmark::qmkit::sys::img
