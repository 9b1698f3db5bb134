#include <cmath>

#include "tests/plugins/gbuffer_import/fixture.h"

namespace quillmark::Vph {
namespace {

using ps::result_t;
using testing::ElementsAre;

host::picture_c preview_of(std::wstring_view path) {
    opening_t opening(path);
    opening->record.open_for_preview = true;
    EXPECT_EQ(opening->run(), result_t::ok);
    EXPECT_EQ(opening->ledger.requests(host::service_t::registry_get), 0u);
    return opening->layers().at(0).picture;
}

std::array<int, 3> bytes_at(const host::picture_c& picture, i32 x, i32 y) {
    const std::byte* rgb = picture.at(x, y);
    return {std::to_integer<int>(rgb[0]), std::to_integer<int>(rgb[1]), std::to_integer<int>(rgb[2])};
}

TEST(Import, AnExrArrivesAsNamedLayers) {
    EXPECT_THAT(layers_of(render_exr),
                ElementsAre(flat_layer_t{L"alpha [A] gamma", false, {0.5, 0.5, 0.5, 1}},
                            flat_layer_t{L"main [R,G,B] linear", true, {4, 0.5, 0.25, 1}},
                            flat_layer_t{L"depth [] gamma", false, {100, 100, 100, 1}},
                            flat_layer_t{L"diffuse [R,G,B] linear", false, {0.125, 0, 0.75, 1}}));
}

TEST(Import, AlphaIsEmbeddedSharedAndDividedOut) {
    EXPECT_THAT(layers_of(render_exr, {{attr::import_alpha_embed, true}, {attr::import_alpha_unmul, true}}),
                ElementsAre(flat_layer_t{L"main [R,G,B,A] linear", true, {8, 1, 0.5, 0.5}},
                            flat_layer_t{L"depth [] gamma", false, {200, 200, 200, 0.5}},
                            flat_layer_t{L"diffuse [R,G,B] linear", false, {0.25, 0, 1.5, 0.5}}));

    const test::temp_dir_c folder;
    const auto path = write_vgb(folder, {{L"main.R", 1}, {L"main.A", NAN}, {L"sun.R", 1}, {L"alpha.A", 5e-7f}});
    const auto layers = layers_of(path, {{attr::import_alpha_embed, true}, {attr::import_alpha_unmul, true}});
    EXPECT_THAT(layers.at(0).rgba, ElementsAre(1, 0, 0, 1));
    EXPECT_THAT(layers.at(1).rgba, ElementsAre(1, 0, 0, 5e-7f)) << "the pass \"alpha\" goes before the picture's own";
}

TEST(Import, ChannelsAreGroupedAtTheirFirstDot) {
    const test::temp_dir_c folder;
    const auto path = write_vgb(folder, {{L"Diffuse.R", 1},
                                         {L"n.NZ", 2},
                                         {L"diffuse.g", 3},
                                         {L"n.u", 4},
                                         {L"n.Q", 7},
                                         {L"a.b.G", 5},
                                         {L"a.b.R", 6},
                                         {L"\u5149", 8}});
    EXPECT_THAT(layers_of(path), ElementsAre(flat_layer_t{L"Diffuse [R,g]", false, {1, 3, 0, 1}},
                                             flat_layer_t{L"n [u,NZ,Q]", false, {4, 0, 2, 1}},
                                             flat_layer_t{L"a [b.R]", false, {6, 6, 6, 1}},
                                             flat_layer_t{L"\u5149 []", false, {8, 8, 8, 1}}));
}

TEST(Import, IntegersArriveAt16BitsInTheirPlaces) {
    constexpr int width = 5, height = 37;
    const auto stored = [](int x, int y) { return static_cast<u16>(65535 - 353 * (y * width + x)); };
    sys::img_c plane(width, height, sys::pixel_format::r16);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) plane.row<u16>(y)[static_cast<size_t>(x)] = stored(x, y);
    }
    sys::gbuffer_c gbuffer;
    gbuffer.add_plane(L"main.G", plane);
    const test::temp_dir_c folder;

    for (const bool big_coordinates : {false, true}) {
        opening_t opening(write_vgb(folder, gbuffer));
        opening->record.host_supports_32_bits = big_coordinates;
        std::vector<std::pair<i32, i32>> progress;
        opening->on_progress = [&](i32 done, i32 total) { progress.emplace_back(done, total); };
        ASSERT_EQ(opening->run(), result_t::ok);
        EXPECT_THAT(progress, ElementsAre(std::pair(1, 2), std::pair(2, 2)));
        EXPECT_EQ(opening->record.image_mode, ps::image_mode_t::rgb);

        const host::picture_c& picture = opening->layers().at(1).picture;
        ASSERT_EQ(picture.depth(), 16);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_THAT(pixel(picture, x, y),
                            ElementsAre(0, std::floor(stored(x, y) / 65535.0f * 32768) / 32768, 0, 1));
            }
        }
    }
}

TEST(Import, ThePreviewShowsThePictureInItsOwnColours) {
    // 0.5 and 0.25 to the power 1 / 2.2, in 255ths.
    const host::picture_c render = preview_of(render_exr);
    EXPECT_EQ(render.bounds(), (ps::rect32_t{0, 0, 1, 256}));
    EXPECT_THAT(bytes_at(render, 255, 0), ElementsAre(255, 186, 135));

    const test::temp_dir_c folder;
    EXPECT_THAT(bytes_at(preview_of(write_vgb(folder, {{L"p", 0.25}, {L"q", 0.5}})), 2, 1), ElementsAre(186, 186, 135));
    EXPECT_THAT(bytes_at(preview_of(write_vgb(folder, {{L"p", -1}, {L"q", NAN}})), 0, 0), ElementsAre(0, 0, 0));
    EXPECT_EQ(preview_of(write_vgb(folder, {{L"p", 0}}, {300, 1000})).bounds(), (ps::rect32_t{0, 0, 256, 76}));
    EXPECT_EQ(preview_of(write_vgb(folder, {{L"p", 0}}, {2000, 1})).bounds(), (ps::rect32_t{0, 0, 1, 256}));

    sys::img_c dots(512, 4, sys::pixel_format::r32f);
    dots.row<float>(3)[511] = 1;
    sys::gbuffer_c gbuffer;
    gbuffer.add_plane(L"dots", dots);
    const host::picture_c averaged = preview_of(write_vgb(folder, gbuffer));
    EXPECT_THAT(bytes_at(averaged, 255, 1), ElementsAre(135, 135, 135));
    EXPECT_THAT(bytes_at(averaged, 254, 1), ElementsAre(0, 0, 0));
}

}  // namespace
}  // namespace quillmark::Vph
