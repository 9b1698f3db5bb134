#include "sys/ui/controls/text_model.h"

#include <gmock/gmock.h>

#include "sys/ui/controls/text_layout.h"
#include "tests/support/sketch.h"
#include "tests/support/themed_test.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::sys::ui::control::textbox {
namespace {

using namespace test;

// In the fixed font every character is `cell` wide. The text starts at (5, 4).
constexpr i32 cell = 6;
constexpr format_t one_line{.text_flags = text_flag::fixed_8};
constexpr format_t wrapped{.multiline = true, .wrap = true, .text_flags = text_flag::fixed_8};

/// A rectangle whose text area is a little wider than that many characters.
constexpr rect_t room_for(i32 characters, i32 height = 20) { return {0, 0, characters * cell + 11, height}; }

class TextModel : public themed_test_c, listener_c {
protected:
    TextModel() { model.set_listener(this); }

    void set(std::wstring_view text, const format_t& format = one_line) {
        model.set_format(format);
        model.set_text(text, {}, notify::none);
        changes = 0;
    }

    void press(u32 vk, u32 modifiers = 0, int times = 1) {
        while (times-- > 0) model.on_key_down({vk}, modifiers);
    }

    /// The text with "|" for the caret and brackets around the selection.
    std::wstring state() const {
        std::wstring shown;
        const range_t selection = model.selection();
        for (size_t i = 0; i <= model.text().size(); ++i) {
            if (!selection.empty() && i == selection.end) shown += L']';
            if (i == model.caret()) shown += L'|';
            if (!selection.empty() && i == selection.begin) shown += L'[';
            shown += model.text().substr(i, 1);
        }
        return shown;
    }

    img_c picture(const rect_t& rect) {
        img_c canvas(rect.x1, rect.y1, pixel_format::rgb8);
        model.render(canvas, rect, false);
        return canvas;
    }

    handle_c model;
    int changes = 0;

private:
    void on_change(handle_c&, notify, change) override { ++changes; }
    void on_enter(handle_c&) override {}
};

TEST_F(TextModel, KeepsLineFeedsAndDropsOtherControlCharacters) {
    set(L"a\tb\r\nc");
    EXPECT_EQ(state(), L"ab\nc|");
    wchar_t buffer[3];
    model.get_text(buffer);
    EXPECT_STREQ(buffer, L"ab");
    model.set_text(model.text().substr(1), {}, notify::none);
    EXPECT_EQ(state(), L"b\nc|");
}

TEST_F(TextModel, KeysMoveSelectAndEdit) {
    using namespace virtual_key;
    constexpr u32 shift = modifier::shift;
    const struct {
        key_t key;
        u32 modifiers;
        const wchar_t* result;
    } steps[] = {
        {{home}, 0, L"|ab\ncd"},
        {{right}, 0, L"a|b\ncd"},
        {{right}, shift, L"a[b]|\ncd"},
        {{end}, shift, L"a[b\ncd]|"},
        {{left}, shift, L"a[b\nc]|d"},
        {{left}, 0, L"a|b\ncd"},
        {{home}, shift, L"|[a]b\ncd"},
        {{right}, 0, L"a|b\ncd"},
        {{del}, 0, L"a|\ncd"},
        {{backspace, 8}, 0, L"|\ncd"},
        {{right}, shift, L"[\n]|cd"},
        {{'E', 0xE9}, 0, L"\u00E9|cd"},
        {{enter, 13}, 0, L"\u00E9\n|cd"},
        {{up}, 0, L"\u00E9\n|cd"},
        {{'A', 1}, modifier::ctrl, L"[\u00E9\n|cd]"},
        {{'X', '#'}, modifier::ctrl | modifier::alt, L"#|"},  // AltGr on a Czech keyboard
        {{backspace, 8}, 0, L"|"},
    };
    set(L"ab\ncd", wrapped);
    for (const auto& step : steps) {
        model.on_key_down(step.key, step.modifiers);
        EXPECT_EQ(state(), step.result);
    }
}

TEST_F(TextModel, KeysThatDoNothingLeaveTheSelectionAndTellNobody) {
    set(L"value");
    model.select_all();
    model.on_key_down({virtual_key::tab, 9}, 0);
    model.on_key_down({virtual_key::escape, 27}, 0);
    model.on_key_down({'Z', 26}, modifier::ctrl);
    press(virtual_key::right, modifier::shift);
    EXPECT_EQ(state(), L"[value]|");
    EXPECT_EQ(changes, 0);

    set(L"");
    for (const u32 vk : {virtual_key::backspace, virtual_key::del, virtual_key::left, virtual_key::right}) press(vk);
    model.clear(notify::repaint);
    EXPECT_EQ(changes, 0);
}

TEST_F(TextModel, WrapsAtBlanksAndBreaksWordsThatAreTooWide) {
    const auto lines_of = [](std::wstring_view text, i32 characters) {
        std::wstring joined;
        const layout_c layout(text, wrapped, room_for(characters));
        for (const range_t line : layout.lines()) (joined += text.substr(line.begin, line.size())) += L'/';
        return joined;
    };
    EXPECT_EQ(lines_of(L"one two", 7), L"one two/");
    EXPECT_EQ(lines_of(L"one two", 6), L"one /two/");
    EXPECT_EQ(lines_of(L"a abcdefghij b\n\nc", 4), L"a /abcd/efgh/ij b//c/");
    EXPECT_EQ(lines_of(L"ab\n", 0), L"a/b//");
    EXPECT_EQ(lines_of(L"", 4), L"/");
}

TEST_F(TextModel, MeasuresItsLinesAndMargins) {
    EXPECT_EQ(model.measure({0, 0, 100, 20}), (point_t{8, 20}));
    set(L"one\nthree two", wrapped);
    EXPECT_EQ(model.measure(room_for(20)), (point_t{9 * cell + 8, 2 * 12 + 8}));
    EXPECT_EQ(model.measure(room_for(5)), (point_t{5 * cell + 1 + 8, 3 * 12 + 8})) << "never wider than the box";
    EXPECT_EQ(model.measure({}), (point_t{8, 8}));
}

TEST_F(TextModel, ThePointerFindsTheNearestGap) {
    const rect_t rect = room_for(6, 60);
    set(L"one two", wrapped);
    EXPECT_EQ(model.hit_test(rect, {5 + cell + 3, 15}), 1u) << "a tie goes to the left";
    EXPECT_EQ(model.hit_test(rect, {5 + cell + 4, 15}), 2u);
    EXPECT_EQ(model.hit_test(rect, {5 + cell, 16}), 5u);
    EXPECT_EQ(model.hit_test(rect, {30, 3}), 0u);
    EXPECT_EQ(model.hit_test(rect, {0, 28}), 7u);

    model.select_word(rect, {5 + cell, 16});
    EXPECT_EQ(state(), L"one [two]|");
    model.select_word(rect, {5 + 3 * cell, 4});
    EXPECT_EQ(state(), L"one| two");
    model.on_mouse_drag(rect, {5 + cell, 4});
    EXPECT_EQ(state(), L"o|[ne] two");
}

TEST_F(TextModel, SelectionCaretAndHitsFollowTheAlignment) {
    const rect_t rect{0, 0, 110, 20};
    for (const auto& [alignment, x] : {std::pair{0u, 5}, {text_flag::center_x, 43}, {text_flag::right, 81}}) {
        set(L"    ", {.text_flags = text_flag::fixed_8 | alignment});
        model.on_mouse_down(rect, {x + cell, 1}, true);
        model.on_mouse_drag(rect, {x + 3 * cell, 50});
        EXPECT_EQ(state(), L" [  ]| ");

        const img_c shown = picture(rect);
        const rect_t band{x + cell, 4, x + 3 * cell, 16};
        EXPECT_EQ(count_pixels(shown, band, theme.colors[theme_color::accent]), 2 * cell * 12);
        EXPECT_EQ(count_pixels(shown, rect, theme.colors[theme_color::accent]), 2 * cell * 12);
        EXPECT_EQ(color_of(shown, band.x1, 10), theme.colors[theme_color::field_text]);
    }
}

TEST_F(TextModel, ASingleLineScrollsToTheCaretAndNoFurtherThanItsText) {
    const rect_t rect{0, 0, 10 + 4 * cell, 20};
    const auto first_shown = [&] { return model.hit_test(rect, {5, 10}); };
    for (const u32 alignment : {0u, text_flag::right}) {
        set(L"0123456789", {.text_flags = text_flag::fixed_8 | alignment});
        EXPECT_EQ(first_shown(), 6u);
        press(virtual_key::left, 0, 4);
        EXPECT_EQ(first_shown(), 6u);
        press(virtual_key::left, 0, 2);
        EXPECT_EQ(first_shown(), 4u);
        press(virtual_key::del, 0, 4);
        EXPECT_EQ(first_shown(), 2u);
        press(virtual_key::home);
        EXPECT_EQ(first_shown(), 0u);
    }

    set(L"abc");
    model.hit_test({}, {});
    EXPECT_EQ(first_shown(), 0u) << "after a layout in a box that had no size yet";
}

TEST_F(TextModel, ALineFeedEndsTheOnlyLineOfAOneLineBox) {
    set(L"a\nb");
    EXPECT_EQ(model.text(), L"a\nb");
    const rect_t rect = room_for(4);
    const img_c shown = picture(rect);
    save_screenshot(shown, "text_model_one_line_feed");
    const rect_t first = rect_t::at({5, 4}, {cell, 12});
    const int marked = rect.width() * rect.height() - count_pixels(shown, rect, theme.colors[theme_color::field]);
    EXPECT_GT(marked, 0);
    EXPECT_EQ(marked, first.width() * first.height() - count_pixels(shown, first, theme.colors[theme_color::field]))
        << "neither the line feed nor the line after it shows";
    EXPECT_EQ(model.hit_test(rect, {rect.x1 - 1, 10}), 1u) << "the end of the line shown";
}

TEST_F(TextModel, EachCharacterKeepsItsColour) {
    set(L"");
    model.insert_text(L"HH", rgb8_c::red, notify::none);
    press(virtual_key::left);
    model.insert_char(L'H', rgb8_c::blue, notify::none);
    const img_c shown = picture(room_for(3));
    const auto in_cell = [&](i32 index, rgb8_c color) {
        return count_pixels(shown, rect_t::at({5 + index * cell, 0}, {cell, 20}), color) > 0;
    };
    EXPECT_TRUE(in_cell(0, rgb8_c::red) && in_cell(1, rgb8_c::blue) && in_cell(2, rgb8_c::red));
    EXPECT_FALSE(in_cell(1, rgb8_c::red));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control::textbox
