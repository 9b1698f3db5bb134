// Choosing the codec by a file's extension or by its first bytes.

#include <algorithm>
#include <new>

#include "sys/img/codecs/codecs.h"
#include "sys/img/image.h"
#include "sys/io/vfile.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys {

namespace {

struct codec_t {
    std::wstring_view extension;
    img_c (*read)(std::wstring_view path);
    bool (*write)(const img_c& image, std::wstring_view path, int quality);
};

template <img_c (*decode)(std::span<const u8>)>
img_c read_whole(std::wstring_view path) {
    vfile_c file;
    return file.load(path) ? decode(file.data) : img_c();
}

template <bool (*write)(const img_c&, std::wstring_view)>
bool lossless(const img_c& image, std::wstring_view path, int) {
    return write(image, path);
}

constexpr codec_t codecs[] = {
    {L".jpg", read_whole<img::decode_jpeg>, img::write_jpeg},
    {L".jpeg", read_whole<img::decode_jpeg>, img::write_jpeg},
    {L".png", read_whole<img::decode_png>, lossless<img::write_png>},
    {L".tif", read_whole<img::decode_tiff>, lossless<img::write_tiff>},
    {L".tiff", read_whole<img::decode_tiff>, lossless<img::write_tiff>},
    {L".tga", read_whole<img::decode_tga>, lossless<img::write_tga>},
    {L".bmp", read_whole<img::decode_bmp>, lossless<img::write_bmp>},
    {L".exr", img::read_exr, lossless<img::write_exr>},
    {L".hdr", read_whole<img::decode_hdr>, lossless<img::write_hdr>},
};

const codec_t* find_codec(std::wstring_view path) {
    const std::wstring_view extension = path.substr(std::min(path.rfind(L'.'), path.size()));
    const auto codec =
        std::ranges::find_if(codecs, [&](const codec_t& c) { return equals_ignoring_case(c.extension, extension); });
    return codec != std::end(codecs) ? codec : nullptr;
}

img_c read_by_extension(std::wstring_view path) {
    const codec_t* codec = find_codec(path);
    return codec ? codec->read(path) : img_c();
}

img_c decode_by_signature(std::span<const u8> data) {
    constexpr size_t shortest_file = 33;
    if (data.size() < shortest_file) return {};
    const std::string_view start = text_of(data.first(4));
    if (start == "\x89PNG") return img::decode_png(data);
    if (start == "\xFF\xD8\xFF\xE0" || start == "\xFF\xD8\xFF\xE1") return img::decode_jpeg(data);
    return img::decode_tga(data);
}

std::span<const u8> unread(const vfile_c& file) { return std::span(file.data).last(file.remaining()); }

/// Replaces the image by what `read` makes of `source`. To the caller, a file too large for memory is unreadable.
template <class Source>
bool replace(img_c& image, img_c (*read)(Source), Source source) try {
    image.release();
    if (img_c result = read(source); !result.empty()) image = std::move(result);
    return !image.empty();
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace

img_c::img_c(std::span<const u8> encoded) { replace(*this, decode_by_signature, encoded); }

bool img_c::load(std::wstring_view path) { return replace(*this, read_by_extension, path); }
bool img_c::load_bmp(std::wstring_view path) { return replace(*this, read_whole<img::decode_bmp>, path); }
bool img_c::load_exr(std::wstring_view path) { return replace(*this, img::read_exr, path); }
bool img_c::load_png(std::wstring_view path) { return replace(*this, read_whole<img::decode_png>, path); }
bool img_c::load_tiff(std::wstring_view path) { return replace(*this, read_whole<img::decode_tiff>, path); }

bool img_c::decode(std::span<const u8> encoded) { return replace(*this, decode_by_signature, encoded); }
bool img_c::decode_jpeg(const vfile_c& file) { return replace(*this, img::decode_jpeg, unread(file)); }
bool img_c::load_png(const vfile_c& file) { return replace(*this, img::decode_png, unread(file)); }
bool img_c::read_tga(const vfile_c& file) { return replace(*this, img::decode_tga, unread(file)); }

bool img_c::save(std::wstring_view path, int quality) const try {
    const codec_t* codec = find_codec(path);
    return codec && !empty() && codec->write(*this, path, quality);
} catch (const std::bad_alloc&) {
    return false;
}

bool img_c::encode_jpeg(vfile_c& out, int quality) const {
    std::vector<u8> bytes = img::encode_jpeg(*this, quality);
    if (bytes.empty()) return false;
    out.attach(L"image.jpg", std::move(bytes));
    return true;
}

}  // namespace quillmark::qmkit::sys
