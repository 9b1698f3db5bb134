// Radiance HDR: a text header, then RGBE scan lines, flat or run-length coded plane by plane.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "sys/img/codecs/byte_reader.h"
#include "sys/img/codecs/codecs.h"
#include "sys/img/codecs/output_file.h"
#include "sys/img/rgbe.h"

namespace quillmark::qmkit::sys::img {

namespace {

constexpr std::string_view format_line = "FORMAT=32-bit_rle_rgbe";
constexpr size_t plane_count = 4;
constexpr size_t run_flag = 128;  // a count above it starts a run, any other a literal
constexpr size_t longest_literal = 128;
constexpr size_t longest_run = 127;
constexpr size_t shortest_worthwhile_run = 4;

struct hdr_info_t {
    int width = 0;
    int height = 0;
};

bool can_code_runs(size_t width) { return width >= 8 && width <= 0x7FFF; }

/// The four bytes that open a run-length coded scan line.
rgbe_t run_marker(size_t width) { return {2, 2, static_cast<u8>(width >> 8), static_cast<u8>(width)}; }

/// The next line without its line feed; the reader fails when there is no line feed.
std::string_view read_line(byte_reader_c& in) {
    const auto line = in.take(std::ranges::find(in.rest(), '\n') - in.rest().begin());
    in.skip(1);
    return {reinterpret_cast<const char*>(line.data()), line.size()};
}

/// Takes an axis such as "-Y 480" off the front of `text`; 0 when it is not there.
int parse_axis(std::string_view& text, std::string_view axis) {
    const auto skip_blanks = [&] { text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size())); };
    skip_blanks();
    if (!text.starts_with(axis)) return 0;
    text.remove_prefix(axis.size());
    skip_blanks();
    int size = 0;
    text.remove_prefix(std::from_chars(text.data(), text.data() + text.size(), size).ptr - text.data());
    return size;
}

/// Program type, gamma and exposure do not affect the pixels, and are passed over.
std::optional<hdr_info_t> hdr_read_header(byte_reader_c& in) {
    bool is_rgbe = false;
    for (auto line = read_line(in); !line.empty(); line = read_line(in)) is_rgbe = is_rgbe || line == format_line;

    std::string_view resolution = read_line(in);
    hdr_info_t info;
    info.height = parse_axis(resolution, "-Y");
    info.width = parse_axis(resolution, "+X");
    if (in.failed() || !is_rgbe || info.width < 1 || info.height < 1) return std::nullopt;
    return info;
}

size_t shortest_scan_line(size_t width) {
    if (!can_code_runs(width)) return width * sizeof(rgbe_t);
    return sizeof(rgbe_t) + plane_count * 2 * ((width + longest_run - 1) / longest_run);
}

bool starts_with_run_marker(std::span<const u8> data) {
    return data.size() >= sizeof(rgbe_t) && data[0] == 2 && data[1] == 2 && data[2] < 0x80;
}

bool read_coded_line(byte_reader_c& in, std::span<rgbe_t> line) {
    if (in.read<rgbe_t>() != run_marker(line.size())) return false;
    for (size_t plane = 0; plane < plane_count; ++plane) {
        for (size_t x = 0; x < line.size();) {
            const size_t code = in.read<u8>();
            const bool is_run = code > run_flag;
            const size_t count = is_run ? code - run_flag : code;
            const auto values = in.take(is_run ? 1 : count);
            if (in.failed() || count == 0 || count > line.size() - x) return false;
            for (size_t i = 0; i < count; ++i) line[x++][plane] = values[is_run ? 0 : i];
        }
    }
    return true;
}

bool hdr_read_pixels(byte_reader_c& in, img_c& image) {
    std::vector<rgbe_t> line(image.width());
    bool coded = can_code_runs(line.size());
    for (int y = 0; y < image.height(); ++y) {
        coded = coded && starts_with_run_marker(in.rest());
        if (!coded)
            std::ranges::generate(line, [&] { return in.read<rgbe_t>(); });
        else if (!read_coded_line(in, line))
            return false;
        if (in.failed()) return false;
        std::ranges::transform(line, image.row<rgb32f_t>(y).begin(), rgbe_to_float);
    }
    return true;
}

size_t run_length_at(std::span<const u8> plane, size_t start) {
    size_t length = 0;
    while (start + length < plane.size() && length < longest_run && plane[start + length] == plane[start]) ++length;
    return length;
}

void append_run(std::vector<u8>& out, size_t length, u8 value) {
    out.push_back(static_cast<u8>(run_flag + length));
    out.push_back(value);
}

/// The bytes between two long runs are literals, unless they are one short run themselves.
void append_gap(std::vector<u8>& out, std::span<const u8> gap) {
    if (gap.size() > 1 && run_length_at(gap, 0) == gap.size()) return append_run(out, gap.size(), gap[0]);
    while (!gap.empty()) {
        const auto literal = gap.first(std::min(gap.size(), longest_literal));
        out.push_back(static_cast<u8>(literal.size()));
        out.insert(out.end(), literal.begin(), literal.end());
        gap = gap.subspan(literal.size());
    }
}

void append_coded_plane(std::vector<u8>& out, std::span<const u8> plane) {
    size_t gap_start = 0;
    for (size_t at = 0, length = 0; at < plane.size(); at += length) {
        length = run_length_at(plane, at);
        if (length < shortest_worthwhile_run) continue;
        append_gap(out, plane.subspan(gap_start, at - gap_start));
        append_run(out, length, plane[at]);
        gap_start = at + length;
    }
    append_gap(out, plane.subspan(gap_start));
}

void write_coded_line(output_file_c& out, std::span<const rgbe_t> line) {
    std::vector<u8> plane(line.size()), coded;
    for (size_t p = 0; p < plane_count; ++p) {
        std::ranges::transform(line, plane.begin(), [p](rgbe_t pixel) { return pixel[p]; });
        append_coded_plane(coded, plane);
    }
    out.put(run_marker(line.size()));
    out.write(coded);
}

void hdr_write_pixels(output_file_c& out, const img_c& image) {
    std::vector<rgbe_t> line(image.width());
    for (int y = 0; y < image.height(); ++y) {
        std::ranges::transform(image.row<rgb32f_t>(y), line.begin(), float_to_rgbe);
        if (can_code_runs(line.size()))
            write_coded_line(out, line);
        else
            out.write(line.data(), line.size() * sizeof(rgbe_t));
    }
}

}  // namespace

img_c decode_hdr(std::span<const u8> data) {
    byte_reader_c in(data);
    const auto info = hdr_read_header(in);
    if (!info || in.rest().size() / shortest_scan_line(info->width) < static_cast<size_t>(info->height)) return {};
    img_c image(info->width, info->height, pixel_format::rgb32f);
    if (!hdr_read_pixels(in, image)) return {};
    return image;
}

bool write_hdr(const img_c& image, std::wstring_view path) {
    if (image.format() != pixel_format::rgb32f) return false;
    const std::string header = "#?Quillmark\n" + std::string(format_line) + "\n\n-Y " + std::to_string(image.height()) +
                               " +X " + std::to_string(image.width()) + "\n";
    output_file_c out(path);
    out.write(header.data(), header.size());
    hdr_write_pixels(out, image);
    return out.close();
}

}  // namespace quillmark::qmkit::sys::img
