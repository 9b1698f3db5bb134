#include <gmock/gmock.h>
#include <windows.h>

#include "sys/app/app.h"
#include "sys/img/theme.h"
#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/explorer.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/controls/thumblist.h"
#include "sys/ui/forms/about.h"
#include "sys/ui/forms/alert.h"
#include "sys/ui/forms/nodal.h"
#include "sys/ui/os.h"
#include "tests/support/sample_graph.h"
#include "tests/support/sketch.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::sys::ui::modal {
namespace {

using namespace test;
using control::bitmap_c;
using control::textbox_c;

std::wstring text_of(const wnd_c& dialog, std::wstring_view name) {
    if (const auto* const box = dialog.find_child<textbox_c>(name)) return std::wstring(box->text());
    return dialog.find_child(name)->get_label().c_str();
}

spot_t close_box(const wnd_c& dialog) { return spot_t::local(dialog, {dialog.get_rect().width() - 10, 10}); }

class Alert : public testing::Test {
protected:
    Alert() { driver.open(main, {600, 300}); }

    void run(u32 flags, const char* text = nullptr, const char* title = nullptr) {
        result = dialog_result::none;
        driver.start([=, this] { result = alert.run(main, title, flags, text); });
    }

    dialog_result click(spot_t spot) {
        driver.click(spot);
        EXPECT_TRUE(driver.wait_for([&] { return result != dialog_result::none; })) << "waited for the alert to return";
        return result;
    }

    const wnd_c& button_row() const { return alert.child_at(0).child_at(2); }

    dialog_result result = dialog_result::none;
    ui_driver_c driver;
    wnd_c main;
    alert_c alert;
};

TEST_F(Alert, FlagsChooseThePictureAndTheButtons) {
    const struct {
        u32 flags;
        char picture;  // The first letter of its colour.
        std::wstring buttons;
        size_t pressed;
        dialog_result result;
    } cases[] = {
        {0, 'y', L"Ok ", 0, dialog_result::accept},
        {0x15, 'r', L"Cancel ", 0, dialog_result::cancel},
        {0x64, 'b', L"Yes No ", 0, dialog_result::accept},
        {0x70, 'y', L"Cancel Yes No ", 2, dialog_result::cancel},
        {0x81, 'r', L"Ok Terminate ", 0, dialog_result::accept},
    };
    for (const auto& [flags, picture, buttons, pressed, answer] : cases) {
        SCOPED_TRACE(flags);
        run(flags, "The scene has changed since it was last saved.\nSave it now?");
        const img_c& image = alert.find_child<bitmap_c>(L"alert_c::bitmap")->image();
        ASSERT_EQ(image.bounds().size(), (point_t{64, 64}));
        const rgb8_c color = color_of(image, 22, 46);
        EXPECT_EQ(color.b > color.r ? 'b' : color.g > 128 ? 'y' : 'r', picture);

        const wnd_c& row = button_row();
        std::wstring captions;
        for (const weak<wnd_c>& button : row.children()) captions += button->get_caption() + L" ";
        EXPECT_EQ(captions, buttons);
        const i32 span = row.child_at(row.child_count() - 1).get_rect().x1 + row.child_at(0).get_rect().x0;
        EXPECT_EQ(span, row.get_rect().width()) << "the buttons are centred";

        if (flags == 0x64) save_screenshot(driver.capture(alert), "alert");
        EXPECT_EQ(click(row.child_at(pressed)), answer);
    }
}

TEST_F(Alert, KeepsItsMessageAndCancelsWhenClosed) {
    run(0, "Caf\xE9", "Question");
    EXPECT_STREQ(alert.get_caption().c_str(), L"Question");
    EXPECT_EQ(alert.get_client_rect().size(), (point_t{508, 172}));
    EXPECT_EQ(click(close_box(alert)), dialog_result::cancel);

    run(0);
    EXPECT_STREQ(alert.get_caption().c_str(), L"QMKIT Alert Box");
    EXPECT_EQ(text_of(alert, L"alert_c::textbox"), L"Caf\xE9");
}

TEST(AlertDeathTest, TerminateEndsTheProcess) {
    const auto terminate = [] {
        ui_driver_c driver;
        alert_c alert;
        driver.start([&] { alert.run_native(nullptr, nullptr, nullptr, alert_c::button_terminate); });
        driver.click(*alert.find_child(L"terminate"));
    };
    EXPECT_EXIT(terminate(), testing::ExitedWithCode(-1), "");
}

TEST(About, ShowsTheProductOverItsOwnerUntilOk) {
    for (const wchar_t* const palette : {L"Vph3", L"Ker3"}) {
        ui_driver_c driver(palette);
        wnd_c owner;
        driver.open(owner, {300, 200});
        const app_c application(nullptr, nullptr, "VeltraFX for Photoshop v3.0.5 (x64)");
        driver.start([&] { about_c::show(nullptr, owner.hwnd(), "VeltraFX for Photoshop"); });
        const weak<wnd_c> box = reinterpret_cast<wnd_c*>(GetWindowLongPtrW(os_active_window(), GWLP_USERDATA));
        ASSERT_TRUE(box);
        EXPECT_FALSE(owner.enabled());
        save_screenshot(driver.capture(*box), theme.light ? "about_light" : "about");

        EXPECT_STREQ(box->get_caption().c_str(), L"About VeltraFX for Photoshop");
        const std::pair<const wchar_t*, const char*> texts[] = {
            {L"text00", "VeltraFX for Photoshop v3.0.5 (x64)"},
            {L"text01", "QMKIT v3.0.5 - "},
            {L"text02", "Copyright"},
            {L"text03", "https://quillmark.example/"},
            {L"text04", "Build 21494"},
            {L"text05", "Quillmark Development Team:"},
            {L"text06", "Special thanks to our Beta Testers:"},
            {L"textbox00", "Development: "},
            {L"textbox01", "Our thanks"},
        };
        for (const auto& [name, start] : texts) {
            EXPECT_THAT(narrow(text_of(*box, wstring_c(L"about_c::") + name)).c_str(), testing::StartsWith(start));
        }
        const wnd_c& line = *box->find_child(L"about_c::text01");
        EXPECT_GE(line.get_rect().width(), img_c::measure_text(line.get_label()).x);

        const auto* const picture = box->find_child<bitmap_c>(L"about_c::bitmap");
        EXPECT_EQ(picture->get_client_rect().size(), (point_t{164, 413}));
        EXPECT_EQ(driver.pixel(*picture, {80, 200}), color_of(picture->image(), 80, 200));

        const wnd_c& ok = *box->find_child(L"accept");
        EXPECT_STREQ(ok.get_caption().c_str(), L"Ok");
        driver.click(ok);
        EXPECT_TRUE(driver.wait_for([&] { return !box; })) << "waited for the box to close";
        EXPECT_TRUE(owner.enabled());
    }
}

TEST(About, ShowsItsTextsWithoutAPicture) {
    ui_driver_c driver;
    about_c box({}, {.app_title = "Title"});
    dialog_result result = dialog_result::none;
    driver.start([&] { result = box.run_native(nullptr, nullptr); });
    EXPECT_EQ(text_of(box, L"about_c::text00"), L"Title");
    driver.click(close_box(box));
    EXPECT_TRUE(driver.wait_for([&] { return result == dialog_result::cancel; }))
        << "waited for the alert to return cancelled";
}

TEST(NodePicker, PicksOnlyWhatTheExplorersListsActivateAndPassesThatOn) {
    ui_driver_c driver;
    wnd_c owner;
    driver.open(owner, {300, 200});
    sample_graph_c graph;
    nodal_c picker(graph);
    picker.accepted.push_back(cid::map_filetex);
    dialog_result result = dialog_result::none;
    driver.start([&] { result = picker.run(owner); });
    auto* const explorer = picker.find_child<control::explorer_c>(L"nodal_c::explorer");
    ASSERT_TRUE(explorer);

    wnd_c& toolbar = *explorer->find_child(L"explorer_c::toolbar");
    ASSERT_EQ(toolbar.parent(), explorer);
    toolbar.raise_event(event::thumb_activated, {.value = cid::map_filetex});
    driver.settle();
    EXPECT_EQ(picker.picked_class, 0u) << "the explorer's toolbar is no list";
    EXPECT_EQ(result, dialog_result::none);

    control::thumblist_c& creatable = *explorer->creatable_list();
    EXPECT_FALSE(picker.on_event(creatable, event::thumb_activated, {.value = cid::map_filetex}))
        << "the activation goes on to the default handling, which does not claim it";
    EXPECT_EQ(picker.picked_class, cid::map_filetex);
    EXPECT_FALSE(picker.picked_node);
    EXPECT_TRUE(driver.wait_for([&] { return result == dialog_result::accept; })) << "waited for the picker to return";
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::modal
