#include "plugins/gbuffer_import/layers.h"

#include <algorithm>
#include <optional>

#include "sys/text/text.h"

namespace quillmark::Vph {
namespace {

constexpr std::wstring_view main_pass = L"main";
constexpr std::wstring_view alpha_pass = L"alpha";

using names_t = std::span<const std::wstring_view>;

std::optional<size_t> index_in(names_t names, std::wstring_view name) {
    const auto found = std::ranges::find_if(names, [&](auto other) { return sys::equals_ignoring_case(other, name); });
    return found == names.end() ? std::nullopt : std::optional<size_t>(found - names.begin());
}

size_t slot_of(std::wstring_view component) {
    // Colours, positions, texture coordinates and normals.
    static constexpr std::wstring_view triples[] = {L"R", L"G", L"B", L"X",  L"Y",  L"Z",
                                                    L"U", L"V", L"W", L"NX", L"NY", L"NZ"};
    const auto index = index_in(triples, component);
    return index ? *index % 3 : slot::alpha;
}

size_t count_colors(const channels_t& channels) {
    return static_cast<size_t>(
        std::ranges::count_if(std::span(channels).first<3>(), [](size_t c) { return c != no_channel; }));
}

}  // namespace

plug_in_c::plug_in_c(const sys::gbuffer_c& gbuffer, bool embed_alpha)
    : channel_count_(gbuffer.channel_count()), embed_alpha_(embed_alpha) {
    for (size_t i = 0; i < channel_count_; ++i) add_channel(gbuffer.channel_name(i), i);
}

void plug_in_c::add_channel(std::wstring_view name, size_t index) {
    static constexpr std::wstring_view bare_components[] = {L"R", L"G", L"B", L"A"};
    std::wstring_view component;
    if (const size_t dot = name.find(L'.'); dot != name.npos) {
        component = name.substr(dot + 1);
        name = name.substr(0, dot);
    } else if (const auto bare = index_in(bare_components, name)) {
        component = name;
        name = *bare == slot::alpha && !embed_alpha_ ? alpha_pass : main_pass;
    }

    const i64 found = find_record(name);
    chn_t& record = found < 0 ? records_.push_back({sys::wstring_c(name)}) : records_[static_cast<size_t>(found)];
    const size_t place = slot_of(component);
    record.channel_names[place] = component;
    record.channels[place] = index;
    all_names_known_ &= index_in(sys::gbuffer::pass_names, name).has_value();
}

const plug_in_c::chn_t* plug_in_c::record_named(std::wstring_view name) const {
    const chn_t* found = std::ranges::find_if(
        records_, [&](const chn_t& record) { return sys::equals_ignoring_case(record.name, name); });
    return found == records_.end() ? nullptr : found;
}

i64 plug_in_c::find_record(std::wstring_view name) const {
    const chn_t* record = record_named(name);
    return record ? record - records_.begin() : -1;
}

layer_t plug_in_c::layer(size_t index) const {
    if (index == 0) return {L"Background"};
    const chn_t& record = records_[index - 1];
    return {layer_name(record), sys::equals_ignoring_case(record.name, main_pass), layer_channels(record)};
}

sys::wstring_c plug_in_c::layer_name(const chn_t& record) const {
    sys::wstring_c name = record.name + L" [";
    std::wstring_view separator;
    for (size_t place = 0; place < slot::count; ++place) {
        if (record.channels[place] == no_channel) continue;
        name.append(std::exchange(separator, L",")).append(record.channel_names[place]);
    }
    name += L']';
    if (!all_names_known_) return name;
    return name +
           (index_in(sys::gbuffer::pass_names, record.name) >= sys::gbuffer::first_data_pass ? L" gamma" : L" linear");
}

channels_t plug_in_c::layer_channels(const chn_t& record) const {
    channels_t channels = record.channels;
    if (count_colors(channels) == 0) {
        const size_t grey = channels[slot::alpha];
        channels = {grey, grey, grey, no_channel};
    }
    if (embed_alpha_ && channels[slot::alpha] == no_channel) {
        const chn_t* coverage = record_named(alpha_pass);
        if (!coverage) coverage = record_named(main_pass);
        if (coverage) channels[slot::alpha] = coverage->channels[slot::alpha];
    }
    return channels;
}

channels_t plug_in_c::preview_channels() const {
    const chn_t* picture = record_named(main_pass);
    if (picture && count_colors(picture->channels) == 3) return picture->channels;
    if (channel_count_ == 0) return no_channels;
    // OpenEXR sorts its channels by name, which puts blue first.
    const size_t last = channel_count_ - 1;
    return {std::min<size_t>(last, 2), std::min<size_t>(last, 1), 0, no_channel};
}

}  // namespace quillmark::Vph
