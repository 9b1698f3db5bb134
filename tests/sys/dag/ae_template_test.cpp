#include "sys/dag/ae_template.h"

#include <gtest/gtest.h>

#include "sys/text/format.h"

namespace quillmark::qmkit::sys::dag {
namespace {

/// Rollups in braces, rows in brackets.
std::wstring outline(const ae_template_c& layout) {
    wstring_c text;
    for (ae_template_c::iterator_c entry(layout); !entry.at_end(); entry.next()) {
        const wchar_t* name = nullptr;
        if (entry.rollup_start(&name)) text += format(L"%s{", name);
        if (const i32 value = entry.row_info(&name); entry.row_start()) text += format(L"[%s%d:", name, value);
        text += format(L" %d%s%s", entry.get(), entry.row_end() ? "]" : "", entry.rollup_end() ? "}" : "");
    }
    return text.c_str();
}

TEST(AeTemplate, IsWalkedAsItWasBuiltIgnoringCallsOutOfOrder) {
    ae_template_c layout;
    layout.add_attr(99);
    layout.begin_row(L"outside");
    layout.begin_rollup(L"A", 4, 2, 184, 68);
    layout.begin_rollup(L"nested");
    layout.add_attr(1, 131, 16, 30, 11, u64{1} << 40);
    layout.begin_row(L"Pair", 7);
    layout.add_attr(2);
    layout.end_rollup();
    layout.add_attr(3);
    layout.end_row();
    layout.end_rollup();
    layout.begin_rollup(L"B");
    layout.add_attr(4);
    layout.end_rollup();
    layout.add_rule(2, {{1, 0}});
    layout.add_command(L"reload");

    const ae_template_c copy = layout;
    layout.clear();
    EXPECT_EQ(outline(copy), L"A{[0: 1][Pair7: 2 3]}B{[0: 4]}");
    EXPECT_EQ(copy.rules()[0].states[0].id, 1u);
    EXPECT_TRUE(layout.rules().empty() && layout.commands().empty());

    const ae_template_c::iterator_c first(copy);
    rect_t rect;
    u64 user = 0;
    first.get(&rect, &user);
    EXPECT_EQ(rect, (rect_t{131, 16, 161, 27}));
    EXPECT_EQ(user, u64{1} << 40);
    first.rollup_start(nullptr, &rect);
    EXPECT_EQ(rect, (rect_t{4, 2, 188, 70}));
}

TEST(AeTemplate, AnIncompleteOneHasNoEntries) {
    ae_template_c blank, open, empty_rollup, empty_row;
    open.begin_rollup(L"");
    open.add_attr(1);
    empty_rollup.begin_rollup(L"");
    empty_rollup.end_rollup();
    empty_row = open;
    empty_row.begin_row(L"");
    empty_row.end_row();
    empty_row.end_rollup();
    for (const ae_template_c& layout : {blank, open, empty_rollup, empty_row}) {
        status_t status{};
        ae_template_c::iterator_c entry(layout, &status);
        entry.next();
        EXPECT_EQ(status, status_t{1});
        EXPECT_TRUE(entry.at_end());
        EXPECT_FALSE(entry.get() || entry.rollup_start() || entry.rollup_end() || entry.row_info());
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::dag
