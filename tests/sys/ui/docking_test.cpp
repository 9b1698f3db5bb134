#include <windows.h>

#include "sys/ui/os.h"
#include "tests/sys/ui/probe.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;

constexpr rect_t berth{100, 50, 300, 250}, drop_zone{20, 40, 70, 90};

/// Has room for one panel, at `berth`, and takes it back when it is dropped on `drop_zone`.
class berth_layout_c : public layout_c {
public:
    void arrange(const rect_t&, bool) override {
        if (docked_) docked_->set_rect(berth, false);
    }
    void paint(img_c&, const rect_t&) override {}
    void remove_window(wnd_c&, const rect_t&) override { docked_ = nullptr; }
    bool dock_window(wnd_c& panel, const rect_t&, point_t point) override {
        if (drop_zone.contains(point)) docked_ = &panel;
        return docked_ != nullptr;
    }
    bool apply_dock_preview(point_t origin, const rect_t&, point_t point) override {
        layout::dock_compass.top = drop_zone.moved(origin);
        previewed = point;
        return true;
    }
    void hide_dock_preview() override { layout::dock_compass = {}; }

    point_t previewed;

private:
    void on_entry_added(const entry_t& entry) override {
        docked_ = entry.window.get();
        docked_->set_docked(true);
    }

    wnd_c* docked_ = nullptr;
};

class Docking : public testing::Test {
protected:
    Docking() {
        driver.open(site, {400, 300});
        auto layout = make_owned<berth_layout_c>();
        EXPECT_TRUE(panel.create(site, L"Panel", 0, frame::child, {}));
        layout->add_window(panel, {});
        site.set_layout(std::move(layout));
        panel.show();
        driver.settle();
    }

    spot_t at(point_t point) const { return spot_t::local(site, point); }
    rect_t panel_in_site() const { return panel.get_rect_in_top().moved(-site.get_rect().origin()); }
    bool translucent() const { return GetWindowLongPtrW(panel.hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED; }

    ui_driver_c driver;
    wnd_c site;
    probe_c panel{rgb8_c::blue, {160, 105}};
};

TEST_F(Docking, APanelFloatsOffUnderThePointer) {
    for (const auto& [grabbed, left] : {std::pair{290, 140}, {120, 100}, {200, 120}}) {
        const point_t pointer = at({grabbed, 55}).point;
        panel.undock(false, &pointer);
        EXPECT_EQ(panel_in_site().origin(), (point_t{left, 50}));
        EXPECT_EQ(panel.get_client_rect().size(), (point_t{160, 105}));
        EXPECT_EQ(panel.get_ancestor(ancestor::outermost), &panel);
        panel.dock(drop_zone.origin());
        ASSERT_EQ(panel_in_site(), berth);
    }
}

TEST_F(Docking, DraggedByItsCaptionItFloatsPreviewsAndDocksAgain) {
    save_screenshot(driver.capture(site), "panel-docked");
    driver.press(at({120, 56}));
    driver.glide(at({220, 156}));
    EXPECT_EQ(panel.float_word(), dock_state::floating | dock_state::dragged);
    EXPECT_EQ(os_active_window(), site.hwnd());
    EXPECT_TRUE(translucent());
    EXPECT_EQ(static_cast<berth_layout_c*>(site.get_layout())->previewed, (point_t{220, 156}));

    const rgb8_c background = theme.colors[theme_color::background];
    const img_c preview = driver.capture(site);
    save_screenshot(driver.capture_screen(site.get_rect()), "panel-dragged");
    EXPECT_EQ(pixel_at(preview, {45, 65}), average(background, theme.colors[theme_color::accent]));
    EXPECT_EQ(pixel_at(preview, {110, 100}), background) << "the berth is repainted";

    driver.release();
    EXPECT_EQ(panel.float_word(), dock_state::floating);
    EXPECT_FALSE(translucent());
    EXPECT_TRUE(driver.wait_for([&] {
        return panel_in_site().origin() == point_t{200, 150};
    })) << "waited for the dropped panel staying where it was let go";
    EXPECT_EQ(pixel_at(driver.capture(site), {45, 65}), background);

    driver.drag(spot_t::local(panel, {20, 6}), at({45, 65}));
    EXPECT_EQ(panel.float_word(), dock_state::docked);
    EXPECT_EQ(GetParent(panel.hwnd()), site.hwnd());
    EXPECT_EQ(panel_in_site(), berth);
    EXPECT_EQ(driver.pixel(panel, {190, 180}), rgb8_c::blue);
}

TEST_F(Docking, AStolenCaptureLeavesThePanelFloating) {
    driver.press(at({120, 56}));
    driver.glide(at({45, 65}));
    os_set_capture(site.hwnd());
    os_release_capture();
    const rect_t left_at = panel.get_rect();

    driver.glide(at({60, 70}));
    driver.release();
    EXPECT_EQ(panel.float_word(), dock_state::floating);
    EXPECT_EQ(panel.get_rect(), left_at);
    EXPECT_FALSE(translucent());
    EXPECT_TRUE(layout::dock_compass.top.empty());
}

TEST_F(Docking, BoxesFloatAndHideAndAPlainClickDoesNeither) {
    driver.click(at({120, 56}));
    EXPECT_TRUE(panel.is_docked());

    driver.click(at({278, 56}));
    EXPECT_EQ(panel.float_word(), dock_state::floating);
    EXPECT_EQ(os_active_window(), site.hwnd()) << "the panel took the focus with the press, yet floats inactive";
    ASSERT_TRUE(driver.wait_for([&] { return panel_in_site().origin() == berth.origin(); }))
        << "waited for the floating panel at its berth";
    save_screenshot(driver.capture(panel), "panel-floating");

    driver.click(spot_t::local(panel, {152, 9}));
    EXPECT_TRUE(panel.is_hidden_by_dock());
    EXPECT_FALSE(IsWindowVisible(panel.hwnd()));
    panel.show_docked();
    EXPECT_EQ(panel.float_word(), dock_state::floating);
    EXPECT_TRUE(IsWindowVisible(panel.hwnd()));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
