#include "sys/img/gbuffer.h"

#include <algorithm>
#include <array>

#include "sys/img/gbuffer/samples.h"
#include "sys/img/image/strided_copy.h"
#include "sys/io/path.h"
#include "sys/numeric.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys {

namespace {

std::wstring_view exr_name_of(std::wstring_view name) {
    const bool is_main_color = name == L"main.R" || name == L"main.G" || name == L"main.B";
    return is_main_color ? name.substr(name.size() - 1) : name;
}

/// The last channel of an image is its alpha, unless there are three.
std::wstring_view suffix_of(size_t channel, size_t channel_count) {
    constexpr std::array colors{L".R", L".G", L".B"};
    return channel + 1 == channel_count && channel_count != colors.size() ? L".A" : colors[channel];
}

img_c extract_channel(const img_c& image, size_t channel) {
    img_c plane(image.width(), image.height(), make_format(component_of(image.format()), 1));
    const size_t size = img_c::bytes_per_component(image.format()), stride = img_c::bytes_per_pixel(image.format());
    img::strided_copy(image.pixels() + channel * size, stride, plane.pixels(), size, size, plane.bytes().size() / size);
    return plane;
}

}  // namespace

std::wstring_view gbuffer_c::channel_name(size_t channel) const {
    return channel < channel_count() ? channels_[channel].exr_name.view() : std::wstring_view();
}

size_t gbuffer_c::find_channel(std::wstring_view name) const {
    const auto found = std::ranges::find_if(channels_, [&](const chn_t& channel) { return channel.name == name; });
    return found != channels_.end() ? static_cast<size_t>(found - channels_.begin()) : gbuffer::no_channel;
}

gbuffer::sample_type gbuffer_c::sample_type() const {
    return channels_.empty() ? gbuffer::sample_type::none : gbuffer::sample_type_of(channels_.front().plane.format());
}

int gbuffer_c::pass_count() const { return static_cast<int>(gbuffer::pass_names.size()); }
int gbuffer_c::width() const { return channels_.empty() ? 0 : channels_.front().plane.width(); }
int gbuffer_c::height() const { return channels_.empty() ? 0 : channels_.front().plane.height(); }

bool gbuffer_c::pass_channels(size_t pass, size_t& r, size_t& g, size_t& b) const {
    const wstring_c name(pass < gbuffer::pass_names.size() ? gbuffer::pass_names[pass] : L"");
    if (pass < gbuffer::first_single_channel_pass) {
        r = find_channel(name + L".R");
        g = find_channel(name + L".G");
        b = find_channel(name + L".B");
    } else {
        r = g = b = find_channel(name + L".A");
    }
    return r != gbuffer::no_channel && g != gbuffer::no_channel && b != gbuffer::no_channel;
}

float gbuffer_c::sample(int x, int y, size_t channel) const {
    float value = 0;
    if (channel < channel_count() && channels_[channel].plane.bounds().contains({x, y}))
        gbuffer::widen_samples(channels_[channel].plane.pixel(x, y), sample_type(), {&value, 1});
    return value;
}

void gbuffer_c::sample_row(int y, size_t channel, std::span<float> out) const {
    const bool exists = channel < channel_count() && y >= 0 && y < height();
    const size_t count = exists ? std::min<size_t>(out.size(), width()) : 0;
    if (exists) gbuffer::widen_samples(channels_[channel].plane.pixel(0, y), sample_type(), out.first(count));
    std::ranges::fill(out.subspan(count), 0.0f);
}

bool gbuffer_c::load_by_extension(std::wstring_view path) {
    const wstring_c extension = path_c::get_extension(path_c(path));
    if (equals_ignoring_case(extension, L".exr")) return read_exr(path);
    if (!equals_ignoring_case(extension, L".vgb")) return false;
    clear();
    return load_file(nullptr, path);
}

bool gbuffer_c::add_plane(std::wstring_view name, img_c plane) {
    const gbuffer::sample_type type = gbuffer::sample_type_of(plane.format());
    if (type == gbuffer::sample_type::none || plane.format() != gbuffer::plane_format(type) || plane.layers() != 1)
        return false;
    if (!channels_.empty() && (type != sample_type() || plane.bounds() != channels_.front().plane.bounds()))
        return false;
    channels_.push_back({wstring_c(name), wstring_c(exr_name_of(name)), std::move(plane)});
    return true;
}

bool gbuffer_c::add_channel(std::wstring_view name, const rect_t& area, std::span<const u8> data,
                            gbuffer::sample_type source, gbuffer::sample_type stored) {
    const size_t source_size = gbuffer::sample_size(source);
    const auto data_size = checked_size(area.x1, area.y1, source_size);
    img_c plane;
    if (!data_size || *data_size > data.size() || area.x0 < 0 || area.y0 < 0 || gbuffer::sample_size(stored) == 0 ||
        !plane.try_create(area.width(), area.height(), gbuffer::plane_format(stored)))
        return false;

    for (int y = area.y0; y < area.y1; ++y) {
        const size_t first = static_cast<size_t>(y) * area.x1 + area.x0;
        gbuffer::convert_samples(data.data() + first * source_size, source, plane.row(y - area.y0), stored);
    }
    return add_plane(name, std::move(plane));
}

bool gbuffer_c::add_image(std::wstring_view name, const img_c& image, size_t channel) {
    const size_t count = img_c::channel_count(image.format());
    if (gbuffer::sample_type_of(image.format()) == gbuffer::sample_type::none) return false;
    if (channel != all_channels) return channel < count && add_plane(name, extract_channel(image, channel));

    for (size_t i = 0; i < count; ++i) {
        if (!add_image(wstring_c(name) + suffix_of(i, count), image, i)) return false;
    }
    return true;
}

}  // namespace quillmark::qmkit::sys
