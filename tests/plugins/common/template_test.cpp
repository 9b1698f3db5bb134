#include <gmock/gmock.h>

#include "plugins/common/controls.h"
#include "plugins/common/settings_document.h"
#include "plugins/common/template_bridge.h"
#include "tests/support/bytes.h"

namespace quillmark::Vph {
namespace {

using test::from_hex;
using testing::HasSubstr;

std::string bytes_of(const dlgtemplate_c& layout) { return {layout.bytes().begin(), layout.bytes().end()}; }

std::string utf16(std::string_view text) {
    std::string bytes;
    for (const char unit : text) bytes += {unit, 0};
    return bytes + std::string(2, 0);
}

TEST(DialogTemplate, HasTheLayoutThatWindowsReads) {
    dlgtemplate_c layout("Title", 0x40000008, {0, 0, 220, 300}, "MS Shell Dlg", 8, 0x10000);
    layout.add_static({"\xBA", 0x10000000, 0, {163, 17, 173, 27}, 1407});
    layout.add_control("ab", {"", 0x18, 0x200, {1, 2, 4, 6}, 7});
    layout.add_groupbox("", {4, 2, 188, 70});
    layout.raise_height(301);
    layout.raise_height(5);

    EXPECT_EQ(bytes_of(layout), from_hex("48000040 00000100 0300 0000 0000 DC00 2D01 0000 0000") + utf16("Title") +
                                    from_hex("0800") + utf16("MS Shell Dlg") + from_hex("0000") +
                                    from_hex("00000050 00000000 A300 1100 0A00 0A00 7F05 FFFF 8200 BA00 0000 0000"
                                             "18000040 00020000 0100 0200 0300 0400 0700 6100 6200 0000 0000 0000"
                                             "07000256 00000000 0400 0200 B800 4400 FFFF FFFF 8000 0000 0000"));
    EXPECT_EQ(bytes_of(dlgtemplate_c("", 8, {}, nullptr, 8, 0)), '\x08' + std::string(23, 0));
}

TEST(TemplateBridge, LaysOutAndNamesTheControlsOfEachKindOfSetting) {
    const settings_document_c document;
    template_bridge_c bridge;
    for (const section_t section : {section_t::global, section_t::details})
        bridge.transfer(transfer_t::init, document.node(), section);

    const std::string page = bytes_of(bridge.page());
    for (const std::string& item : {
             from_hex("03002150 00000000 3000 0F00 7100 0D00 E803 FFFF 8500"),
             from_hex("00000050 00000000 0E00 3100 3200 0A00 EE03 FFFF 8200") + utf16("Use mask"),
             from_hex("03000050 00000000 AD00 1000 0B00 0B00 0807 FFFF 8000"),
             from_hex("00000150 00020000 8300 1000 1E00 0B00 0C07 FFFF 8100"),
             from_hex("18000150 00000000 3600 0F00 4D00 0E00 0D07") + utf16("msctls_trackbar32"),
             from_hex("A300 2100 0A00 0A00 1307 FFFF 8200") + utf16("px"),
         })
        EXPECT_THAT(page, HasSubstr(item));
    EXPECT_EQ(page[8], 5 + 10) << "items";

    const std::string header(bridge.header_text());
    EXPECT_THAT(header, HasSubstr("#define IDC_1000_veltrafx_mask_use                         1004\n"
                                  "#define IDC_1000_veltrafx_mask_use_label                   1006\n"
                                  "#define IDC_1000_veltrafx_mask_use_units                   1007\n"));
    EXPECT_THAT(header, HasSubstr("#define IDC_1800_veltrafx_details_sharpen_radius_buddy     1809\n"));
    EXPECT_THAT(std::string(bridge.id_list_text()), testing::StartsWith("\t\t\t\t0x0458D1C1 ,\t\t\t\\\n"));
    EXPECT_EQ(bridge.page().names().count(), 3 * 2 + 2 * 4u);
}

TEST(SliderScale, IsLogarithmicInTenthsOrPlain) {
    const settings_document_c document;
    const auto scale = [&](u32 id, bool logarithmic) {
        return slider_scale_c({{}, {.logarithmic = logarithmic}, document.node().find_plug(id), 0});
    };
    const auto iso = scale(attr::tmap_iso, true), radius = scale(attr::details_sharpen_radius, false),
               midtones = scale(attr::tmap_gamma1, false);
    const std::tuple<slider_scale_c, float, i32, const char*> cases[] = {
        {iso, 1, 1931, "1"},      {iso, 100, 4850, "100"}, {iso, 400, 6400, "400"}, {iso, 12800, 12800, "12800"},
        {radius, 0.8f, 8, "0.8"}, {radius, 10, 100, "10"}, {radius, 0, 0, "0"},     {midtones, -100, -100, "-100"},
    };
    for (const auto& [slider, value, position, text] : cases) {
        EXPECT_EQ(slider.position_of(value), position);
        EXPECT_EQ(slider.text_of(value), text);
        EXPECT_EQ(slider.value_at(position), value);
    }
    EXPECT_EQ(iso.value_at(9701), 3201);
    EXPECT_EQ(format_real(0.12345f), "0.1235");
}

}  // namespace
}  // namespace quillmark::Vph
