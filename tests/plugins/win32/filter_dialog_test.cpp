#include "host/win32/screen.h"
#include "sys/ids.h"
#include "sys/io/path.h"
#include "tests/plugins/tonemap/fixture.h"
#include "tests/plugins/win32/dialog_fixture.h"
#include "tests/support/temp_dir.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace quillmark::Vph {
namespace {

using host::descriptor_t;
using host::picture_c;
using ps::result_t;

// clang-format off
enum : i32 {
    settings_tabs = 140, information_tabs = 141, preview_area = 150, about = 154, defaults = 155, version = 166,
    status_icon = 131, status = 160, format = 161, min_luminance = 162, max_luminance = 163, update_time = 164,
    load = 156, save = 157, pick = 158, preset = 166,
    display_mode = 1000, use_selection = 1004, use_vignetting = 1400, iso = 1608, iso_bar = 1609, midtones = 1612,
    midtones_bar = 1613, tone_operator = 1636, use_sharpen = 1800, sharpen_amount = 1804, radius = 1808,
    radius_bar = 1809,
};
// clang-format on
enum : int { noise_tab, lens_tab, tonemapping_tab, details_tab };
enum : int { information_tab, presets_tab };

picture_c in_8_bits(const picture_c& picture, ps::rect32_t area) {
    picture_c part(area.width(), area.height(), 3, 8);
    for (i32 y = 0; y < part.height(); ++y)
        for (i32 x = 0; x < part.width(); ++x)
            for (i32 c = 0; c < 3; ++c) part.set_sample(x, y, c, picture.sample(area.left + x, area.top + y, c));
    return part;
}

void fill(picture_c& picture, ps::rect32_t area, std::array<float, 3> color) {
    for (i32 y = area.top; y < area.bottom; ++y)
        for (i32 x = area.left; x < area.right; ++x)
            for (i32 c = 0; c < std::min(picture.planes(), 3); ++c) picture.set_sample(x, y, c, color[c]);
}

sys::rgb8_c color_at(const picture_c& picture, i32 x, i32 y) {
    const auto* rgb = reinterpret_cast<const u8*>(picture.at(x, y));
    return {rgb[0], rgb[1], rgb[2]};
}

class FilterDialog : public dialog_test_c {
protected:
    host::filter_session_c& prepare(picture_c picture, const descriptor_t& settings = {}) {
        host::filter_session_c& session = action.emplace(std::move(picture)).session;
        session.scripting.play(settings, ps::play_info_t::show_dialog);
        session.on_display = [this](const picture_c& shown, ps::point32_t position, void* dc) {
            const bool on_page = GetWindowLongW(WindowFromDC(static_cast<HDC>(dc)), GWL_STYLE) & WS_CHILD;
            (on_page ? preset_preview : preview) = shown;
            host::draw_picture(8, shown, position, dc);
        };
        preview = preset_preview = {};
        return session;
    }

    void run() {
        open(action->session, [this] { return action->session.run(); });
    }
    void run(picture_c picture, const descriptor_t& settings = {}) { prepare(std::move(picture), settings), run(); }

    /// `input` is small enough for both previews to have its size.
    bool shows(const picture_c& shown, const descriptor_t& settings) const {
        return shown == in_8_bits(processed_directly(input, settings, input.bounds()), input.bounds());
    }

    test::spot_t thumb(i32 trackbar_id) const {
        RECT rect{};
        send(trackbar_id, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rect));
        return {control(trackbar_id), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}};
    }

    /// Clicks Load or Save, and gives the file dialog a path.
    HWND choose_file(i32 button, const sys::wstring_c& path) {
        click(button);
        const HWND chooser = popup_of(dialog);
        SetWindowTextW(GetFocus(), sys::path_c(path).c_str());
        driver.key(VK_RETURN);
        EXPECT_TRUE(driver.wait_for([&] { return !IsWindow(chooser); })) << "waited for the file chooser to close";
        return chooser;
    }

    const picture_c input = test_picture(110, 80, 3, 32);
    std::optional<action_t> action;
    picture_c preview, preset_preview;
};

TEST_F(FilterDialog, PreviewsEachKindOfControlAndOnOkDoesWhatAnActionWould) {
    run(input);
    EXPECT_EQ(text_of(dialog), "VeltraFX for Photoshop v3.0.5 (x64)  by:  Quillmark");
    EXPECT_TRUE(shows(preview, {}));
    descriptor_t settings;

    const test::spot_t start = thumb(iso_bar);
    driver.drag(start, test::spot_t(start.point + sys::point_t{25, 0}));
    const auto position = static_cast<double>(send(iso_bar, TBM_GETPOS));
    const auto speed = static_cast<i32>(std::lround(12800 * std::pow(position / 12800, 5)));
    EXPECT_GT(speed, 400);
    EXPECT_EQ(text(iso), std::to_string(speed));
    settings[attr::tmap_iso] = speed;
    EXPECT_TRUE(shows(preview, settings));

    EXPECT_NEAR(thumb(midtones_bar).point.x, test::spot_t(control(midtones_bar)).point.x, 2);
    enter(midtones, "-400");
    EXPECT_EQ(send(midtones_bar, TBM_GETPOS), -100);
    settings[attr::tmap_gamma1] = -100;
    EXPECT_TRUE(shows(preview, settings));

    choose(tone_operator, 2);
    settings[attr::tmap_local_mode] = 2;
    EXPECT_TRUE(shows(preview, settings));

    show_tab(settings_tabs, details_tab);
    click(sharpen_amount);
    driver.key(VK_TAB, sys::ui::modifier::shift);
    EXPECT_EQ(GetFocus(), control(use_sharpen));
    driver.key(VK_SPACE);
    settings[attr::details_sharpen_use] = true;
    EXPECT_TRUE(shows(preview, settings));

    enter(radius, "2.5");
    driver.key(VK_TAB);
    driver.key(VK_RIGHT);
    EXPECT_EQ(text(radius), "2.6");
    settings[attr::details_sharpen_radius] = 2.6;
    EXPECT_TRUE(shows(preview, settings));

    driver.key(VK_RETURN);
    ASSERT_EQ(outcome(), result_t::ok);
    const picture_c output = action->session.output();
    action.emplace(input, settings);
    ASSERT_EQ(action->session.run(), result_t::ok);
    EXPECT_TRUE(output == action->session.output());
}

TEST_F(FilterDialog, ShowsTheSettingsThatItIsGivenGoesBackToDefaultsAndCancels) {
    run(input, lively_settings());
    EXPECT_EQ(text(iso), "250");
    EXPECT_EQ(send(radius_bar, TBM_GETPOS), 15);
    EXPECT_TRUE(is_ticked(use_vignetting));
    EXPECT_FALSE(IsWindowEnabled(control(use_selection)));
    EXPECT_TRUE(shows(preview, lively_settings()));
    for (const auto& [tab, name] : {std::pair{noise_tab, "noise"}, {lens_tab, "lens"}, {details_tab, "details"}}) {
        show_tab(settings_tabs, tab);
        screenshot(std::string("filter-") + name);
        EXPECT_FALSE(IsWindowVisible(control(iso)));
    }

    click(defaults);
    EXPECT_EQ(text(iso), "100");
    EXPECT_EQ(send(iso_bar, TBM_GETPOS), 4850);
    EXPECT_FALSE(is_ticked(use_vignetting));
    EXPECT_TRUE(shows(preview, {}));

    EXPECT_EQ(close_with(IDCANCEL), result_t::cancelled);
    EXPECT_TRUE(action->session.output() == input);
}

TEST_F(FilterDialog, ShowsEachOperatorsOwnRows) {
    constexpr i32 first_ids[] = {1640, 1644, 1660, 1668, 1684, 1704};
    run(input);
    for (const int chosen : {4, 3, 2, 1, 0}) {
        choose(tone_operator, chosen);
        screenshot("filter-operator-" + std::to_string(chosen));
        for (i32 id = first_ids[0]; id < first_ids[5]; ++id)
            EXPECT_EQ(IsWindowVisible(control(id)) != 0, id >= first_ids[chosen] && id < first_ids[chosen + 1]) << id;
        for (const i32 id : {1624, 1626, 1628, 1629, 1635}) EXPECT_EQ(IsWindowEnabled(control(id)) != 0, chosen >= 2);
    }
}

TEST_F(FilterDialog, ExplainsASettingWhenThePointerRestsOnIt) {
    run(input);
    driver.glide(control(iso_bar));
    EXPECT_TRUE(driver.wait_for([&] {
        for (HWND tip = nullptr; (tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr));) {
            if (!IsWindowVisible(tip)) continue;
            char help[1024] = {};
            TOOLINFOA tool{.cbSize = sizeof tool, .lpszText = help};
            SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool));
            return std::string_view(help).starts_with("The ISO control");
        }
        return false;
    })) << "waited for the tooltip that explains the ISO control";
}

TEST_F(FilterDialog, PreviewsEachPresetAndTakesItOnlyOnPick) {
    const descriptor_t presets[] = {
        {{attr::tmap_use, false}},
        {},
        {{attr::tmap_local_mode, 4}},
        {{attr::tmap_local_mode, 4}, {attr::tmap_l_qm_14_compression, 65}},
        {{attr::lens_bloom_use, true}, {attr::lens_bloom_mode, 1}, {attr::lens_bloom, 400}},
        {{attr::lens_glare_use, true}, {attr::lens_glare_mode, 1}, {attr::lens_glare, 400}},
    };
    descriptor_t in_force = lively_settings();
    run(input, in_force);
    show_tab(information_tabs, presets_tab);
    screenshot("filter-presets");
    EXPECT_EQ(text(preset), "Photographic");
    EXPECT_TRUE(shows(preset_preview, {}));

    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        choose(preset, index);
        EXPECT_TRUE(shows(preset_preview, presets[index]));
        EXPECT_TRUE(shows(preview, in_force));
        click(pick);
        in_force = presets[index];
        EXPECT_TRUE(shows(preview, in_force));
        EXPECT_EQ(IsWindowVisible(control(1700)) != 0, in_force.contains(attr::tmap_local_mode));
    }
}

TEST_F(FilterDialog, SavesAndLoadsAPresetOfAnyNameAndRefusesADamagedOne) {
    const test::temp_dir_c folder;
    constexpr auto name = L"\u5915\u713C\u3051.xml";
    run(input, lively_settings());
    show_tab(information_tabs, presets_tab);
    await_return(choose_file(save, folder / name));
    const std::string saved = folder.read(name);
    ASSERT_FALSE(saved.empty());
    click(defaults);

    choose_file(load, folder.write(L"damaged.xml", saved.substr(0, saved.size() * 3 / 4)));
    const HWND message = popup_of(dialog);
    EXPECT_EQ(text_of(GetDlgItem(message, 0xFFFF)), "Could not load preset.");
    driver.key(VK_RETURN);
    await_return(message);
    show_tab(settings_tabs, lens_tab);
    click(use_vignetting);
    EXPECT_TRUE(shows(preview, {{attr::lens_vignetting_use, true}}));

    await_return(choose_file(load, folder / name));
    EXPECT_EQ(text(iso), "250");
    EXPECT_TRUE(shows(preview, lively_settings()));
}

TEST_F(FilterDialog, DescribesAndShowsASelectionAtEveryDepth) {
    const struct {
        i32 planes, depth;
        float white;
        const char *format, *status, *brightest;
    } cases[] = {
        {3, 8, 1, "RGB8", "Image is LDR", "1.00"},
        {4, 16, 1, "RGBA16", "Image is LDR", "1.00"},
        {4, 32, 0.9f, "RGBA32F", "Max luminance <= 1", "0.90"},
        {3, 32, 5, "RGB32F", "", "5.00"},
    };
    constexpr ps::rect32_t selected = {100, 150, 160, 230};
    std::vector<LRESULT> icons;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.format);
        picture_c picture(240, 170, each.planes, each.depth), mask(240, 170, 1, 8);
        fill(mask, selected, {1});
        fill(picture, selected, {0.4f, 0, 0});
        fill(picture, {150, 220, 160, 230}, {each.white, each.white, each.white});
        prepare(picture, {{attr::tmap_use, false}, {attr::tmap_iso, 200}}).select(mask);
        run();

        EXPECT_TRUE(preview == in_8_bits(picture, selected));
        EXPECT_TRUE(IsWindowEnabled(control(use_selection)));
        EXPECT_EQ(text(format), std::string("Format = FMT_") + each.format);
        EXPECT_EQ(text(status), each.status);
        EXPECT_EQ(text(min_luminance), "Min luminance = 0.12");
        EXPECT_EQ(text(max_luminance), std::string("Max luminance = ") + each.brightest);
        EXPECT_THAT(text(update_time), testing::MatchesRegex("Update time = \\d+ms"));
        icons.push_back(send(status_icon, STM_GETICON));
        screenshot(std::string("filter-") + each.format);

        const sys::img_c page = driver.capture(GetParent(control(status)));
        EXPECT_EQ(test::pixel_at(page, {17 + 1 + 102, 20}), (sys::rgb8_c{255, 128, 128})) << "red at 0.4";
        EXPECT_EQ(test::pixel_at(page, {17 + 1, 20}), (sys::rgb8_c{128, 255, 255})) << "green and blue at 0";

        choose(display_mode, 1);
        EXPECT_EQ(color_at(preview, 0, 0), (sys::rgb8_c{102, 0, 0}));
        EXPECT_EQ(color_at(preview, 79, 59), (sys::rgb8_c{255, 0, 255}));
        choose(display_mode, 2);
        EXPECT_NEAR(color_at(preview, 0, 0).g, 112 + 27 * (152.4 - 144) / 16, 1) << "0.24 lies at entry 152.4";

        click(defaults);
        EXPECT_NE(color_at(preview, 0, 0), (sys::rgb8_c{102, 0, 0}));
        show_tab(information_tabs, presets_tab);
        choose(preset, 0);
        click(pick);
        EXPECT_TRUE(preview == in_8_bits(picture, selected) && preset_preview == preview);
        EXPECT_EQ(close_with(IDOK), result_t::ok);
    }
    EXPECT_THAT(icons, testing::ElementsAre(icons[1], icons[0], testing::Ne(icons[0]),
                                            testing::AllOf(testing::Ne(icons[0]), testing::Ne(icons[2]))));
}

TEST_F(FilterDialog, GrowsAroundALargeImageAndStaysOnTheScreen) {
    for (const sys::point_t size : {sys::point_t{1500, 1400}, {5000, 2}}) {
        run(picture_c(size.x, size.y, 3, 8));
        screenshot("filter-large-" + std::to_string(size.x));
        RECT frame, area, part, shared;
        GetWindowRect(dialog, &frame);
        GetWindowRect(control(preview_area), &area);
        EXPECT_EQ(preview.width(), area.right - area.left);
        EXPECT_EQ(preview.height(), std::max(preview.width() * size.y / size.x, 1));
        EXPECT_LE(preview.height(), area.bottom - area.top);
        EXPECT_TRUE(frame.left >= 0 && frame.right <= GetSystemMetrics(SM_CXSCREEN) && frame.top >= 0 &&
                    frame.bottom <= GetSystemMetrics(SM_CYSCREEN));
        for (const i32 id : std::initializer_list<i32>{IDOK, about, display_mode, use_selection, information_tabs}) {
            GetWindowRect(control(id), &part);
            EXPECT_FALSE(IntersectRect(&shared, &part, &area)) << id;
            EXPECT_TRUE(part.right < frame.right && part.bottom < frame.bottom) << id;
        }
        EXPECT_EQ(close_with(IDCANCEL), result_t::cancelled);
    }
}

TEST_F(FilterDialog, CopesWithWhatTheHostRefuses) {
    // The first plane, and the two display images.
    for (const size_t granted : {0, 15, 16}) {
        prepare(input).ledger.refuse(host::service_t::allocate_buffer, granted);
        begin(action->session, [this] { return action->session.run(); });
        EXPECT_EQ(outcome(), result_t::no_memory);
    }

    prepare(input).ledger.refuse(host::service_t::advance_state);
    run();
    enter(iso, "800");
    EXPECT_EQ(preview.width(), 0);
    EXPECT_EQ(close_with(IDOK), result_t::ok);
    EXPECT_TRUE(action->session.output() == processed_directly(input, {{attr::tmap_iso, 800}}, input.bounds()));

    // A picture that the host does not draw is only missing from the screen.
    prepare(input).ledger.refuse(host::service_t::display_pixels);
    run();
    enter(iso, "800");
    EXPECT_GT(action->session.ledger.requests(host::service_t::display_pixels), 2u) << "the refusal, and more after it";
    EXPECT_TRUE(shows(preview, {{attr::tmap_iso, 800}}));
    EXPECT_EQ(close_with(IDOK), result_t::ok);
    EXPECT_TRUE(action->session.output() == processed_directly(input, {{attr::tmap_iso, 800}}, input.bounds()));

    prepare(input).record.image_mode = ps::image_mode_t::cmyk;
    run();
    EXPECT_EQ(text(status), "Bad format");
    EXPECT_EQ(text(format), "Format = Not supported");
    EXPECT_EQ(close_with(IDOK), result_t::bad_mode);
}

TEST_F(FilterDialog, TellsAboutThePlugInAndTheProduct) {
    visit_module_about(prepare(input), version, "filter-about");
    run(input);
    visit_product_about(about);
}

}  // namespace
}  // namespace quillmark::Vph
