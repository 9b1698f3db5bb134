#include "host/picture_file.h"

#include <algorithm>

#include "sys/img/gbuffer.h"
#include "sys/io/path.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::host {
namespace {

using namespace sys;

constexpr int jpeg_quality = 95;

struct file_type_t {
    std::wstring_view extension;
    i32 least_depth, most_depth;
    bool has_alpha;
};

constexpr file_type_t file_types[] = {
    {L".exr", 32, 32, true}, {L".hdr", 32, 32, false}, {L".tif", 8, 32, true},
    {L".tiff", 8, 32, true}, {L".png", 8, 16, true},   {L".tga", 8, 8, true},
    {L".bmp", 8, 8, false},  {L".jpg", 8, 8, false},   {L".jpeg", 8, 8, false},
};

const file_type_t* file_type_of(std::wstring_view path) {
    const wstring_c extension = path_c::get_extension(path);
    const auto type = std::ranges::find_if(
        file_types, [&](const file_type_t& each) { return equals_ignoring_case(each.extension, extension); });
    return type != std::end(file_types) ? type : nullptr;
}

i32 depth_of(pixel_format format) {
    const component_type component = component_of(format);
    return component == component_type::uint8 ? 8 : component == component_type::uint16 ? 16 : 32;
}

component_type component_for(i32 depth) {
    return depth == 8 ? component_type::uint8 : depth == 16 ? component_type::uint16 : component_type::real32;
}

img_c to_floats(const picture_c& picture, i32 planes, bool for_display) {
    img_c image(picture.width(), picture.height(), make_format(component_type::real32, planes));
    for (i32 y = 0; y < picture.height(); ++y) {
        float* out = image.row<float>(y).data();
        for (i32 x = 0; x < picture.width(); ++x)
            for (i32 plane = 0; plane < planes; ++plane) {
                const float sample = picture.sample(x, y, plane);
                *out++ = for_display && plane < 3 ? encode_srgb(sample) : sample;
            }
    }
    return image;
}

/// `img_c::save` would call the fourth channel "main.A", which other programs do not take for alpha.
bool save_exr(const img_c& image, std::wstring_view path) {
    constexpr std::wstring_view names = L"RGBA";
    gbuffer_c channels;
    for (size_t i = 0; std::cmp_less(i, img_c::channel_count(image.format())); ++i)
        if (!channels.add_image(names.substr(i, 1), image, i)) return false;
    return channels.write_exr(path);
}

}  // namespace

std::optional<picture_c> load_picture(std::wstring_view path, i32 depth) {
    img_c image;
    if (!image.load(path) || image.empty()) return std::nullopt;
    if (depth == 0) depth = depth_of(image.format());
    const i32 channels = image.format() == pixel_format::rgbe8 ? 3 : img_c::channel_count(image.format());
    if (!image.convert(make_format(component_type::real32, channels))) return std::nullopt;

    // One channel is grey, and two are grey and alpha.
    const bool grey = channels < 3;
    picture_c picture(image.width(), image.height(), grey ? channels + 2 : channels, depth);
    for (i32 y = 0; y < picture.height(); ++y) {
        const float* pixel = image.row<float>(y).data();
        for (i32 x = 0; x < picture.width(); ++x, pixel += channels)
            for (i32 plane = 0; plane < picture.planes(); ++plane)
                picture.set_sample(x, y, plane, pixel[grey ? plane / 3 : plane]);
    }
    return picture;
}

std::optional<picture_c> load_mask(std::wstring_view path) {
    const auto picture = load_picture(path);
    if (!picture) return std::nullopt;
    picture_c mask(picture->width(), picture->height(), 1, 8);
    for (i32 y = 0; y < mask.height(); ++y)
        for (i32 x = 0; x < mask.width(); ++x)
            mask.set_sample(x, y, 0,
                            std::max({picture->sample(x, y, 0), picture->sample(x, y, 1), picture->sample(x, y, 2)}));
    return mask;
}

bool can_save_picture(std::wstring_view path) { return file_type_of(path) != nullptr; }

bool save_picture(const picture_c& picture, std::wstring_view path) {
    const file_type_t* type = file_type_of(path);
    if (!type) return false;
    const bool for_display = picture.depth() == 32 && type->most_depth < 32;
    const i32 depth = for_display ? 8 : std::clamp(picture.depth(), type->least_depth, type->most_depth);
    const i32 planes = type->has_alpha ? picture.planes() : 3;

    img_c image = to_floats(picture, planes, for_display);
    if (type->extension == L".exr") return save_exr(image, path);
    return image.convert(make_format(component_for(depth), planes)) && image.save(path, jpeg_quality);
}

}  // namespace quillmark::qmkit::host
