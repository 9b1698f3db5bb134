#include "sys/ui/controls/tab.h"

#include <windows.h>

#include "sys/img/theme.h"
#include "tests/sys/ui/forms/form_window.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;

class Tab : public testing::Test {
protected:
    tab_c& open(point_t size, const std::string& style, const std::string& pages) {
        open_form(driver, window, size,
                  R"(<form hash="f"><tab hash="tab" style=")" + style + "\">" + pages + "</tab></form>");
        return *window.find_child<tab_c>(L"tab");
    }

    /// A character for each page: 'x' if it is shown.
    static std::string shown_pages(const tab_c& tab) {
        std::string shown;
        for (const weak<wnd_c>& page : tab.children()) shown += IsWindowVisible(page->hwnd()) ? 'x' : '-';
        return shown;
    }

    ui_driver_c driver;
    wnd_c window;
};

TEST_F(Tab, ShowsThePageOfTheClickedTab) {
    tab_c& tab = open({400, 120}, "", R"(
        <page label="Scene" icon="save" selected="1"><static minw="150" minh="20">One</static></page>
        <page label="Hidden" ifdef="never"/>
        <sep/>
        <page label="A long label for a tab" selected="1"><static minw="50" minh="60">Two</static></page>
        <page label="Output"/>)");
    save_screenshot(driver.capture(tab), "tab");
    EXPECT_EQ(shown_pages(tab), "-x-");
    EXPECT_EQ(tab.child_at(2).get_rect(), (rect_t{4, 24, 396, 116}));
    EXPECT_EQ(tab.get_content_size(), (point_t{158, 88}));
    EXPECT_EQ(tab.images().count(), 1u);
    EXPECT_EQ(driver.pixel(tab, {270, 18}), theme.colors[theme_color::tab_strip]);
    EXPECT_EQ(driver.pixel(tab, {399, 19}), theme_highlight());

    for (const auto& [point, shown] :
         {std::pair{point_t{89, 19}, "x--"}, {{270, 5}, "x--"}, {{100, 20}, "x--"}, {{180, 0}, "--x"}}) {
        driver.click({tab, point});
        EXPECT_EQ(shown_pages(tab), shown);
    }
    EXPECT_EQ(driver.pixel(tab, {183, 3}), theme.colors[theme_color::background]);
    EXPECT_EQ(driver.pixel(tab, {93, 3}), theme.colors[theme_color::face]);
    EXPECT_FALSE(tab.select_page(2));
    EXPECT_FALSE(tab.select_page(3));
    EXPECT_EQ(tab.active_page(), 2);
}

TEST_F(Tab, TabsShareAStripThatIsTooShort) {
    tab_c& tab =
        open({120, 240}, "VERTICAL", R"(<page label="One" icon="new"/><page label="Two"/><page label="Three"/>)");
    save_screenshot(driver.capture(tab), "tab-vertical");
    EXPECT_EQ(shown_pages(tab), "x--");
    EXPECT_EQ(tab.child_at(0).get_rect(), (rect_t{24, 4, 116, 236}));
    EXPECT_EQ(tab.get_content_size(), (point_t{28, 8}));
    driver.click({tab, {19, 80}});
    EXPECT_EQ(shown_pages(tab), "-x-");
    driver.click({tab, {0, 239}});
    EXPECT_EQ(shown_pages(tab), "--x");
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
