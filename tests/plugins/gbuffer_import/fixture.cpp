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

}  // namespace quillmark::Vph
