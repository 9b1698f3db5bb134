#include "qsc/nodes/map/ies.h"

#include "sys/numeric.h"
#include "tests/qsc/map/map_fixture.h"

namespace quillmark::qmkit::qsc {
namespace {

using PhotometricMap = map_fixture_c;
using map::ies_t;
using sys::pi, sys::radians;

/// The three factors multiply to 10.
std::string ies_file(const std::string& counts, const std::string& angles_and_values) {
    return "IESNA:LM-63-2002\r\n[MANUFAC] Nobody\r\nTILT=NONE\r\n1 -1 40 " + counts + " 1 2 0 0 0\r\n0.5 0.5 60\r\n" +
           angles_and_values;
}

bool load(ies_t& ies, const std::string& text) {
    sys::vfile_c file(L"test.ies", sys::bytes_of(text));
    return ies.load(file);
}

float candela(const ies_t& ies, float horizontal, float vertical) {
    return ies.lookup(radians(horizontal), radians(vertical), false);
}

TEST(Ies, AnIsotropicSourceHasItsFluxInEverySymmetry) {
    for (const std::string& text :
         {ies_file("2 1", "0 180  0  10 10"), ies_file("2 2", "0 180  0 90  10 10 10 10"),
          ies_file("2 2", "-90 90  0 180  10 10 10 10"), ies_file("2 2", "0,180,0,360,10,10,10,10")}) {
        ies_t ies;
        ASSERT_TRUE(load(ies, text)) << text;
        double lumens = 0;
        for (float theta = 0.5f; theta < 180; ++theta) {
            for (float phi = 5; phi < 360; phi += 10) lumens += candela(ies, phi, theta) * std::sin(radians(theta));
        }
        EXPECT_NEAR(lumens * radians(1.0) * radians(10.0), 1256.6, 0.1) << text;
    }
}

TEST(Ies, MirrorsAQuadrantAndIsDarkBeyondItsAngles) {
    ies_t ies;
    ASSERT_TRUE(load(ies, ies_file("2 3", "10 90  0 30 90  1 3  2 4  8 10")));
    EXPECT_EQ(ies.horizontal.size(), 9u);
    EXPECT_EQ(ies.max, 100);
    for (const float phi : {60.0f, 120.0f, 240.0f, 300.0f, -60.0f}) EXPECT_NEAR(candela(ies, phi, 30), 55, 1e-3) << phi;
    EXPECT_NEAR(ies.lookup(pi, radians(50.0f), true), 0.2, 1e-5);
    EXPECT_EQ(candela(ies, 60, 9.9f), 0);
    EXPECT_EQ(candela(ies, 60, 90.1f), 0);

    ASSERT_TRUE(load(ies, ies_file("1 1", "0  0  0")));
    EXPECT_EQ(ies.lookup(1, 1, true), 0);
}

TEST(Ies, RefusesDamagedFiles) {
    const std::string body = "\n1 1 1 2 1 1 2 0 0 0 1 1 0  0 180  0  1 1";
    for (const std::string& text :
         {body, "tilt=none" + body, "TILT=INCLUDE\nTILT=NONE" + body, ies_file("0 1", "0"),
          ies_file("2 1", "0 180  0  10 \r\n"), ies_file("2147483647 2147483647", "0"), ies_file("1 1", "nan  0  1"),
          ies_file("2 1", "0 180  0  inf 1"), ies_file("2 1", "0 180  0  3e38 1"), ies_file("2 1", "180 0  0  1 1"),
          ies_file("1 3", "0  0 200 90  1 1 1"), ies_file("1 2", "0  90 270  1 1"), ies_file("1 2", "0  0 270  1 1")}) {
        ies_t ies;
        ASSERT_TRUE(load(ies, "TILT=NONE" + body));
        EXPECT_FALSE(load(ies, text)) << text;
        EXPECT_EQ(ies.lookup(1, 1, false), 0);
    }
}

TEST_F(PhotometricMap, WashesAWallAndBakesTheLowerHemisphere) {
    const node_ref_c node = make(cid::map_photometric);
    map_c& photometric = *node.as<map_c>();
    node.set_text(attr::photometric_path, folder.write(L"down.ies", ies_file("2 1", "0 90  0  1000 0")));
    EXPECT_THAT(at(node, 0.5f, 0.85f), is_grey(0.5f));
    EXPECT_THAT(at(node, 0.5f, 0.95f), is_grey(0));
    ASSERT_EQ(photometric.pixel_format(), sys::pixel_format::r32f);
    EXPECT_NEAR(photometric.source_image()->row<float>(0)[511], 0.5 / 128, 1e-5);
    EXPECT_NEAR(photometric.source_image()->row<float>(127)[0], 127.5 / 128, 1e-5);

    node.set_text(attr::photometric_path, folder / L"missing.ies");
    EXPECT_EQ(at(node, 0.5f, 0.85f), vec3_t{});
    EXPECT_EQ(photometric.pixel_format(), sys::pixel_format::rgb8);
}

}  // namespace
}  // namespace quillmark::qmkit::qsc
