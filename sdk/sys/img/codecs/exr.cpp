// OpenEXR images, by way of a G-buffer: up to four of its channels become those of the image.

#include <algorithm>
#include <array>

#include "sys/img/codecs/codecs.h"
#include "sys/img/gbuffer.h"
#include "sys/img/gbuffer/samples.h"
#include "sys/img/image/strided_copy.h"

namespace quillmark::qmkit::sys::img {

namespace {

using gbuffer::no_channel;

/// For each channel of the image, one of the G-buffer; `no_channel` stands for an opaque alpha.
using sources_t = std::vector<size_t>;

/// What precedes R, G, B or Y in the names of the picture's channels: "main." if there is such
/// a channel, else nothing for a plain Y, else the first layer that has a colour or a luminance.
wstring_c color_prefix(const gbuffer_c& file) {
    for (const std::wstring_view name : {L"main.R", L"main.G", L"main.B", L"Y", L"main.Y"}) {
        if (file.find_channel(name) != no_channel) return wstring_c(name.substr(0, name.size() - 1));
    }
    for (const std::wstring_view suffix : {L".R", L".G", L".B", L".Y"}) {
        for (const auto& channel : file.channels()) {
            const std::wstring_view name = channel.name;
            if (name.ends_with(suffix)) return wstring_c(name.substr(0, name.size() - 1));
        }
    }
    return {};
}

sources_t choose_sources(const gbuffer_c& file) {
    sources_t sources(std::min<size_t>(file.channel_count(), 4), no_channel);
    const auto is_free = [&](size_t channel) { return std::ranges::find(sources, channel) == sources.end(); };
    const wstring_c prefix = color_prefix(file);
    const auto component = [&](std::wstring_view letter) { return file.find_channel(prefix + letter); };

    const bool has_alpha = sources.size() % 2 == 0;
    const size_t color_count = sources.size() - (has_alpha ? 1 : 0);
    const std::array colors{component(L"R"), component(L"G"), component(L"B")};
    if (std::ranges::min(colors) != no_channel)
        std::copy_n(colors.begin(), std::min(sources.size(), colors.size()), sources.begin());
    else if (component(L"X") == no_channel)  // beside an X, a Y is a coordinate and no luminance
        std::fill_n(sources.begin(), color_count, component(L"Y"));
    const bool color_is_named = sources.front() != no_channel;

    for (const wstring_c& name :
         {wstring_c(L"A"), prefix + L"A", wstring_c(L"main.A"), wstring_c(L"alpha.A"), wstring_c(L"alpha.Y")}) {
        const size_t channel = file.find_channel(name);
        if (sources.back() == no_channel && is_free(channel)) sources.back() = channel;
    }

    // Two channels without telling names, such as U and V, are a pair of values rather than grey and alpha.
    const bool is_pair = sources.size() == 2 && !color_is_named;
    size_t next = 0;
    for (size_t& source : std::span(sources).first(is_pair ? 2 : color_count)) {
        if (source != no_channel) continue;
        while (!is_free(next)) ++next;
        source = next;
    }
    return sources;
}

}  // namespace

img_c read_exr(std::wstring_view path) {
    gbuffer_c file;
    if (!file.read_exr(path)) return {};
    const sources_t sources = choose_sources(file);
    const gbuffer::sample_type type = file.sample_type();
    const size_t size = gbuffer::sample_size(type);

    const u16 full_scale = 0xFFFF;
    alignas(float) std::array<u8, sizeof(float)> opaque;
    gbuffer::convert_samples(reinterpret_cast<const u8*>(&full_scale), gbuffer::sample_type::uint16,
                             std::span(opaque).first(size), type);

    img_c image(file.width(), file.height(),
                make_format(component_of(gbuffer::plane_format(type)), static_cast<int>(sources.size())));
    for (int y = 0; y < image.height(); ++y) {
        for (size_t c = 0; c < sources.size(); ++c) {
            const bool exists = sources[c] != no_channel;
            strided_copy(exists ? file.channels()[sources[c]].plane.pixel(0, y) : opaque.data(), exists ? size : 0,
                         image.pixel(0, y) + c * size, sources.size() * size, size, image.width());
        }
    }
    return image;
}

bool write_exr(const img_c& image, std::wstring_view path) {
    gbuffer_c file;
    return file.add_image(L"main", image) && file.write_exr(path);
}

}  // namespace quillmark::qmkit::sys::img
