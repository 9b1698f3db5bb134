#include "sys/ui/controls/thumblist.h"

#include "tests/sys/ui/controls/control_bench.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

/// Draws the items that have no image in blue.
class blue_list_c : public thumblist_c {
    void paint_thumbnail(img_c& canvas, const rect_t& area, u64) override { canvas.fill_rect(area, rgb8_c::blue); }
};

class ThumbList : public control_bench_c {
protected:
    /// Ten items in three columns of 64, whose data count from 100. Item 4 is disabled, and 5 has the data of 0.
    ThumbList() {
        list.set_thumb_size(96, 96, 0.6f);
        for (u64 i = 0; i < 10; ++i) list.add_item(L"item", nullptr, 100 + (i == 5 ? 0 : i), 0, i != 4);
    }

    spot_t item(size_t index) const {
        return {list, list.item_rect(index).origin() + point_t{20, 20} - list.client_to_content({})};
    }

    thumblist_c& list = add<blue_list_c>({10, 10, 275, 210}, L"zoomable lock_scroll_v");
};

TEST_F(ThumbList, LaysOutACentredGridOrRows) {
    EXPECT_EQ(list.item_rect(4), (rect_t{29 + 64, 16 + 64, 29 + 128, 16 + 128}));
    EXPECT_EQ(list.get_content_size(), (point_t{0, 272}));
    list.set_thumb_size(96, 96, 0.59f);
    EXPECT_EQ(list.item_rect(1), (rect_t{0, 16 + 63, 250, 16 + 126}));
    list.set_thumb_size(96, 120, -1);
    EXPECT_EQ(list.get_scroll_step(), (point_t{16, 40}));
    list.set_thumb_size(0, 5, 1);
    EXPECT_EQ(list.get_scroll_step(), (point_t{192, 16}));

    list.set_thumb_size(96, 96, 1);
    list.fit_zoom(24, true);
    EXPECT_FLOAT_EQ(list.zoom(), 0.1f);
    list.fit_zoom(52, false);
    EXPECT_FLOAT_EQ(list.zoom(), 0.6f);
    list.set_style(0);
    list.fit_zoom(24, true);
    EXPECT_FLOAT_EQ(list.zoom(), 0.5f);
}

TEST_F(ThumbList, ScrollsToTheLastRowWhenItsScrollbarTakesAColumn) {
    list.destroy_self();
    auto& grid = add<thumblist_c>({10, 10, 266, 210}, L"auto_scroll_v");
    grid.set_thumb_size(64, 64, 1);
    for (u64 i = 0; i < 13; ++i) grid.add_item(L"item", nullptr, i);

    driver.click(grid);
    driver.wheel(grid, -3);
    EXPECT_EQ(grid.client_to_content({0, 200}).y, 5 * 64);
}

TEST_F(ThumbList, PressesSelectEnabledItemsByTheirData) {
    driver.click(item(1));
    driver.double_click(item(1));
    driver.click(item(4));
    driver.double_click(item(4));
    driver.click(item(5));
    EXPECT_EQ(list.selected(), 0u);
    driver.wheel(list, -1);
    driver.click(item(9));
    list.clear();
    driver.click(list);
    using enum event;
    EXPECT_EQ(take_events(), (event_list_t{{thumb_selected, 101},
                                           {thumb_activated, 101},
                                           {thumb_deselected, 0},
                                           {thumb_selected, 100},
                                           {thumb_selected, 109}}));
}

TEST_F(ThumbList, TheZoomBarZoomsAndActivatesNothing) {
    driver.click(item(1));
    take_events();
    driver.double_click({list, {10, 8}});
    EXPECT_EQ(list.zoom(), 0);
    driver.press({list, {160, 8}});
    EXPECT_FLOAT_EQ(list.zoom(), 0.5f);
    driver.glide({list, {400, 100}});
    driver.release();
    EXPECT_EQ(list.zoom(), 1);
    EXPECT_THAT(take_events(), IsEmpty());
}

TEST_F(ThumbList, OnlyAPressOnAnItemDragsIt) {
    list.clear();
    list.add_item(L"draggable", nullptr, 0x0201, 77);
    window.enable_drop_target(true);
    driver.drag(item(0), {window, {290, 230}});
    ASSERT_TRUE(driver.wait_for([&] { return !window.drops.empty(); }))
        << "waited for the dragged thumbnail to be dropped";
    driver.drag({list, {160, 8}}, {window, {290, 230}});
    EXPECT_THAT(window.drops, ElementsAre(testing::Pair(77, ElementsAre(1, 2, 0, 0, 0, 0, 0, 0))));
}

TEST_F(ThumbList, ShowsPicturesSelectionAndTheHotItem) {
    img_c grey(8, 8, pixel_format::r8);
    std::ranges::fill(grey.bytes(), u8{200});
    list.clear();
    list.add_item(L"drawn", nullptr, 1);
    list.add_item(L"given", &grey, 2);
    const auto frame_of = [&](size_t index) { return driver.pixel(list, list.item_rect(index).origin()); };
    const img_c shown = driver.capture(list);
    EXPECT_EQ(count_pixels(shown, list.item_rect(0), rgb8_c::blue), 56 * 44);
    EXPECT_GE(count_pixels(shown, list.item_rect(1), {200, 200, 200}), 64);
    EXPECT_EQ(count_pixels(shown, list.item_rect(1), rgb8_c::blue), 0);

    driver.click(item(0));
    driver.move(item(1));
    EXPECT_EQ(frame_of(0), color(theme_color::accent));
    EXPECT_EQ(frame_of(1), theme_highlight());
    driver.move({window, {290, 230}});
    EXPECT_TRUE(driver.wait_for([&] { return frame_of(1) == color(theme_color::thumb); }))
        << "waited for the frame of the chosen thumbnail";
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
