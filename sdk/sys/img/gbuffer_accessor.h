#pragma once

#include <array>
#include <string_view>

#include "sys/base.h"

namespace quillmark::qmkit::sys::gbuffer {

/// The kinds of render pass, by index. Light passes come first, then data passes from "normals" on.
inline constexpr auto pass_names = std::to_array<std::wstring_view>({
    // clang-format off
    L"main", L"background", L"lights",
    L"direct", L"direct_raw", L"direct_filter",
    L"indirect", L"indirect_raw",
    L"shadows", L"shadows_raw", L"caustics",
    L"specular", L"specular_raw", L"specular_filter",
    L"glossy", L"glossy_raw", L"glossy_filter",
    L"diffuse", L"diffuse_raw", L"diffuse_filter",
    L"refraction", L"refraction_raw", L"refraction_filter",
    L"sss", L"volumetric", L"ambient", L"sun",
    L"lm1", L"lm2", L"lm3", L"lm4", L"lm5", L"lm6", L"lm7", L"lm8",
    L"normals", L"velocity", L"mtlid", L"objid",
    L"alpha", L"depth", L"roughness", L"fresnel", L"coverage", L"ao",
    // clang-format on
});

inline constexpr size_t first_data_pass = 35;
/// Passes before this one have the channels ".R", ".G" and ".B"; the others have only ".A".
inline constexpr size_t first_single_channel_pass = 39;

/// The index of a channel that does not exist.
inline constexpr size_t no_channel = ~size_t{0};

/// A read-only view of a G-buffer.
class accessor_c : public xclass_c<base_c, 0> {
public:
    virtual int pass_count() const = 0;
    /// 0 without channels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    /// Finds the channels of a pass; a single channel is given three times. False when one is `no_channel`.
    virtual bool pass_channels(size_t pass, size_t& r, size_t& g, size_t& b) const = 0;

    /// 16-bit samples are scaled to 0..1. Gives 0 outside the planes and for a channel that does not exist.
    virtual float sample(int x, int y, size_t channel) const = 0;
};

}  // namespace quillmark::qmkit::sys::gbuffer
