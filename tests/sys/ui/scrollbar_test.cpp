#include "sys/ui/scrollbar.h"

#include <gmock/gmock.h>

#include "tests/support/sketch.h"
#include "tests/support/themed_test.h"

namespace quillmark::qmkit::sys::ui::control::scrollbar {
namespace {

using testing::ElementsAre;

/// A vertical bar at the origin whose track covers y = 1 to 101; the arrows start at 102 and 118.
class Scrollbar : public test::themed_test_c, listener_c {
protected:
    Scrollbar() { bar.bind(this, true); }
    void configure(i32 content, i32 view) { bar.configure(content, view, 134, 16, 48); }
    void on_scroll(state_t&, reason, i32 offset) override { told.push_back(offset); }

    state_t bar;
    std::vector<i32> told;
};

TEST_F(Scrollbar, ThumbAndOffsetFollowEachOther) {
    configure(1000, 100);
    bar.set_offset(450, reason::user);
    EXPECT_EQ(bar.get_thumb_rect(), (rect_t{0, 45, 13, 57}));

    ASSERT_TRUE(bar.on_button_down({6, 50}));
    bar.on_track({6, 28});
    bar.on_wheel(-120);
    bar.on_button_up({500, 5000});
    bar.on_track({6, 0});
    EXPECT_THAT(told, ElementsAre(450, 225, 900));
}

TEST_F(Scrollbar, ArrowsPagesAndWheelStepAndStopAtTheEnds) {
    configure(1000, 100);
    for (const i32 y : {110, 60, 125, 110, 5}) bar.on_button_down({6, y});
    bar.on_button_down({13, 60});
    for (const i32 delta : {-120, -1, 240, 120, 120}) bar.on_wheel(delta);
    EXPECT_THAT(told, ElementsAre(123, 139, 123, 0, 48, 96, 48, 0));
}

TEST_F(Scrollbar, ContentThatFitsDoesNotScroll) {
    configure(100, 150);
    EXPECT_FALSE(bar.on_button_down({6, 50}));
    bar.on_button_down({6, 125});
    bar.on_wheel(-120);
    EXPECT_EQ(bar.get_offset(), 0);
    EXPECT_THAT(told, ElementsAre());
}

TEST_F(Scrollbar, ReconfiguringKeepsTheOffsetEvenInADrag) {
    configure(1000, 100);
    ASSERT_TRUE(bar.on_button_down({6, 5}));
    bar.on_track({6, 27});
    configure(1000, 100);
    bar.on_button_up({6, 49});
    EXPECT_THAT(told, ElementsAre(225, 450));

    configure(2000, 100);
    EXPECT_EQ(bar.get_offset(), 450);
    configure(150, 100);
    EXPECT_EQ(bar.get_offset(), 50);
}

TEST_F(Scrollbar, VeryLongContentScrollsToThePixel) {
    configure(2'000'000'000, 100);
    for (const i32 offset : {1, 123'456'789, 1'999'999'899, 1'999'999'900}) {
        bar.set_offset(offset, reason::user);
        EXPECT_EQ(bar.get_offset(), offset);
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control::scrollbar
