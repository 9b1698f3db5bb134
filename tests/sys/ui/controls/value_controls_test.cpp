#include "sys/ui/controls/progress.h"
#include "sys/ui/controls/slider.h"
#include "sys/ui/controls/spinner.h"
#include "sys/ui/os.h"
#include "tests/sys/ui/controls/control_bench.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

using Progress = control_bench_c;
using Slider = control_bench_c;
using Spinner = control_bench_c;

TEST_F(Progress, FillsItsShareAndWritesThePercentageWhereItFits) {
    auto& bar = add<progress_c>({10, 10, 110, 34}, {}, {.maximum = 3});
    const auto filled = [&](const rect_t& area) {
        return area.width() * area.height() - count_pixels(driver.capture(bar), area, color(theme_color::background));
    };
    EXPECT_EQ(filled({0, 0, 100, 24}), 0);
    for (const auto& [value, width] : {std::pair{2u, 67}, {7u, 100}, {1u, 33}}) {
        bar.set_value(value);
        EXPECT_EQ(filled({0, 0, 100, 1}), width);
    }
    EXPECT_GT(filled({33, 0, 100, 24}), 0);
    driver.place(bar, {10, 10, 19, 34});
    EXPECT_EQ(filled({3, 0, 9, 24}), 0);
    EXPECT_EQ(add<progress_c>({10, 50, 110, 70}).maximum(), 1u);
}

TEST_F(Slider, PlacesItsKnob) {
    const struct {
        u32 style;
        slider_c::range_t range;
        double value;
        i32 pos;
    } cases[] = {
        {0, {}, 50, 49},
        {0, {.curved = true}, 50, 80},
        {0, {.min = -1, .max = 1, .resolution = 10}, 0, 50},
        {0, {.min = 2, .max = 2, .resolution = 10}, 2, 0},
        {0, {}, 500, 99},
        {slider_c::style_fader, {}, 100, 115 - 2 * 13 - 6},
    };
    for (const auto& [style, range, value, pos] : cases) {
        slider_c slider;
        slider.set_style(style);
        slider.set_range(range);
        slider.set_value(value);
        EXPECT_EQ(slider.value_to_pos({115, 15}), pos);
    }
}

TEST_F(Slider, StepsAndDragsStayInTheRange) {
    auto& slider = add<slider_c>({50, 10, 165, 25});
    driver.click({slider, {51, 7}});
    driver.click({slider, {61, 7}});
    driver.wheel(slider, 1);
    EXPECT_THAT(take(event::slider_moved), ElementsAre(49, 50, 51));

    driver.press({slider, {53, 7}});
    EXPECT_EQ(driver.pixel(slider, {58, 7}), color(theme_color::accent));
    driver.move({slider, {73, 40}});
    driver.move({slider, {200, 7}});
    driver.move({slider, {-30, 7}});
    driver.release();
    EXPECT_THAT(take(event::slider_moved), ElementsAre(71, 100, 0));

    driver.click({slider, {1, 7}});
    driver.wheel(slider, -1);
    EXPECT_THAT(take(event::slider_moved), IsEmpty());
}

TEST_F(Slider, AVerticalOneGrowsUpwardsInRealSteps) {
    auto& slider = add<slider_c>({10, 50, 25, 166}, L"Vertical");  // a track of 100
    slider.set_range({.min = -2, .max = 2, .step = 0.5, .resolution = 10});
    slider.set_value(0);
    driver.click({slider, {7, 10}});
    EXPECT_EQ(slider.value(), 0.5);

    slider.set_value(0);
    driver.press(slider);
    driver.move({slider, {7, 58 + 33}});
    EXPECT_DOUBLE_EQ(slider.value(), -1.3);
    EXPECT_THAT(take(event::slider_moved), ElementsAre(0, -1));

    os_release_capture();
    driver.move(slider);
    driver.release();
    EXPECT_DOUBLE_EQ(slider.value(), -1.3) << "a lost capture ends the drag";

    slider.set_range({.curved = true});
    driver.drag({slider, {7, 108}}, {slider, {7, 58}});
    EXPECT_EQ(slider.value(), 10);
}

TEST_F(Spinner, StepsByClickWheelAndDrag) {
    auto& spinner = add<spinner_c>({50, 100, 62, 116});
    const auto lit = [&](const rect_t& area) {
        return count_pixels(driver.capture(spinner), area, color(theme_color::tag_yellow)) > 0;
    };
    driver.press({spinner, {6, 8}});
    EXPECT_TRUE(lit({0, 8, 12, 16}) && !lit({0, 0, 12, 8}));
    driver.release();
    EXPECT_FALSE(lit({0, 0, 12, 16}));
    driver.wheel(spinner, 1);
    driver.wheel(spinner, -1);
    driver.drag(spinner, {spinner, {6, -40}}, mouse_button::right);
    EXPECT_THAT(take(event::spinner_stepped), ElementsAre(-1, 1, -1));

    driver.press({spinner, {6, 7}});
    for (const i32 rise : {5, 13, 17, -6}) driver.move({spinner, {6, 7 - rise}});
    driver.release();
    EXPECT_THAT(take(event::spinner_stepped), ElementsAre(1, 2, -3));
}

TEST_F(Spinner, ADragWrapsAroundTheWindowWithoutAJump) {
    auto& spinner = add<spinner_c>({50, 100, 62, 116});
    const rect_t frame = window.get_rect_in_top();
    const point_t start = spinner.client_to_top({6, 2});
    driver.press(spot_t(start));
    driver.move(spot_t({start.x, frame.y0 + 3}));
    EXPECT_EQ(os_get_cursor_pos(), (point_t{start.x, frame.y1 - 5}));
    driver.move(spot_t({start.x, frame.y1 - 5 - 12}));
    driver.move(spot_t({start.x, frame.y1 - 4}));
    EXPECT_EQ(os_get_cursor_pos(), (point_t{start.x, frame.y0 + 4}));
    driver.release();
    EXPECT_THAT(take(event::spinner_stepped), ElementsAre(1, (start.y - frame.y0 - 3) / 6, 2, -2));
}

TEST_F(Spinner, AStepMayDestroyIt) {
    window.fatal_event = event::spinner_stepped;
    driver.click(add<spinner_c>({50, 100, 62, 116}));
    EXPECT_EQ(window.child_count(), 0u);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
