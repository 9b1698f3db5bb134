// JPEG through libjpeg. Its errors are thrown, not long-jumped, so that destructors run.

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <jerror.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "sys/img/codecs/codecs.h"
#include "sys/img/codecs/output_file.h"

namespace quillmark::qmkit::sys::img {

namespace {

// Arithmetic coding and the runs of progressive scans can spend less than a bit on a block, so a tiny file may
// rightly stand for a huge image. The size of the data bounds nothing; these caps bound the memory and the work.
// 512 MiB is also the most that the fuzzers let one allocation ask for.

/// The decoded image: 179 megapixels of RGB.
constexpr u64 max_image_bytes = u64{1} << 29;
/// The coefficients that the library keeps of a file of several scans, 128 bytes a block, until the last scan. It
/// allocates them a component at a time, with a little bookkeeping beside them.
constexpr u64 max_coefficient_bytes = max_image_bytes - (u64{1} << 20);
/// Scans are few in real files, about ten; each costs some setup besides its blocks.
constexpr int max_scans = 500;
/// The blocks that all scans of a file decode together, a refinement of AC coefficients counted twice: ten passes over
/// the largest coefficient buffer. A scan visits every block of its components however little data it holds, and a
/// refinement looks at each coefficient of its band besides. So counted, cjpeg's progressive scripts make 8 passes
/// over grey (as does its script for other than YCbCr), 7 over YCbCr with chroma halved both ways and 6 over full
/// chroma; 100 megapixels with chroma halved take 16.4 million of the 41.9 million. A visit that finds nothing to do
/// takes 10 to 25 ns and a refinement's 55 ns. Arithmetic coding spends almost no data on what it can predict: a visit
/// of a DC scan whose every difference is the largest takes 120 ns, so 300 bytes may take 6 s, and as long before they
/// are refused; one of a refinement of 63 coefficients set before takes 300 ns. Each AC coefficient that a scan sets
/// costs data, about a bit for its sign, which is coded at even odds: a visit that sets the last of its block to 16384
/// takes 320 ns for 2 bits, so 10 MB may take 14 s, and one that sets all 63 to −32768 takes 7.5 µs for 92 bits, so
/// the bound admits 430 MB that take about 5 min, and a larger file costs as long before it is refused.
constexpr u64 max_block_visits = 10 * (max_coefficient_bytes / sizeof(JBLOCK));

[[noreturn]] void throw_error(j_common_ptr) { throw std::runtime_error("bad JPEG data"); }

/// After most warnings the library would go on with invented pixels.
void fail_on_damage(j_common_ptr codec, int level) {
    const int code = codec->err->msg_code;
    const bool harmless = code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM ||
                          code == JWRN_NOT_SEQUENTIAL;
    if (level < 0 && !harmless) throw_error(codec);
}

/// Counts the scans and the blocks that they visit. The library calls the monitor before each row that it decodes, so
/// it sees every scan after the scan's header is read and before any of its blocks.
struct work_limit_t : jpeg_progress_mgr {
    work_limit_t() : jpeg_progress_mgr{} { progress_monitor = check; }

    static void check(j_common_ptr common) {
        auto& codec = *reinterpret_cast<j_decompress_ptr>(common);
        auto& limit = *static_cast<work_limit_t*>(codec.progress);
        if (codec.input_scan_number == limit.scans) return;
        limit.scans = codec.input_scan_number;
        const u64 weight = codec.Ss > 0 && codec.Ah > 0 ? 2 : 1;
        limit.visits += weight * codec.MCUs_per_row * codec.MCU_rows_in_scan * codec.blocks_in_MCU;
        if (limit.scans > max_scans || limit.visits > max_block_visits) throw_error(common);
    }

    int scans = 0;
    u64 visits = 0;
};

/// A compressor or decompressor that throws its errors and destroys itself.
template <class Codec>
struct xcodec_t : Codec {
    xcodec_t() : Codec{} {
        this->err = jpeg_std_error(&errors);
        errors.error_exit = throw_error;
        errors.emit_message = fail_on_damage;
    }
    xcodec_t(const xcodec_t&) = delete;
    ~xcodec_t() { jpeg_destroy(reinterpret_cast<j_common_ptr>(static_cast<Codec*>(this))); }

    jpeg_error_mgr errors{};
};

bool fits_in_memory(jpeg_decompress_struct& codec) {
    if (u64{codec.image_width} * codec.image_height * codec.num_components > max_image_bytes) return false;
    if (!jpeg_has_multiple_scans(&codec)) return true;
    u64 blocks = 0;
    for (const auto& component : std::span(codec.comp_info, codec.num_components)) {
        const auto rounded = [](u64 count, int multiple) { return (count + multiple - 1) / multiple * multiple; };
        blocks += rounded(component.width_in_blocks, component.h_samp_factor) *
                  rounded(component.height_in_blocks, component.v_samp_factor);
    }
    return blocks * sizeof(JBLOCK) <= max_coefficient_bytes;
}

/// Collects the compressor's output in a buffer that doubles whenever it is full.
struct destination_t : jpeg_destination_mgr {
    destination_t() : jpeg_destination_mgr{} {
        init_destination = [](j_compress_ptr codec) { of(codec).grow(); };
        empty_output_buffer = [](j_compress_ptr codec) -> boolean {
            of(codec).grow();
            return TRUE;
        };
        term_destination = [](j_compress_ptr codec) { of(codec).trim(); };
    }

    static destination_t& of(j_compress_ptr codec) { return *static_cast<destination_t*>(codec->dest); }

    void grow() {
        const size_t used = bytes.size();
        bytes.resize(std::max<size_t>(2 * used, 16));
        next_output_byte = bytes.data() + used;
        free_in_buffer = bytes.size() - used;
    }

    void trim() { bytes.resize(bytes.size() - free_in_buffer); }

    std::vector<u8> bytes;
};

}  // namespace

img_c decode_jpeg(std::span<const u8> data) try {
    if (!std::in_range<u32>(data.size())) return {};
    work_limit_t progress;
    xcodec_t<jpeg_decompress_struct> codec;
    jpeg_create_decompress(&codec);
    codec.progress = &progress;
    jpeg_mem_src(&codec, data.data(), static_cast<u32>(data.size()));
    jpeg_read_header(&codec, TRUE);

    const pixel_format format = make_format(component_type::uint8, codec.num_components);
    if (format == pixel_format::none || format == pixel_format::rg8 || !fits_in_memory(codec)) return {};

    jpeg_start_decompress(&codec);
    img_c image(static_cast<int>(codec.output_width), static_cast<int>(codec.output_height), format);
    for (int y = 0; y < image.height(); ++y) {
        JSAMPROW row = image.pixel(0, y);
        jpeg_read_scanlines(&codec, &row, 1);
    }
    jpeg_finish_decompress(&codec);
    return image;
} catch (const std::runtime_error&) {
    return {};
}

std::vector<u8> encode_jpeg(const img_c& image, int quality) try {
    if (image.format() != pixel_format::r8 && image.format() != pixel_format::rgb8) return {};
    destination_t destination;
    xcodec_t<jpeg_compress_struct> codec;
    jpeg_create_compress(&codec);
    codec.dest = &destination;
    codec.image_width = image.width();
    codec.image_height = image.height();
    codec.input_components = img_c::channel_count(image.format());
    codec.in_color_space = image.format() == pixel_format::r8 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, FALSE);

    jpeg_start_compress(&codec, TRUE);
    for (int y = 0; y < image.height(); ++y) {
        JSAMPROW row = const_cast<u8*>(image.pixel(0, y));  // the library only reads it
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    return std::move(destination.bytes);
} catch (const std::runtime_error&) {
    return {};
}

bool write_jpeg(const img_c& image, std::wstring_view path, int quality) {
    const std::vector<u8> bytes = encode_jpeg(image, quality);
    if (bytes.empty()) return false;
    output_file_c out(path);
    out.write(bytes);
    return out.close();
}

}  // namespace quillmark::qmkit::sys::img
