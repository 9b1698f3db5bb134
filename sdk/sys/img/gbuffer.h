#pragma once

#include <span>
#include <string_view>

#include "sys/img/gbuffer_accessor.h"
#include "sys/img/image.h"
#include "sys/io/marshallable.h"
#include "sys/text/string.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys {

namespace gbuffer {

/// The numbers are those of the stream form. Where types are mixed, the later one wins.
enum class sample_type : u32 { none, uint16, half, real32 };

/// `none` for the 8-bit and the packed formats.
constexpr sample_type sample_type_of(pixel_format format) {
    const component_type component = component_of(format);
    return component == component_type::packed ? sample_type::none : static_cast<sample_type>(component);
}

/// The one-channel format of a sample type; `none` for any other number.
constexpr pixel_format plane_format(sample_type type) {
    if (type == sample_type::none || type > sample_type::real32) return pixel_format::none;
    return make_format(static_cast<component_type>(type), 1);
}

}  // namespace gbuffer

/// The render passes of one rendering: named planes of samples, all of one size and one type.
class gbuffer_c final : public marshallable_c, public gbuffer::accessor_c {
public:
    struct chn_t {
        /// A pass and a component, such as "main.R" or "depth.A".
        wstring_c name;
        /// The same, but "R", "G" and "B" for the colours of "main".
        wstring_c exr_name;
        /// R16, R16F or R32F.
        img_c plane;
    };

    static constexpr u32 static_id = 0;
    static constexpr size_t all_channels = ~size_t{0};

    void release() override { delete this; }
    u32 class_id() const override { return static_id; }
    bool is_a(u32 id) const override { return id == static_id || marshallable_c::is_a(id); }

    /// In the order in which they were added.
    const xvector_c<chn_t>& channels() const { return channels_; }
    size_t channel_count() const { return channels_.count(); }
    /// The name to show, which is `exr_name`; empty for a channel that does not exist.
    std::wstring_view channel_name(size_t channel) const;
    /// The first channel of exactly that `name`, or `gbuffer::no_channel`.
    size_t find_channel(std::wstring_view name) const;
    /// `none` without channels.
    gbuffer::sample_type sample_type() const;

    int pass_count() const override;
    int width() const override;
    int height() const override;
    bool pass_channels(size_t pass, size_t& r, size_t& g, size_t& b) const override;
    float sample(int x, int y, size_t channel) const override;
    /// Sets `out[x]` to `sample(x, y, channel)` for all of `out`, many times faster. Threads may read at once.
    void sample_row(int y, size_t channel, std::span<float> out) const;

    // Adding answers false, and changes nothing, for a size or sample type other than the G-buffer's.

    /// Adds an R16, R16F or R32F image as it is.
    bool add_plane(std::wstring_view name, img_c plane);
    /// Adds the part `area` of `data`, converted. Rows are `area.x1` samples long, and start at row 0.
    bool add_channel(std::wstring_view name, const rect_t& area, std::span<const u8> data, gbuffer::sample_type source,
                     gbuffer::sample_type stored);
    /// Adds one channel of a 16-bit, half or float image, or all of them as name.R, .G, .B and .A.
    bool add_image(std::wstring_view name, const img_c& image, size_t channel = all_channels);
    void clear() { channels_.clear(); }

    /// Replaces the channels by those of an .exr or a .vgb file; any other extension gives false.
    [[nodiscard]] bool load_by_extension(std::wstring_view path);
    /// Replaces the channels by those of an OpenEXR file, sorted by their names there and converted to
    /// the widest type among them. On failure the G-buffer is empty.
    [[nodiscard]] bool read_exr(std::wstring_view path);
    [[nodiscard]] bool write_exr(std::wstring_view path) const;

    [[nodiscard]] bool marshal(trace_c& progress, ctx_t& ctx) override;
    /// Appends the stream's channels; those read before a failure stay.
    [[nodiscard]] bool unmarshal(trace_c& progress, ctx_t& ctx) override;

private:
    xvector_c<chn_t> channels_;
};

}  // namespace quillmark::qmkit::sys
