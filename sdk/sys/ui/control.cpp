#include "sys/ui/control.h"

#include "sys/text/text.h"

namespace quillmark::qmkit::sys::ui {
namespace {

constexpr style_word_t frame_words[] = {
    {L"border", frame::border},
    {L"sunken", frame::sunken},
    {L"raisen", frame::raisen},
    {L"lock_scroll_h", frame::lock_scroll_h},
    {L"lock_scroll_v", frame::lock_scroll_v},
    {L"auto_scroll_h", frame::auto_scroll_h},
    {L"auto_scroll_v", frame::auto_scroll_v},
    {L"lock_scrolls", frame::lock_scrolls},
    {L"auto_scrolls", frame::auto_scrolls},
};

}  // namespace

u32 find_style_word(std::span<const style_word_t> table, std::wstring_view word) {
    for (const style_word_t& entry : table) {
        if (equals_ignoring_case(entry.word, word)) return entry.bits;
    }
    return 0;
}

bool control_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word, const create_extra_t&) {
    style_ = style;
    return create_as_child(parent, title, frame_word);
}

bool control_c::create_child(wnd_c& parent, u32 style, const create_extra_t& extra) {
    return create(parent, {}, style, frame::child, extra);
}

bool control_c::create_child_ex(wnd_c& parent, u32 control_id, u32 style, const create_extra_t& extra) {
    const bool created = create_child(parent, style, extra);
    control_id_ = control_id;
    return created;
}

control_c::parsed_style_t control_c::parse_style(std::wstring_view text) const {
    parsed_style_t parsed;
    wstring_c word;
    for (i64 next = word.next_token(text, 0); next >= 0; next = word.next_token(text, static_cast<size_t>(next))) {
        const auto* const found = std::ranges::find(frame_words, word.view(), &style_word_t::word);
        if (found != std::end(frame_words)) {
            parsed.frame_word |= found->bits;
        } else {
            parsed.style |= parse_style_word(word);
        }
    }
    return parsed;
}

}  // namespace quillmark::qmkit::sys::ui
