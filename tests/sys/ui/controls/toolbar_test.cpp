#include "sys/ui/controls/toolbar.h"

#include "tests/sys/ui/controls/commanded_window.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::Pair;

const std::string entries = "<cmdui>new</cmdui><sep/><cmdui>save</cmdui><tool>unknown</tool><cmdui>undo</cmdui>";

std::vector<std::pair<rect_t, u32>> rects_and_styles(const toolbar_c& toolbar) {
    std::vector<std::pair<rect_t, u32>> children;
    for (const weak<wnd_c>& child : toolbar.children()) {
        children.emplace_back(child->get_rect(), object_cast<control_c>(child.get())->style());
    }
    return children;
}

TEST(Toolbar, JoinsTheButtonsBetweenSeparatorsInEitherDirection) {
    ui_driver_c driver;
    commanded_window_c window;
    window.open(driver, {500, 200},
                R"(<toolbar hash="row" size="fit" style="ad">)" + entries + R"(</toolbar>
                   <group layout="hlist"><toolbar hash="column" size="fit" dw="28" dh="30" style="Vertical nolabels ad">)" +
                    entries + "</toolbar></group>");
    save_screenshot(driver.capture(window), "toolbars");

    const i32 logo_width = window.find_child(L"row")->child_at(3).get_window_size().x;
    EXPECT_THAT(rects_and_styles(*window.find_child<toolbar_c>(L"row")),
                ElementsAre(Pair(rect_t{2, 2, 82, 38}, 0x1), Pair(rect_t{90, 2, 170, 38}, 0x41),
                            Pair(rect_t{170, 2, 250, 38}, 0x21), Pair(rect_t{500 - logo_width, 0, 500, 40}, 0x1)));
    EXPECT_THAT(rects_and_styles(*window.find_child<toolbar_c>(L"column")),
                ElementsAre(Pair(rect_t{2, 2, 30, 32}, 0x5), Pair(rect_t{2, 40, 30, 70}, 0x105),
                            Pair(rect_t{2, 70, 30, 100}, 0x85)));
}

TEST(Toolbar, EachBuildUsesUpTheEntriesEvenFromAButtonsOwnCommand) {
    ui_driver_c driver;
    commanded_window_c window;
    window.open(driver, {300, 60}, R"(<toolbar hash="bar" size="fit" dh="28">)" + entries + "</toolbar>");
    auto& toolbar = *window.find_child<toolbar_c>(L"bar");
    window.after_command = [&] { toolbar.rebuild(); };

    toolbar.add_cmdui(*window.find_cmdui(L"grid"));
    driver.click(toolbar.child_at(1));
    ASSERT_EQ(toolbar.child_count(), 1u);
    toolbar.enable(false);
    EXPECT_FALSE(toolbar.child_at(0).enabled());
    toolbar.enable(true);

    driver.click(toolbar.child_at(0));
    EXPECT_THAT(window.run, ElementsAre("save", "grid"));
    EXPECT_EQ(toolbar.child_count(), 0u);
    EXPECT_EQ(toolbar.get_content_size(), (point_t{4, 32}));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
