#include "sys/ui/controls/combobox.h"

#include "sys/os/clock.h"
#include "sys/text/format.h"
#include "tests/sys/ui/controls/control_bench.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class ComboBox : public control_bench_c {
protected:
    combobox_c& add_combo(int items, i32 top = 10) {
        auto& combo = add<combobox_c>({10, top, 130, top + 20});
        for (int i = 0; i < items; ++i) combo.add_item(format(L"Item %d", i));
        return combo;
    }

    /// Clicks until the list is open: just after it has closed, it does not.
    wnd_c& open(combobox_c& combo) {
        if (!driver.wait_for([&] { return driver.click(combo), combo.popup(); })) throw std::runtime_error("no list");
        return *combo.popup();
    }
};

TEST_F(ComboBox, SetSelectionAndTheWheelStopAtTheEnds) {
    combobox_c& combo = add_combo(3);
    combo.set_selection(5);
    combo.set_selection(5);
    combo.set_selection(combobox_c::no_choice);
    combo.set_focus();
    driver.wheel(combo, -1);
    driver.wheel(combo, 3);
    driver.wheel(combo, -1);
    EXPECT_THAT(take(event::choice_changed), ElementsAre(2, 1, 0, 1));

    combobox_c& empty = add_combo(0, 50);
    driver.click(empty);
    driver.wheel(empty, -1);
    EXPECT_EQ(empty.popup(), nullptr);
    EXPECT_THAT(take_events(), IsEmpty());
}

TEST_F(ComboBox, AnItemIsChosenAgainAndAgain) {
    combobox_c& combo = add_combo(4);
    for (const i32 item : {2, 2, 0, 3, 1, 3, 0, 1}) {
        driver.click({open(combo), {20, 18 * item + 9}});
        EXPECT_EQ(combo.child_count(), 0u);
    }
    EXPECT_THAT(take(event::choice_changed), ElementsAre(2, 0, 3, 1, 3, 0, 1));
}

TEST_F(ComboBox, AChoiceMayDestroyTheBox) {
    for (const event fatal : {event::row_selected, event::choice_changed}) {
        window.fatal_event = fatal;
        driver.click({open(add_combo(4)), {20, 27}});
        EXPECT_EQ(window.child_count(), 0u);
    }
}

TEST_F(ComboBox, TheListClosesWithTheFocusAndIsNotReopenedByThatPress) {
    combobox_c& combo = add_combo(4);
    open(combo);
    driver.click({window, {250, 200}});
    EXPECT_EQ(combo.popup(), nullptr);

    // A click that a busy machine draws out beyond the guard proves nothing, so clicks go on until one is quick.
    EXPECT_TRUE(driver.wait_for([&] {
        if (!combo.popup()) open(combo);
        const u32 start = tick_count();
        driver.click(combo);
        EXPECT_TRUE(!combo.popup() || tick_count() - start > 100);
        return !combo.popup();
    })) << "every click on the box opened its list again";
    EXPECT_THAT(take_events(), IsEmpty());
}

TEST_F(ComboBox, TheListOpensWhereMoreOfItFitsAndScrollsWhenItIsCut) {
    const auto check = [&](int items, i32 top, auto expected) -> combobox_c& {
        window.destroy_children();
        combobox_c& combo = add_combo(items, top);
        const rect_t box = combo.get_rect_in_top();
        const auto [y0, y1] = expected(box);
        EXPECT_EQ(open(combo).get_rect(), (rect_t{box.x0, y0, box.x1, y1}));
        return combo;
    };
    check(3, 10, [](rect_t box) { return std::pair(box.y1, box.y1 + 3 * 18 + 2); });
    check(3, 200, [](rect_t box) { return std::pair(box.y0 - 3 * 18 - 2, box.y0); });
    combobox_c& combo = check(200, 10, [](rect_t box) { return std::pair(0, box.y0); });

    driver.wheel(*combo.popup(), -2);
    ASSERT_NE(combo.popup(), nullptr);
    driver.click({*combo.popup(), {20, 9}});
    EXPECT_EQ(combo.selection(), 6u);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
