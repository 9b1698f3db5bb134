#include "qsc/nodes/map/ior.h"

#include <complex>

#include "tests/qsc/map/map_fixture.h"

namespace quillmark::qmkit::qsc {
namespace {

using FresnelMap = map_fixture_c;
using map::complex_index_t, map::ior_preset, map::ior_t;

bool load(ior_t& ior, std::string_view text) {
    sys::vfile_c file(L"test.ior", sys::bytes_of(text));
    return ior.load(file);
}

TEST(Ior, ReflectsAsFresnelSays) {
    const complex_index_t glass{1.5f, 0};
    EXPECT_NEAR(glass.reflectance(1), 0.04, 1e-6);
    EXPECT_NEAR(glass.reflectance(std::cos(std::atan(1.5f))), 0.0740, 5e-5);
    EXPECT_NEAR(glass.reflectance(0), 1, 1e-6);
    EXPECT_EQ(complex_index_t{}.reflectance(1), 1);

    // The amplitudes, by complex arithmetic.
    const std::complex<double> index{0.9, 1.8}, root = std::sqrt(index * index - 0.64);
    const double s = std::norm((0.6 - root) / (0.6 + root));
    const double p = std::norm((0.6 * index * index - root) / (0.6 * index * index + root));
    EXPECT_NEAR((complex_index_t{0.9f, 1.8f}.reflectance(0.6f)), (s + p) / 2, 1e-6);
}

TEST(Ior, PresetsMeetTheMeasurements) {
    const std::tuple<ior_preset, size_t, float, float, float> cases[] = {
        {ior_preset::amorphous_carbon, 15, 619.9f, 2.43f, 0.75f},
        {ior_preset::silver, 56, 200, 1.519f, 1.08f},
        {ior_preset::gold, 56, 495.936712f, 0.916f, 1.84f},
        {ior_preset::copper, 56, 406.505502f, 1.1775f, 2.160063f},
        {ior_preset::aluminium, 56, 1000, 2.24f, 8.21f},
    };
    ior_t ior;
    for (const auto& [preset, count, wavelength, n, k] : cases) {
        ior.load_preset(preset);
        EXPECT_EQ(ior.samples.size(), count);
        EXPECT_NEAR(ior.index_at(wavelength).n, n, 1e-5);
        EXPECT_NEAR(ior.index_at(wavelength).k, k, 1e-5);
    }
    ior.load_preset(ior_preset::gold);
    EXPECT_NEAR(ior.reflectance(635.816f, 1), 0.9342, 5e-5);
    EXPECT_NEAR(ior.reflectance(527.592f, 1), (complex_index_t{0.49175f, 2.32625f}.reflectance(1)), 0.01);
}

TEST(Ior, ReadsOneTableInEveryUnitAndDirection) {
    // n is linear in the wavelength. The middle sample is at 600 nm in equal steps of it, else at 533.3 nm.
    for (const char* text :
         {"4 400 800 2  1 0  1.5 1  2 2", "4 800 400 2  2 2  1.5 1  1 0", "2,0.4,0.8,2\r\n1,0\r\n1.5,1\r\n2,2",
          "1 1.549801 3.099602 2  2 2  1.333333 0.666667  1 0", "3 12500 25000 2  2 2  1.333333 0.666667  1 0",
          "3 25000 12500 2  1 0  1.333333 0.666667  2 2"}) {
        ior_t ior;
        ASSERT_TRUE(load(ior, text)) << text;
        for (const float wavelength : {300.0f, 400.0f, 500.0f, 700.0f, 800.0f, 900.0f}) {
            const float n = std::clamp(wavelength / 400, 1.0f, 2.0f);
            EXPECT_NEAR(ior.index_at(wavelength).n, n, 1e-5) << text;
            EXPECT_NEAR(ior.index_at(wavelength).k, 2 * n - 2, 1e-5) << text;
        }
    }
}

TEST(Ior, RefusesDamagedFiles) {
    for (const char* text : {"", "5 400 800 2 1 0 1 0 1 0", "4 400 800 1 1 0 1 0", "4 400 800 2 1 0 1 0 1 \r\n",
                             "4 400 800 2147483647 1 0", "1 0 3 2 1 0 1 0 1 0", "3 -1 1 2 1 0 1 0 1 0",
                             "1 1 inf 2 1 0 1 0 1 0", "4 400 800 2 1 0 nan 0 1 0", "2 1 3e38 2 1 0 1 0 1 0"}) {
        ior_t ior;
        ior.load_preset(ior_preset::gold);
        EXPECT_FALSE(load(ior, text)) << text;
        EXPECT_TRUE(ior.empty());
    }
}

TEST_F(FresnelMap, ShowsItsDataAsABallAndAsAnImage) {
    const node_ref_c node = make(cid::map_fresnel);
    map_c& fresnel = *node.as<map_c>();
    node.set_text(attr::fresnel_path, folder.write(L"ramp.ior", "4 380 780 2  0 -1  2 1  4 3"));
    ASSERT_EQ(fresnel.pixel_format(), sys::pixel_format::rgb32f);
    EXPECT_THAT(fresnel.source_image()->row<vec3_t>(3).front(), is_near({2 / 256.0f, 0, 0}));
    EXPECT_THAT(fresnel.source_image()->row<vec3_t>(0).back(), is_near({4 - 2 / 256.0f, 3 - 2 / 256.0f, 0}));

    // Glass reflects 4% at the centre and everything at the rim.
    node.set_text(attr::fresnel_path, folder.write(L"glass.ior", "4 380 780 2  1.5 0  1.5 0  1.5 0"));
    EXPECT_THAT(at(node, 0.5f, 0.5f) / at(node, 1, 0.5f), is_grey(std::pow(0.04f, 1 / 2.2f)));
    EXPECT_EQ(at(node, 0.9f, 0.9f), vec3_t{});

    node.set_text(attr::fresnel_path, folder.write(L"short.ior", "4 380 780 2"));
    EXPECT_EQ(at(node, 0.5f, 0.5f), vec3_t{});
    EXPECT_EQ(fresnel.pixel_format(), sys::pixel_format::rgb8);

    node.set_int(attr::fresnel_preset, static_cast<int>(ior_preset::gold));
    const vec3_t gold = at(node, 0.5f, 0.5f);
    EXPECT_GT(gold.x, gold.y);
    EXPECT_GT(gold.y, gold.z + 0.1f);
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
