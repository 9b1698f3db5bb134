#include "vel/despeckle.h"

#include "tests/support/planes.h"

namespace quillmark::qmkit::vel {
namespace {

using namespace test;

picture_t despeckled(picture_t yxy, int cluster_count, float chromatic_distance = 0.5f) {
    despeckle(pool(), yxy.planes(), {cluster_count, 1.5f, chromatic_distance});
    return yxy;
}

TEST(Despeckle, RemovesClustersBelowTheCount) {
    const picture_t plain = picture_t::filled(40, 9, 1, 0.3f, 0.3f);
    for (const int length : {1, 3, 31}) {
        picture_t streak = plain;
        for (int x = 0; x < length; ++x) streak[0].at(x, 0) = 1.6f;
        EXPECT_EQ(despeckled(streak, length), streak) << length;

        streak[0].at(length, 1) = 1.6f;  // touching by a corner does not count
        EXPECT_TRUE(agrees(despeckled(streak, length + 1), plain)) << length;
    }
}

TEST(Despeckle, ComparesWithTheSeedNotWithTheNeighbour) {
    // Each step down is within the ratio, but two steps are not.
    picture_t slope = picture_t::filled(6, 1, 1, 0.3f, 0.3f);
    slope[0] = grid_t::row({1.96f, 1.4f, 1, 1, 1, 1});
    const double near = std::exp(-0.5), middle = std::exp(-2), far = std::exp(-4.5);
    const auto filled = static_cast<float>((1.4 * near + middle + far) / (near + middle + far));
    EXPECT_TRUE(agrees(despeckled(slope, 3)[0], grid_t::row({filled, 1.4f, 1, 1, 1, 1})));
}

TEST(Despeckle, FindsSpecksOfColourAndLeavesBlackAlone) {
    const picture_t plain = picture_t::filled(7, 7, 1, 0.3f, 0.3f), black = picture_t::filled(9, 9, 0, 0, 0);
    picture_t red_dot = plain;
    red_dot[1].at(3, 3) = 0.6f;
    EXPECT_EQ(despeckled(red_dot, 4, 0.4f), red_dot);
    EXPECT_TRUE(agrees(despeckled(red_dot, 4, 0.2f), plain));
    EXPECT_EQ(despeckled(black, 4), black);
}

}  // namespace
}  // namespace quillmark::qmkit::vel
