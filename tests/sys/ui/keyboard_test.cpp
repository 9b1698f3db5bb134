#include "sys/ui/keyboard.h"

#include <gtest/gtest.h>

namespace quillmark::qmkit::sys::ui {
namespace {

TEST(Shortcut, NamesAKeyOnlyWithItsModifier) {
    using namespace modifier;
    const struct {
        const wchar_t* text;
        u32 modifiers, vk;
    } cases[] = {
        {L"Ctrl+C", ctrl, 67}, {L"Ctrl+C", ctrl | shift, 67},
        {L"Ctrl+C", shift, 0}, {L"Ctrl+C", 0, 0},
        {L"C", 0, 67},         {L"C", ctrl, 0},
        {L"ctrl+C", ctrl, 0},  {L"Ctrl+c", ctrl, 0},
        {L"Ctrl+", ctrl, 0},   {L"Ctrl+Shift+C", ctrl | shift, 0},
        {L"F1", 0, 112},       {L"Alt+F12", alt, 123},
        {L"F13", 0, 0},        {L"Esc", 0, 0},
        {L"Supr", 0, 46},      {L"Shift+Ins", shift, 45},
        {L"Space", 0, 32},     {L"7", 0, 55},
        {L"", 0, 0},
    };
    for (const auto& [text, modifiers, vk] : cases) EXPECT_EQ(shortcut_to_vk(text, modifiers), vk) << text;
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
