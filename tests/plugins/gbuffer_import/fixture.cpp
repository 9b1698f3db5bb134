#include "tests/plugins/gbuffer_import/fixture.h"

namespace quillmark::Vph {

sys::wstring_c write_vgb(const test::temp_dir_c& folder,
                         std::initializer_list<std::pair<const wchar_t*, float>> channels, sys::point_t size) {
    sys::gbuffer_c gbuffer;
    for (const auto& [name, value] : channels) {
        sys::img_c plane(size.x, size.y, sys::pixel_format::r32f);
        for (int y = 0; y < size.y; ++y) std::ranges::fill(plane.row<float>(y), value);
        EXPECT_TRUE(gbuffer.add_plane(name, std::move(plane)));
    }
    return write_vgb(folder, gbuffer);
}

sys::wstring_c write_vgb(const test::temp_dir_c& folder, sys::gbuffer_c& gbuffer) {
    const sys::wstring_c path = folder / L"passes.Vgb";
    EXPECT_TRUE(gbuffer.save_file(nullptr, path));
    return path;
}

std::array<float, 4> pixel(const host::picture_c& picture, i32 x, i32 y) {
    std::array<float, 4> samples{};
    for (i32 plane = 0; plane < picture.planes(); ++plane)
        samples[static_cast<size_t>(plane)] = picture.sample(x, y, plane);
    return samples;
}

std::vector<flat_layer_t> layers_of(std::wstring_view path, const host::descriptor_t& options) {
    opening_t opening(path, options);
    EXPECT_EQ(opening->run(), ps::result_t::ok);
    std::vector<flat_layer_t> layers;
    for (const auto& [name, visible, picture] : opening->layers()) {
        layers.push_back({name, visible, pixel(picture, 0, 0)});
        EXPECT_EQ(pixel(picture, picture.width() - 1, picture.height() - 1), layers.back().rgba);
    }
    EXPECT_EQ(layers.at(0), (flat_layer_t{L"Background", true, {0, 0, 0, 1}}));
    return {layers.begin() + 1, layers.end()};
}

}  // namespace quillmark::Vph
