#include "tests/sys/ui/probe.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;

class Layout : public testing::Test {
protected:
    ui_driver_c driver;
    wnd_c window;
};

TEST_F(Layout, ListsShareTheirAxisBySizingMode) {
    driver.open(window, {234, 110}, frame::borderless);
    auto row = make_owned<layout::hlist_c>();
    EXPECT_EQ((row->set_margins({3, 5}), row->measure()), (point_t{6, 10}));

    const wnd_c& fixed = add_probe(window, *row, {.mode = sizing_mode::fixed, .fixed = {50, 0}, .margin = {4, 0}});
    const wnd_c& natural = add_probe(window, *row, {.margin = {4, 2}}, rgb8_c::red, {50, 30});
    row->add_space({.min = {80, 0}, .max = {60, 0}});
    auto column = make_owned<layout::vlist_c>();
    const wnd_c* shares[3];
    for (const wnd_c*& share : shares) share = &add_probe(window, *column, stretched);
    row->add_layout(std::move(column), stretched);
    window.set_layout(std::move(row));

    EXPECT_EQ(window.get_content_size(), (point_t{6 + 50 + 58 + 60, 10 + 34}));
    EXPECT_EQ(fixed.get_rect(), (rect_t{7, 5, 49, 105}));
    EXPECT_EQ(natural.get_rect(), (rect_t{57, 7, 107, 103}));
    EXPECT_EQ(shares[0]->get_rect(), (rect_t{171, 5, 231, 39}));
    EXPECT_EQ(shares[1]->get_rect(), (rect_t{171, 39, 231, 72}));
    EXPECT_EQ(shares[2]->get_rect(), (rect_t{171, 72, 231, 105}));
}

TEST_F(Layout, AListOf512EntriesPlacesNothing) {
    driver.open(window, {100, 100}, frame::borderless);
    for (const int spaces : {510, 511}) {
        auto row = make_owned<layout::hlist_c>();
        const wnd_c& probe = add_probe(window, *row, stretched);
        for (int i = 0; i < spaces; ++i) row->add_space({});
        window.set_layout(std::move(row));
        EXPECT_EQ(probe.get_rect().width(), spaces == 510 ? 100 : 0);
    }
}

TEST_F(Layout, OneScrollbarCanBringTheOtherOn) {
    driver.open(window, {200, 200});
    probe_c& view = add_probe(driver, window, {0, 0, 100, 100}, frame::child | frame::auto_scrolls);
    const struct {
        point_t content;
        u32 bars;
    } cases[] = {
        {{100, 100}, 0}, {{85, 101}, bar::vertical}, {{95, 101}, 3}, {{101, 85}, bar::horizontal}, {{101, 95}, 3}};
    for (const auto& [content, bars] : cases) {
        view.content = content;
        view.relayout(false);
        EXPECT_EQ(view.bar_word(), bars) << testing::PrintToString(content);
    }
    EXPECT_EQ(view.get_client_rect(), (rect_t{0, 0, 85, 85}));
}

TEST_F(Layout, WheelArrowsAndThumbReachBothEnds) {
    driver.open(window, {200, 150}, frame::appframe_ex | frame::lock_scrolls, L"Scrolling");
    auto column = make_owned<layout::vlist_c>();
    const wnd_c& first = add_probe(window, *column, {}, rgb8_c::red, {150, 130});
    const wnd_c& last = add_probe(window, *column, {}, rgb8_c::blue, {300, 100});
    window.set_layout(std::move(column));
    window.relayout(true);

    const rect_t client = window.get_client_rect();
    const auto at_top = [&] { return first.get_rect().y0 == client.y0; };
    const auto at_bottom = [&] { return last.get_rect().y1 == client.y1; };
    const auto on_bar = [&](i32 y) { return spot_t::local(window, {client.x1 + 9, y}); };

    driver.click(first);  // The wheel climbs from the focus to the window that scrolls.
    driver.wheel(window, -1);
    EXPECT_EQ(window.client_to_content({}), (point_t{0, 48}));
    const img_c picture = driver.capture(window);
    save_screenshot(picture, "scrollbars");
    for (const rgb8_c color : {rgb8_c::red, rgb8_c::blue}) {
        EXPECT_EQ(count_pixels(picture, picture.bounds(), color), count_pixels(picture, client, color))
            << "scrolled children keep off the chrome";
    }
    EXPECT_EQ(count_pixels(picture, client, rgb8_c::red), client.width() * (130 - 48));

    driver.wheel(window, -2);
    EXPECT_TRUE(at_bottom());
    driver.wheel(window, 3);
    EXPECT_TRUE(at_top());

    for (int i = 0; i < 7; ++i) driver.click(on_bar(client.y1 - 5));
    EXPECT_TRUE(at_bottom());
    for (int i = 0; i < 7; ++i) driver.click(on_bar(client.y1 - 21));
    EXPECT_TRUE(at_top());

    driver.drag(on_bar(client.y0 + 10), on_bar(client.y1 + 100));
    EXPECT_TRUE(at_bottom());
    driver.drag(on_bar(client.y1 - 40), on_bar(-100));
    EXPECT_TRUE(at_top());

    driver.drag(spot_t::local(window, {10, client.y1 + 9}), spot_t::local(window, {400, 0}));
    EXPECT_EQ(last.get_rect().x0, client.x1 - 300);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
