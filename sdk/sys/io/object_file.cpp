// An object file is a plain header and four strings, then a thumbnail and the object's data, both keyed.

#include <array>
#include <string>

#include "sys/io/file_stream.h"
#include "sys/io/hash_stream.h"
#include "sys/io/marshal.h"
#include "sys/numeric.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr u32 file_magic = 0xA534435A;
constexpr u32 thumbnail_channels = 3;
constexpr size_t max_type_length = 127;

// The versions of the file's own layout, which differ in how they store the thumbnail.
constexpr u32 layout_rgb_order = 0x201;      // blue came first before this
constexpr u32 layout_raw_thumbnail = 0x300;  // run-length coded before this
constexpr u32 layout_current = layout_raw_thumbnail;

struct header_t {
    u32 zero = 0;
    u32 magic = file_magic;
    u32 layout = layout_current;
    u32 unused = 0;
    u32 data_version = 0;
    u32 thumbnail_width = 0;
    u32 thumbnail_height = 0;
    u32 channels = thumbnail_channels;
    std::array<u32, 4> reserved{};
};
static_assert(sizeof(header_t) == 48);

/// The strings before the type's have no meaning.
constexpr int unused_strings = 3;

std::string type_tag(std::string_view type) {
    return std::string("[").append(type.substr(0, max_type_length)).append("]");
}

owned<stream_c> make_chain(std::wstring_view path, bool keyed, trace_c* progress) {
    owned<stream_c> file = make_owned<stream::file_c>(path);
    if (progress) file->set_progress(progress);
    if (!keyed) return file;
    owned<stream_c> chain = make_owned<stream::hash_c>(stream::object_file_key());
    chain->set_inner(std::move(file));
    return chain;
}

bool read_header(stream_c& plain, header_t& header) {
    return plain.read_raw(&header, sizeof header) && header.zero == 0 && header.magic == file_magic &&
           header.layout <= layout_current && header.channels == thumbnail_channels;
}

bool read_type(stream_c& plain, const char* expected) {
    for (int i = 0; i < unused_strings; ++i)
        if (size_t length = 0; !plain.read_size(length) || length > plain.remaining() || !plain.skip(length))
            return false;
    string_c tag;
    return plain.read_string(tag) && (!expected || equals_ignoring_case(tag, type_tag(expected)));
}

bool read_raw_picture(typed_io_c& in, u32 width, u32 height, thumbnail_t& picture) {
    const auto bytes = checked_size(width, height, thumbnail_channels);
    if (!bytes || *bytes > in.remaining()) return false;
    picture = {width, height, std::vector<u8>(*bytes)};
    return in.read(picture.rgb);
}

bool read_thumbnail(typed_io_c& in, const header_t& header, file_thumbnail_t& thumbnail) {
    const u32 width = header.thumbnail_width, height = header.thumbnail_height;
    if (width == 0 || height == 0) return true;
    thumbnail.shown_width = width;
    thumbnail.shown_height = height;
    if (header.layout >= layout_raw_thumbnail) return read_raw_picture(in, width, height, thumbnail.picture);

    if (width > thumbnail_t::max_side || height > thumbnail_t::max_side || !read_rle_picture(in, thumbnail.picture))
        return false;
    if (header.layout < layout_rgb_order) {
        std::vector<u8>& rgb = thumbnail.picture.rgb;
        for (size_t at = 0; at < rgb.size(); at += thumbnail_channels) std::swap(rgb[at], rgb[at + 2]);
    }
    return true;
}

}  // namespace

bool marshal_c::open_read_file(trace_c* progress, mode_t mode, std::wstring_view path, u32& version, const char* type,
                               file_thumbnail_t* thumbnail) {
    discard();
    const bool keyed = mode == mode_t::read_keyed;
    if ((!keyed && mode != mode_t::read_file) || !open(mode, make_chain(path, keyed, progress))) return false;
    if (!keyed) return true;

    stream_c& plain = stream_->innermost();
    header_t header;
    file_thumbnail_t stored;
    const bool ok = read_header(plain, header) && read_type(plain, type) && read_thumbnail(*this, header, stored);
    version = header.data_version;
    if (ok && thumbnail) *thumbnail = std::move(stored);
    return ok;
}

bool marshal_c::open_write_file(mode_t mode, std::wstring_view path, u32 version, std::string_view type,
                                const thumbnail_t* thumbnail) {
    discard();
    if (thumbnail && checked_size(thumbnail->width, thumbnail->height, thumbnail_channels) != thumbnail->rgb.size())
        return false;
    const bool keyed = mode == mode_t::write_keyed;
    if ((!keyed && mode != mode_t::write_file) || !open(mode, make_chain(path, keyed, nullptr))) return false;
    if (!keyed) return true;

    stream_c& plain = stream_->innermost();
    const header_t header{.data_version = version,
                          .thumbnail_width = thumbnail ? thumbnail->width : 0,
                          .thumbnail_height = thumbnail ? thumbnail->height : 0};
    if (!plain.write_raw(&header, sizeof header)) return false;
    for (int i = 0; i < unused_strings; ++i)
        if (!plain.write_string({})) return false;
    return plain.write_string(type_tag(type)) && (!thumbnail || write(thumbnail->rgb));
}

}  // namespace quillmark::qmkit::sys
