#include <gmock/gmock.h>

#include "sys/text/args.h"
#include "sys/ui/control.h"
#include "sys/ui/pimpl_wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

class Commands : public testing::Test {
protected:
    cmd_c::action_t note(const wchar_t* who) {
        return [this, who](const args_c& parts) { log += who + std::wstring(parts.rest()) + L";"; };
    }

    void add_item(wnd_c& window, const wchar_t* command, const wchar_t* shortcut) {
        auto item = make_owned<cmdui_c>(&window);
        item->command = command;
        item->shortcut = shortcut;
        ASSERT_TRUE(window.add_cmdui_record(command, std::move(item)));
    }

    wnd_c top;
    wnd_c& middle = top.make_child<wnd_c>();
    wnd_c& leaf = middle.make_child<wnd_c>();
    std::wstring log;
};

TEST_F(Commands, RunInTheNearestWindowThatKnowsThem) {
    top.add_cmd(L"zoom", note(L"zoom "), {}, {}, 1);
    top.add_cmd(L"zoom", note(L"second"));
    top.add_cmd(L"save", note(L"top"));
    middle.add_cmd(L"save", note(L"middle"));
    top.add_cmd(L"", note(L"nameless"));
    top.add_cmd(L"", note(L"nameless"));
    EXPECT_EQ(top.pimpl().commands.count(), 4u) << "the second zoom is dropped, and neither nameless one";

    EXPECT_EQ(leaf.run_cmd(L"zoom 2"), cmd_result::done);
    EXPECT_EQ(leaf.run_cmd(L"save"), cmd_result::done);
    EXPECT_EQ(leaf.run_cmd(L"zoom"), cmd_result::too_few_arguments);
    for (const wchar_t* text : {L"zoo", L"zoomx 1", L"Zoom 1", L"\u017Aoom 1", L"", L" "}) {
        EXPECT_EQ(leaf.run_cmd(text), cmd_result::unknown) << text;
    }
    EXPECT_EQ(log, L"zoom 2;middle;");
    EXPECT_EQ(top.pimpl().command_record.count(), 9u);

    for (int i = 0; i < 300; ++i) leaf.run_cmd(L"save");
    EXPECT_EQ(top.pimpl().command_record.count(), 256u);
}

TEST_F(Commands, UnknownOnesAreEnabledAndUnchecked) {
    top.add_cmd(
        L"grid", {}, [](const args_c&) { return false; }, [](const args_c&) { return true; });
    EXPECT_FALSE(leaf.is_cmd_enabled(L"grid"));
    EXPECT_TRUE(leaf.is_cmd_checked(L"grid"));
    for (const wchar_t* text : {L"other", L""}) {
        EXPECT_TRUE(leaf.is_cmd_enabled(text));
        EXPECT_FALSE(leaf.is_cmd_checked(text));
    }
}

TEST_F(Commands, ShortcutsDescendPastDisabledItems) {
    top.add_cmd(L"off", note(L"off"), [](const args_c&) { return false; });
    top.add_cmd(L"on", note(L"on"));
    top.add_cmdui_record(L"empty", nullptr);
    add_item(top, L"off", L"Ctrl+S");
    add_item(top, L"plain", L"");
    add_item(leaf, L"on", L"Ctrl+S");

    EXPECT_TRUE(top.dispatch_shortcut('S', modifier::ctrl));
    EXPECT_FALSE(top.dispatch_shortcut('S', 0));
    EXPECT_FALSE(top.dispatch_shortcut(0, 0));
    EXPECT_EQ(log, L"on;");

    EXPECT_EQ(leaf.find_cmdui(L"off")->command, L"off");
    EXPECT_EQ(top.find_cmdui(L"on"), nullptr);
    EXPECT_FALSE(top.add_cmdui_record(L"off", nullptr));
}

TEST(WindowTree, FindsNearChildrenFirstAndOnlyOfTheRightClass) {
    wnd_c top;
    wnd_c& panel = top.make_child<wnd_c>();
    panel.adopt_child(make_owned<control_c>(), L"twin");
    control_c& deep = panel.adopt_child(make_owned<control_c>(), L"deep");
    wnd_c& shallow = top.adopt_child(make_owned<wnd_c>(), L"twin");

    EXPECT_EQ(top.find_child(L"twin"), &shallow);
    EXPECT_EQ(top.find_child<control_c>(L"deep"), &deep);
    EXPECT_EQ(top.find_child<control_c>(L"twin"), nullptr);
    EXPECT_EQ(top.find_child(L""), nullptr);
}

TEST(ControlStyle, SortsFrameWordsFromTheControlsOwn) {
    struct box_c : control_c {
        u32 parse_style_word(std::wstring_view word) const override {
            constexpr style_word_t words[] = {{L"readonly", 4}, {L"center", 1}};
            return find_style_word(words, word);
        }
    };
    const struct {
        const wchar_t* text;
        u32 style, frame_word;
    } cases[] = {
        {L"", 0, 0x10000},
        {L"sunken lock_scrolls readonly", 4, 0x10033},
        {L"Sunken ReadOnly unknown CENTER", 5, 0x10000},
        {L"\tsunken\r\nraisen  raisen ", 0, 0x10007},
        {L"border auto_scroll_h lock_scroll_v", 0, 0x10061},
        {L"auto_scroll_v lock_scroll_h", 0, 0x10090},
        {L"auto_scrolls", 0, 0x100C0},
    };
    for (const auto& [text, style, frame_word] : cases) {
        const auto parsed = box_c().parse_style(text);
        EXPECT_EQ(parsed.style, style) << text;
        EXPECT_EQ(parsed.frame_word, frame_word) << text;
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
