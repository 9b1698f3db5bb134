#include "plugins/common/bridge.h"

#include <gtest/gtest.h>

#include <map>

#include "plugins/common/settings_document.h"
#include "qsc/scene.h"

namespace quillmark::Vph {
namespace {

struct listing_bridge_t final : bridge_c {
    void transfer_attr(transfer_t, const setting_t& setting) override { keys[setting.control_id] = setting.plug.id(); }

    std::map<i32, u32> keys;
};

TEST(Bridge, GivesEachSettingTheControlIdThatTheDialogsRelyOn) {
    const settings_document_c document;
    listing_bridge_t bridge;
    bridge.transfer(transfer_t::init, document.node(), filter_sections);
    EXPECT_EQ(bridge.keys.size(), 53u);
    bridge.transfer(transfer_t::init, document.node(), import_sections);
    EXPECT_EQ(bridge.keys.size(), 56u);

    const std::pair<i32, u32> landmarks[] = {
        {1004, 0x77E2631}, {1208, 0x93794B0}, {1220, 0xE8C6A50}, {1428, 0xEE149EF}, {1444, 0x6884F23},
        {1460, 0x37C0517}, {1608, 0x4CA9C51}, {1624, 0xB10FEBC}, {1640, 0xBD307E5}, {1660, 0x45B49B},
        {1668, 0xBF0D8E2}, {1684, 0x4F61C},   {1700, 0x96FC323}, {1808, 0x30A81A9}, {2008, 0xDDC0921},
    };
    for (const auto& [control, key] : landmarks) EXPECT_EQ(bridge.keys[control], key) << control;
}

TEST(Bridge, RewindingSetsTheControlIdsToTheSectionsFirstAndMovesNothing) {
    const settings_document_c document;
    listing_bridge_t bridge;
    EXPECT_EQ(bridge.next_id(), 0);
    bridge.transfer(transfer_t::init, document.node(), section_t::lens);
    EXPECT_EQ(bridge.base_id(), 1400);
    EXPECT_EQ(bridge.next_id(), 1464) << "after the last of sixteen settings";
    bridge.keys.clear();

    bridge.transfer(transfer_t::rewind, document.node(), section_t::tonemapping);
    EXPECT_EQ(bridge.base_id(), 1600);
    EXPECT_EQ(bridge.next_id(), 1600);
    bridge.transfer(transfer_t::rewind, document.node(), section_t::details);
    EXPECT_EQ(bridge.base_id(), 1800);
    EXPECT_EQ(bridge.next_id(), 1800);
    EXPECT_TRUE(bridge.keys.empty());
}

TEST(Bridge, PassesOverOtherNodesAndUnknownSections) {
    const qsc::scene_c scene;
    listing_bridge_t bridge;
    bridge.transfer(transfer_t::read, scene.find_veltrafx_node(), section_t::details);
    bridge.keys.clear();
    for (const transfer_t mode : {transfer_t::read, transfer_t::rewind}) {
        bridge.transfer(mode, {}, section_t::global);
        bridge.transfer(mode, scene.find_globals_node(), section_t::global);
        bridge.transfer(mode, scene.find_veltrafx_node(), section_t{6});
    }
    EXPECT_TRUE(bridge.keys.empty());
    EXPECT_EQ(bridge.base_id(), 1800) << "as the last transfer that found its section left it";
    EXPECT_EQ(bridge.next_id(), 1812);
}

}  // namespace
}  // namespace quillmark::Vph
