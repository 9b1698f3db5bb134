#include "sys/ids.h"
#include "tests/plugins/tonemap/fixture.h"

namespace quillmark::Vph {
namespace {

using host::picture_c;
using ps::result_t;

constexpr ps::rect32_t selected = {5, 9, 30, 41};

/// Feathered, and with holes.
picture_c selection_mask(i32 width, i32 height) {
    picture_c mask(width, height, 1, 8);
    for (i32 y = selected.top; y < selected.bottom; ++y)
        for (i32 x = selected.left; x < selected.right; ++x)
            mask.set_sample(x, y, 0, static_cast<float>((x + y) % 3) / 2);
    return mask;
}

enum class selection_t { none, box, mask };

class FilterPixels : public testing::TestWithParam<std::tuple<i32, i32, selection_t, bool>> {};

TEST_P(FilterPixels, EqualThoseOfThePipeline) {
    const auto [depth, planes, selection, big_document] = GetParam();
    const picture_c input = test_picture(47, 35, planes, depth), mask = selection_mask(47, 35);
    host::descriptor_t settings = lively_settings();
    settings[attr::mask_use] = selection != selection_t::box;

    action_t action(input, settings);
    action->record.out_tile_width = 13;
    action->record.out_tile_height = 8;
    if (!big_document) action->record.big_document = nullptr;
    if (selection != selection_t::none) action->select(mask);

    ASSERT_EQ(action->run(), result_t::ok);
    const picture_c expected =
        processed_directly(input, settings, selection == selection_t::none ? input.bounds() : selected,
                           selection == selection_t::mask ? &mask : nullptr);
    EXPECT_TRUE(action->output() == expected);
    EXPECT_FALSE(action->output() == input);
}

INSTANTIATE_TEST_SUITE_P(, FilterPixels,
                         testing::Combine(testing::Values(8, 16, 32), testing::Values(3, 4),
                                          testing::Values(selection_t::none, selection_t::box, selection_t::mask),
                                          testing::Bool()));

TEST(Filter, WithEveryStageOffReturnsEachSampleAsItCame) {
    for (const i32 depth : {8, 16, 32}) {
        const picture_c input = test_picture(97, 5, 3, depth);
        action_t action(input, {{attr::tmap_use, false}});
        ASSERT_EQ(action->run(), result_t::ok);
        EXPECT_TRUE(action->output() == input) << depth;
    }
}

TEST(Filter, ReachesColumnsBeyondSixteenBits) {
    const picture_c input = test_picture(40000, 2, 3, 8);
    action_t action(input);
    ASSERT_EQ(action->run(), result_t::ok);
    EXPECT_TRUE(action->output() == processed_directly(input, {}, input.bounds()));
}

TEST(Filter, ClaimsTwoTilesOfMemoryAndReportsEveryTile) {
    action_t action(picture_c(1000, 700, 3, 8), {{attr::tmap_use, false}});
    std::vector<i32> reported;
    action->on_progress = [&](i32 done, i32 total) {
        EXPECT_EQ(total, 12);
        reported.push_back(done);
    };
    ASSERT_EQ(action->run(), result_t::ok);
    EXPECT_THAT(reported, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_EQ(i32{action->record.max_space}, 393216);
    EXPECT_EQ(i32{action->record.buffer_space}, 0);
}

}  // namespace
}  // namespace quillmark::Vph
