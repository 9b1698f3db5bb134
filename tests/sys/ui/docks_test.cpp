#include "sys/ui/docks.h"

#include <windows.h>

#include "sys/io/file.h"
#include "tests/support/temp_dir.h"
#include "tests/sys/ui/forms/form_window.h"
#include "tests/sys/ui/probe.h"

namespace quillmark::qmkit::sys::ui::layout {
namespace {

using namespace test;
using testing::HasSubstr;

/// What the system knows of a panel. A docked one's rectangle is counted from the corner of its parent.
struct native_state_t {
    HWND parent;
    rect_t rect;
    bool visible = true;

    friend bool operator==(const native_state_t&, const native_state_t&) = default;
    friend std::ostream& operator<<(std::ostream& out, const native_state_t& state) {
        const auto [x0, y0, x1, y1] = state.rect;
        return out << state.parent << ' ' << x0 << ',' << y0 << ' ' << x1 << ',' << y1 << ' ' << state.visible;
    }
};

native_state_t state_of(const wnd_c& panel) {
    const HWND parent = GetParent(panel.hwnd());
    RECT rect{};
    GetWindowRect(panel.hwnd(), &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return {parent, {rect.left, rect.top, rect.right, rect.bottom}, IsWindowVisible(panel.hwnd()) != 0};
}

std::string layout_of(const std::string& content) { return R"(<layout version="v3.0.5">)" + content + "</layout>"; }

class Docks : public testing::Test {
protected:
    Docks() {
        open_form(driver, window, {600, 400}, R"(
            <form hash="f" layout="docks">
              <form hash="a" title="Explorer"><static minw="150" minh="90" style="center">Nodes</static></form>
              <form hash="b" title="Canvas"/>
              <sep/>
              <form hash="c" title="Attributes"><static minw="150" minh="90" style="center">Values</static></form>
            </form>)");
        a = window.find_child(L"a");
        b = window.find_child(L"b");
        c = window.find_child(L"c");
        site = a->parent();
        docks = site->get_layout();
    }

    spot_t at(point_t point) const { return spot_t::local(*site, point); }
    static spot_t caption_of(const wnd_c& panel) { return spot_t::local(panel, {30, 7}); }
    native_state_t docked(const rect_t& rect, bool visible = true) const { return {site->hwnd(), rect, visible}; }
    std::vector<native_state_t> states() const { return {state_of(*a), state_of(*b), state_of(*c)}; }
    void load(const std::string& content) { ASSERT_TRUE(docks->load_text(layout_of(content))); }

    /// The window manager moves floating panels in its own time.
    void expect_states(const std::vector<native_state_t>& expected) {
        driver.settle();
        EXPECT_TRUE(driver.wait_for([&] { return states() == expected; })) << testing::PrintToString(states());
    }

    std::string saved_text() const {
        EXPECT_TRUE(docks->save_file((folder / L"layout.cfg").c_str()));
        return folder.read(L"layout.cfg");
    }

    temp_dir_c folder;
    ui_driver_c driver;
    wnd_c window;
    wnd_c *a, *b, *c, *site;
    layout_c* docks;
};

TEST_F(Docks, PanelsStartAsTabsWithTheLastOneShown) {
    constexpr rect_t page{1, 20, 599, 399};
    expect_states({docked(page, false), docked(page, false), docked(page)});
    EXPECT_EQ(driver.pixel(*site, {270, 18}), theme.colors[theme_color::tab_strip]);

    driver.click(at({179, 19}));
    expect_states({docked(page, false), docked(page), docked(page, false)});
    EXPECT_EQ(driver.pixel(*site, {93, 3}), theme.colors[theme_color::background]);
    EXPECT_EQ(driver.pixel(*site, {183, 3}), theme.colors[theme_color::face]);
}

TEST_F(Docks, ADraggedPanelFloatsPreviewsAndSplits) {
    driver.press(caption_of(*c));
    driver.glide(at({340, 200}));
    expect_states({docked({1, 20, 295, 399}), docked({1, 20, 295, 399}, false), state_of(*c)});
    EXPECT_EQ(GetParent(c->hwnd()), nullptr);
    EXPECT_EQ(dock_compass.centre, (rect_t{276, 176, 324, 224}.moved(at({}).point)));
    const img_c preview = driver.capture(*site);
    save_screenshot(driver.capture_screen(window.get_rect()), "docks-preview");
    EXPECT_EQ(pixel_at(preview, {596, 50}), theme.colors[theme_color::accent]);
    EXPECT_EQ(pixel_at(preview, {595, 50}), theme.colors[theme_color::face]);

    driver.release();
    expect_states({docked({1, 20, 295, 399}), docked({1, 20, 295, 399}, false), docked({305, 1, 599, 399})});
    EXPECT_TRUE(dock_compass.top.empty());

    // Let go beside the zones, a panel stays afloat and the others close the gap.
    driver.drag(caption_of(*c), at({100, 300}));
    EXPECT_EQ(c->float_word(), dock_state::floating);
    EXPECT_EQ(state_of(*a), docked({1, 20, 599, 399}));

    driver.drag(caption_of(*c), at({300, 200}));
    expect_states({docked({1, 20, 599, 399}, false), docked({1, 20, 599, 399}, false), docked({1, 20, 599, 399})});
}

TEST_F(Docks, APanelWithoutASizeOfItsOwnFloatsAtTheOneItHas) {
    b->undock(false);
    EXPECT_EQ(b->get_rect().size(), (point_t{598, 379}));
}

TEST_F(Docks, AStolenCaptureEndsThePreviewAndTheDragOfABand) {
    driver.press(caption_of(*c));
    driver.glide(at({300, 240}));
    EXPECT_EQ(state_of(*a), docked({1, 20, 599, 195}));
    ReleaseCapture();
    driver.release();
    EXPECT_TRUE(c->is_floating());
    EXPECT_EQ(state_of(*a), docked({1, 20, 599, 399}));

    load(R"(<bsp type="h"><bsp><hash>a</hash></bsp><bsp><hash>b</hash><hash>c</hash></bsp></bsp>)");
    driver.activate(window.hwnd());
    driver.press(at({50, 198}));
    driver.glide(at({50, 98}));
    const img_c held = driver.capture(*site);
    ReleaseCapture();
    driver.glide(at({50, 300}));
    driver.release();
    EXPECT_EQ(state_of(*a), docked({1, 1, 599, 95}));
    EXPECT_EQ(pixel_at(held, {240, 96}), average(driver.pixel(*site, {240, 96}), theme.colors[theme_color::accent]));
}

TEST_F(Docks, ThePreviewEndsWhateverBecomesOfTheDraggedPanel) {
    const std::string tabs = "<bsp><hash>a</hash><hash>b</hash><hash>c</hash></bsp>";
    const std::pair<const char*, std::function<void()>> fates[] = {
        {"closed", [&] { c->hide_docked(); }},
        {"docked by a file", [&] { load(tabs); }},
        {"destroyed", [&] { c->destroy_self(); }},
    };
    for (const auto& [name, befall] : fates) {
        SCOPED_TRACE(name);
        load(R"(<bsp active="2"><hash>a</hash><hash>b</hash><hash>c</hash></bsp>)");
        driver.activate(window.hwnd());
        driver.press(caption_of(*c));
        driver.glide(at({340, 200}));
        ASSERT_EQ(state_of(*a), docked({1, 20, 295, 399}));

        befall();
        driver.release();
        EXPECT_EQ(state_of(*a), docked({1, 20, 599, 399}));
        EXPECT_TRUE(dock_compass.top.empty());
        EXPECT_EQ(driver.pixel(*site, {596, 10}), theme.colors[theme_color::tab_strip]);
    }
}

TEST_F(Docks, TheCompassGoesThoughItsLayoutWentFirst) {
    driver.press(caption_of(*c));
    driver.glide(at({340, 200}));
    site->set_layout(nullptr);
    driver.release();
    EXPECT_TRUE(dock_compass.top.empty());
}

TEST_F(Docks, ASavedArrangementComesBack) {
    driver.drag(caption_of(*c), at({340, 200}));
    driver.drag(at({300, 50}), at({450, 50}));
    driver.drag(caption_of(*a), at({223, 160}));
    save_screenshot(driver.capture(*site), "docks-split");
    b->float_at({100, 50, 400, 250});
    const std::vector<native_state_t> saved{
        docked({1, 1, 445, 399}), {nullptr, {100, 50, 400, 250}}, docked({455, 1, 599, 399})};
    expect_states(saved);
    const std::string text = saved_text();

    driver.drag(caption_of(*b), at({527, 240}));
    a->hide_docked();
    ASSERT_EQ(state_of(*b), docked({1, 205, 599, 399}));

    ASSERT_TRUE(docks->load_file((folder / L"layout.cfg").c_str()));
    expect_states(saved);
    EXPECT_EQ(a->float_word(), dock_state::docked);
    EXPECT_EQ(saved_text(), text);
}

TEST_F(Docks, TheFileIsEscapedUtf8InAFixedLayout) {
    b->set_name(L"<\u00E9&\u0416>");
    const std::string name = "&lt;\xC3\xA9&amp;\xD0\x96&gt;";
    load(R"(<bsp type="H" ratio="0.2"><bsp ratio="0.33333" active="1"><hash>c</hash><hash>)" + name +
         R"(</hash></bsp><bsp ratio="0.7"><hash>a</hash></bsp></bsp>)");
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\r\n<!-- Layout description -->\r\n\r\n"
        "<layout version=\"v3.0.5\">\r\n\r\n  <!-- Panel splits -->\r\n\r\n";
    EXPECT_EQ(saved_text(), head +
                                "  <bsp type=\"vert\">\r\n    <bsp ratio=\"0.3333\" active=\"1\">\r\n"
                                "      <hash>c</hash>\r\n      <hash>" +
                                name +
                                "</hash>\r\n    </bsp>\r\n"
                                "    <bsp>\r\n      <hash>a</hash>\r\n    </bsp>\r\n  </bsp>\r\n\r\n</layout>\r\n");

    const std::string floating = R"(<floating closed="1" x="100" y="50" w="300" h="200">)" + name + "</floating>";
    load("<bsp><hash>a</hash><hash>" + name + "</hash><hash>c</hash></bsp><floating>" + floating + "</floating>");
    EXPECT_EQ(state_of(*b), (native_state_t{nullptr, {100, 50, 400, 250}, false}));
    EXPECT_EQ(saved_text(), head +
                                "  <bsp>\r\n    <hash>a</hash>\r\n    <hash>c</hash>\r\n  </bsp>\r\n\r\n"
                                "  <!-- Floating panels -->\r\n\r\n  <floating>\r\n    " +
                                floating + "\r\n  </floating>\r\n\r\n</layout>\r\n");
}

TEST_F(Docks, FailuresAreReportedAndChangeNothing) {
    const std::string before = saved_text(), tree = "<bsp><hash>a</hash></bsp></layout>";
    for (const std::string& text :
         {"<layout>" + tree, "<layout version=\"v3.0\">" + tree, "<layout version=\"v3.0.4\">" + tree,
          "<layout version=\"v10.0\">" + tree, layout_of(""), layout_of("<bsp>"), std::string("<other/>")}) {
        EXPECT_FALSE(docks->load_text(text)) << text;
    }
    EXPECT_FALSE(docks->load_file((folder / L"missing.cfg").c_str()));
    EXPECT_EQ(saved_text(), before);
    EXPECT_TRUE(docks->load_text("<layout version=\"v3.1\">" + tree));

    EXPECT_FALSE(docks->save_file((folder / L"missing/layout.cfg").c_str()));
    constexpr const wchar_t* full_disk = L"Z:\\dev\\full";  // As Wine shows it.
    if (file_open(full_disk, L"r")) {
        EXPECT_FALSE(docks->save_file(full_disk));
    }
}

TEST_F(Docks, OddFilesAndLateChangesLeaveEveryPanelInReach) {
    load(R"(<bsp><bsp ratio="-3" active="-1"><hash>a</hash></bsp><bsp ratio="1e30" active="7"><hash>b</hash>
            <hash>stranger</hash><hash>a</hash><hash>c</hash></bsp><bsp/></bsp>)");
    expect_states({docked({1, 1, 1, 399}), docked({5, 20, 595, 399}, false), docked({5, 20, 595, 399})});
    EXPECT_THAT(saved_text(),
                testing::AllOf(HasSubstr("<bsp ratio=\"0\">"), HasSubstr("<bsp ratio=\"1\" active=\"1\">")));

    load("<bsp><hash>c</hash><bsp><hash>a</hash></bsp><bsp><hash>b</hash></bsp></bsp>");
    expect_states({docked({1, 20, 295, 399}, false), docked({305, 1, 599, 399}), docked({1, 20, 295, 399})});

    const probe_c& late = add_probe(*site, *docks, {});
    site->relayout(true);
    EXPECT_EQ(state_of(late), docked({1, 20, 295, 399}));

    driver.press(at({300, 50}));
    b->destroy_self();
    driver.glide(at({200, 50}));
    driver.release();
    EXPECT_EQ(state_of(late), docked({1, 20, 599, 399}));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::layout
