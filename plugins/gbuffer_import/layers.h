#pragma once

#include <array>

#include "plugins/common/plugin.h"
#include "sys/img/gbuffer.h"

namespace quillmark::Vph {

/// The four samples of a layer's pixel.
namespace slot {
enum : size_t { red, green, blue, alpha, count };
}

/// For each slot the G-buffer channel that fills it, or `no_channel`.
using channels_t = std::array<size_t, slot::count>;

using sys::gbuffer::no_channel;
inline constexpr channels_t no_channels = {no_channel, no_channel, no_channel, no_channel};

struct layer_t {
    sys::wstring_c name;
    bool visible = true;
    channels_t channels = no_channels;
};

/// How the channels of a G-buffer become Photoshop's layers: one for each name before a channel's first dot, in the
/// order of the file, above a black background.
class plug_in_c {
public:
    /// The channels of one layer.
    struct chn_t {
        sys::wstring_c name;
        /// What follows the dot in each channel's name.
        std::array<sys::wstring_c, slot::count> channel_names;
        channels_t channels = no_channels;
    };

    /// With `embed_alpha`, layers that have no alpha of their own take the picture's.
    plug_in_c(const sys::gbuffer_c& gbuffer, bool embed_alpha);

    size_t layer_count() const { return records_.count() + 1; }
    layer_t layer(size_t index) const;

    /// The red, green and blue of the Open dialog's preview.
    channels_t preview_channels() const;

    /// The index of the record of that name, whatever the case of its ASCII letters, or -1.
    i64 find_record(std::wstring_view name) const;

private:
    void add_channel(std::wstring_view name, size_t index);
    const chn_t* record_named(std::wstring_view name) const;
    sys::wstring_c layer_name(const chn_t& record) const;
    channels_t layer_channels(const chn_t& record) const;

    sys::xvector_c<chn_t> records_;
    size_t channel_count_;
    bool embed_alpha_;
    /// Only a file whose layers all bear the names of passes is taken to tell light from data.
    bool all_names_known_ = true;
};

}  // namespace quillmark::Vph
