#include <gtest/gtest.h>

#include "sys/img/stock_icon.h"
#include "sys/ui/controls/combobox.h"
#include "sys/ui/controls/listbox.h"
#include "sys/ui/controls/progress.h"
#include "sys/ui/controls/slider.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/controls/thumblist.h"
#include "sys/xml/xml.h"
#include "tests/support/sketch.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;

constexpr std::string_view form = R"(<form layout="hlist">
  <group layout="vlist" size="210" padx="5" pady="5">
    <editbox hash="left" size="16">Glyph jumps, Quay</editbox><sep size="4"/>
    <editbox size="20" style="sunken center">centred</editbox><sep size="4"/>
    <group layout="hlist" size="16"><editbox size="188" style="right">0.125</editbox><spinner size="12"/></group>
    <sep size="4"/><combobox hash="combo" size="20"/>
    <sep size="4"/><progress hash="progress" size="16"/>
    <sep size="4"/><slider size="15"/>
    <sep size="4"/><slider size="22" style="fader"/>
    <sep size="4"/><textbox size="64" style="sunken">Words wrap at the edge of the box, and so does C:\a\path\that\is\much\too\long\for\one\line.exr</textbox>
    <sep size="4"/><output hash="log" size="54" style="sunken lock_scrolls"/>
  </group>
  <slider size="32" padx="5" pady="5" style="vertical fader"/>
  <listbox hash="list" size="230" padx="5" pady="5" style="sunken treebox grid"/>
  <thumblist hash="grid" size="200" padx="5" pady="5" dw="80" dh="92" style="sunken zoomable lock_scroll_v"/>
  <thumblist hash="rows" size="150" padx="5" pady="5" dw="24" dh="24" style="sunken zoomable"/>
</form>)";

void fill_list(listbox_c& list) {
    list.add_column(L"Name", 120);
    list.add_column(L"Size", 80, listbox::align::right);
    const auto icon = static_cast<i64>(get_stock_icon_into(list.images(), "OPEN"));
    listbox::row_c& folder = list.add_row(nullptr, icon, 0, 0, {L"Renders", L"2 files"});
    list.add_row(&folder, listbox::no_icon, 0, 0, {L"a name that is far too long.exr", L"[G]48 MB"});
    list.add_row(&folder, listbox::no_icon, 0, 0, {L"error: torn", L"[Y]0 MB"});
    list.add_row(nullptr, icon, 0, 0, {L"Presets", L"empty"});
    list.select_row(1);
}

void fill_thumbs(thumblist_c& list) {
    for (u64 data = 0; const char* const name : {"NEW", "OPEN", "SAVE", "COPY", "PASTE"}) {
        img_c icon;
        get_stock_icon(icon, name);
        ++data;
        list.add_item(widen(name), &icon, data, data == 2 ? 1 : 0, data != 4);
    }
}

// Also leaves a picture of each palette to look at.
TEST(Specimen, AFormBuildsEveryControlAndEachHasADisabledLook) {
    for (const bool light : {false, true}) {
        ui_driver_c driver(light ? L"Ker3" : nullptr);
        test_window_c window;
        xml_c config;
        ASSERT_TRUE(config.load_text(form));
        driver.open(window, {822, 290});
        window.build_form_content(config.root()->children().front());
        ASSERT_EQ(window.child_count(), 14u);

        auto& combo = *window.find_child<combobox_c>(L"combo");
        for (const auto* const item : {L"First", L"A choice that is too long for the face of its box"})
            combo.add_item(item);
        combo.set_selection(1);
        window.find_child<output_c>(L"log")->set_text(L"pass 1 of 3: 0.42 s\npass 2 of 3, on a line that is too long");
        window.find_child<progress_c>(L"progress")->set_value(67);
        EXPECT_EQ(window.find_child<progress_c>(L"progress")->maximum(), 100u);
        EXPECT_EQ(window.find_child<editbox_c>(L"left")->text(), L"Glyph jumps, Quay");
        fill_list(*window.find_child<listbox_c>(L"list"));
        for (const auto* const name : {L"grid", L"rows"}) fill_thumbs(*window.find_child<thumblist_c>(name));
        EXPECT_EQ(window.find_child(L"grid")->get_scroll_step(), (point_t{80, 92}));

        for (const auto* const name : {L"grid", L"rows"}) driver.click({*window.find_child(name), {40, 30}});
        driver.click(*window.find_child(L"left"));
        save_screenshot(driver.capture(window), light ? "controls_light" : "controls_dark");
        window.set_focus();
        for (const weak<wnd_c>& child : window.children()) {
            const img_c enabled = driver.capture(*child);
            child->enable(false);
            EXPECT_EQ(same_picture(driver.capture(*child), enabled), child->is_a(cid::control_progress));
        }
        save_screenshot(driver.capture(window), light ? "controls_light_disabled" : "controls_dark_disabled");
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
