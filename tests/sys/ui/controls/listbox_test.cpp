#include "sys/ui/controls/listbox.h"

#include "tests/sys/ui/controls/control_bench.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using listbox::no_icon;
using testing::ElementsAre;

class ListBox : public control_bench_c {
protected:
    /// Three rows, whose data are 1, 2 and 3. The first has the children 11 and 12 if it is to be a tree.
    listbox_c& add_list(std::wstring_view style, i32 height = 150) {
        window.destroy_children();
        auto& list = add<listbox_c>({10, 10, 210, 10 + height}, style);
        list.add_column(L"Name", 50);
        list.add_column(L"Value", 80);
        for (const u64 data : {1, 2, 3}) {
            listbox::row_c& row = list.add_row(nullptr, no_icon, data, 0, {L"row"});
            if (data != 1 || !list.has_style(listbox_c::style_treebox)) continue;
            for (const u64 child : {11, 12}) list.add_row(&row, no_icon, child, 0, {L"child"});
        }
        return list;
    }
};

TEST_F(ListBox, MeasuresHeaderRowsAndGridLines) {
    EXPECT_EQ(add_list(L"").get_content_size(), (point_t{130, 74}));
    EXPECT_EQ(add_list(L"grid").get_content_size(), (point_t{130, 77}));
    EXPECT_EQ(add_list(L"nolabels grid treebox").get_content_size(), (point_t{130, 5 * 18 + 3}));
}

TEST_F(ListBox, PressesSelectAndReport) {
    listbox_c& list = add_list(L"grid");
    driver.click({list, {30, 39}});
    driver.double_click({list, {190, 56}});
    driver.click({list, {30, 57}});  // a grid line
    driver.click({list, {30, 5}});
    list.select_row(2);
    list.select_row(2);
    list.select_row(3);
    using enum event;
    EXPECT_EQ(take_events(), (event_list_t{{row_selected, 2},
                                           {row_pressed, 2},
                                           {row_pressed, 2},
                                           {row_activated, 2},
                                           {row_deselected, 0},
                                           {row_pressed, 0},
                                           {row_pressed, 0},
                                           {row_selected, 3}}));
}

TEST_F(ListBox, TheTriangleFoldsATreeAndScrolledRowsAreHitWhereTheyShow) {
    listbox_c& list = add_list(L"treebox auto_scroll_v", 80);
    driver.click({list, {30, 29}});
    driver.click({list, {9, 47}});
    driver.click({list, {9, 29}});
    driver.click({list, {9, 47}});
    EXPECT_EQ(list.bar_word(), 0u);
    driver.click({list, {9, 29}});
    driver.wheel(list, -1);
    driver.click({list, {30, 79}});
    EXPECT_THAT(take(event::row_pressed), ElementsAre(1, 11, 1, 2, 1, 3));
    EXPECT_EQ(driver.pixel(list, {150, 79}), color(theme_color::list_selection));
}

TEST_F(ListBox, LightsTheHotRowOnlyWhenAskedTo) {
    for (const auto& [style, fill] : {std::pair{L"", theme_color::list}, {L"hottrack", theme_color::list_selection}}) {
        listbox_c& list = add_list(style);
        driver.glide({list, {30, fill == theme_color::list ? 47 : 48}});
        EXPECT_EQ(driver.pixel(list, {199, 47}), color(fill));
    }
}

TEST_F(ListBox, TagsColourACellAndAColumnWithoutWidthKeepsItsOwn) {
    auto& list = add<listbox_c>({10, 10, 210, 100}, L"nolabels");
    list.add_column(L"", 0);
    list.add_column(L"", 200);
    const struct {
        std::wstring_view text, shown;
        theme_color ink;
    } cases[] = {
        {L"[G]done", L"done", theme_color::tag_green},
        {L"error: no", L"error: no", theme_color::tag_red},
        {L"[g]done", L"[g]done", theme_color::list_text},
    };
    img_c expected(200, 90, pixel_format::rgb8);
    expected.fill(color(theme_color::list));
    for (i32 y = 9; const auto& [text, shown, ink] : cases) {
        list.add_row(nullptr, no_icon, 0, 0, {L"hidden", text});
        expected.draw_text(4, std::exchange(y, y + 18), shown, color(ink), text_flag::midline);
    }
    expected.draw_vline(0, 0, 89, theme_shade());
    EXPECT_TRUE(same_picture(driver.capture(list), expected));
}

TEST_F(ListBox, ARowWithAFormatIsDraggedAsItsData) {
    listbox_c& list = add_list(L"nolabels");
    list.add_row(nullptr, no_icon, 0x0807060504030201, 77, {L"draggable"});
    window.enable_drop_target(true);
    for (const i32 row : {0, 3}) driver.drag({list, {30, 18 * row + 9}}, {window, {280, 220}});
    ASSERT_TRUE(driver.wait_for([&] { return !window.drops.empty(); }));
    EXPECT_THAT(window.drops, ElementsAre(testing::Pair(77, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8))));
}

TEST_F(ListBox, ADerivedListHearsOfEveryRowThatGoes) {
    static std::vector<u64> deleted;
    struct owner_c : listbox_c {
        void on_row_deleted(u64 data) override { deleted.push_back(data); }
    };
    deleted.clear();
    auto& list = add<owner_c>({10, 10, 210, 100});
    list.add_row(&list.add_row(nullptr, no_icon, 1, 0, {L""}), no_icon, 11, 0, {L""});
    list.add_row(nullptr, no_icon, 2, 0, {L""});
    window.destroy_children();
    EXPECT_THAT(deleted, ElementsAre(11, 1, 2, 0)) << "children first, the root last";
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
