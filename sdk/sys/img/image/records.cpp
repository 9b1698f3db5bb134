#include "sys/img/image_records.h"

#include <algorithm>
#include <optional>

#include "sys/img/image.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr int blob_jpeg_quality = 85;

img_c image_of(const thumbnail_t& picture) {
    img_c image(static_cast<int>(picture.width), static_cast<int>(picture.height), pixel_format::rgb8);
    if (image.bytes().size() == picture.rgb.size()) std::ranges::copy(picture.rgb, image.pixels());
    return image;
}

/// The first layer; nothing for a format that cannot be converted.
std::optional<thumbnail_t> picture_of(img_c image) {
    if (image.empty() || (image.format() != pixel_format::rgb8 && !image.convert(pixel_format::rgb8)))
        return std::nullopt;
    const auto layer = image.bytes().first(image.row_bytes() * static_cast<size_t>(image.height()));
    return thumbnail_t{static_cast<u32>(image.width()), static_cast<u32>(image.height()), {layer.begin(), layer.end()}};
}

void scale_over(img_c& target, const thumbnail_t& picture) {
    target.blit_scaled(0, 0, target.width(), target.height(), image_of(picture));
}

}  // namespace

bool read_rle_thumbnail(marshal_c& in, img_c& target) {
    thumbnail_t picture;
    if (!read_rle_picture(in, picture)) return false;
    scale_over(target, picture);
    return true;
}

bool write_rle_thumbnail(marshal_c& out, const img_c& image) {
    const auto picture = picture_of(image);
    return picture && write_rle_picture(out, *picture);
}

bool write_image_blob(marshal_c& out, size_t indent, std::string_view element, const img_c& image) {
    vfile_c jpeg;
    return image.encode_jpeg(jpeg, blob_jpeg_quality) && out.write_vfile_blob(indent, element, jpeg);
}

bool read_image_blob(const xml::xatom_c<wchar_t>* element, img_c& image) {
    vfile_c jpeg;
    return marshal_c::read_vfile_blob(element, jpeg) && image.decode_jpeg(jpeg);
}

img_c to_image(const file_thumbnail_t& thumbnail) {
    if (thumbnail.picture.rgb.empty()) return {};
    img_c image(static_cast<int>(thumbnail.shown_width), static_cast<int>(thumbnail.shown_height), pixel_format::rgb8);
    scale_over(image, thumbnail.picture);
    return image;
}

bool save_file_with_thumbnail(marshallable_c& object, trace_c* progress, std::wstring_view path, bool embed_resources,
                              const wchar_t* dressing_path) {
    const img_c* image = object.thumbnail();
    const auto picture = image ? picture_of(*image) : std::nullopt;
    return object.save_file(progress, path, embed_resources, dressing_path, picture ? &*picture : nullptr);
}

}  // namespace quillmark::qmkit::sys
