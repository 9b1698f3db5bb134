#include "tests/plugins/tonemap/fixture.h"

#include "plugins/common/settings_document.h"
#include "vel/pipeline.h"

namespace quillmark::Vph {

host::picture_c test_picture(i32 width, i32 height, i32 planes, i32 depth) {
    host::picture_c picture(width, height, planes, depth);
    for (i32 y = 0; y < height; ++y) {
        for (i32 x = 0; x < width; ++x) {
            const float gain = (x + 3 * y) % 41 == 0 ? 30.0f : 1.0f;
            for (i32 plane = 0; plane < planes; ++plane)
                picture.set_sample(x, y, plane, gain * static_cast<float>((7 * x + 13 * y + 29 * plane) % 97) / 96);
        }
    }
    return picture;
}

host::picture_c processed_directly(host::picture_c picture, const host::descriptor_t& settings, ps::rect32_t area,
                                   const host::picture_c* mask) {
    const settings_document_c document;
    for (const auto& [id, value] : settings)
        document.node().set_real(id, std::visit([](auto number) { return static_cast<float>(number); }, value));
    document.node().set_real(attr::tmap_gamma, 1);

    const sys::point_t size = {area.width(), area.height()};
    const vel::planes_buffer_c buffer(size.x, size.y);
    const vel::planes_t planes = buffer.planes();
    const auto for_each_sample = [&](auto visit) {
        for (i32 y = area.top; y < area.bottom; ++y)
            for (i32 x = area.left; x < area.right; ++x)
                for (i32 plane = 0; plane < 3; ++plane)
                    visit(x, y, plane, planes[plane].at(x - area.left, y - area.top));
    };

    for_each_sample([&](i32 x, i32 y, i32 plane, float& value) { value = picture.sample(x, y, plane); });
    EXPECT_TRUE(vel::Vph_c::process(document.node(), planes[0].data, planes[1].data, planes[2].data, size,
                                    sys::rect_t::at({}, size), 1, vel::stage::all));
    for_each_sample([&](i32 x, i32 y, i32 plane, float value) {
        if (!mask || mask->sample(x, y, 0) > 0) picture.set_sample(x, y, plane, value);
    });
    return picture;
}

host::descriptor_t lively_settings() {
    return {{attr::tmap_iso, 250},      {attr::lens_vignetting_use, true}, {attr::lens_bloom_use, true},
            {attr::lens_bloom_mode, 1}, {attr::details_sharpen_use, true}, {attr::details_sharpen_radius, 1.5}};
}

}  // namespace quillmark::Vph
