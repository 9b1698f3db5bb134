#include "sys/ids.h"

#include <gtest/gtest.h>

#include <set>

namespace quillmark::qmkit::sys {
namespace {

TEST(Ids, AreDistinctAndFit28Bits) {
    std::set<u32> ids;
    size_t classes = 0;
    for (const auto& [id, name] : id_table) {
        EXPECT_TRUE(id > 0 && id <= 0xFFFFFFF) << name;
        EXPECT_TRUE(ids.insert(id).second) << name;
        classes += class_id_name(id) != nullptr;
    }
    EXPECT_EQ(ids.size(), 868u);
    EXPECT_EQ(classes, 162u);
}

TEST(Ids, ClassesAndKeysAreLookedUpApart) {
    EXPECT_STREQ(class_id_name(0x163B27B), "QMKIT base object");
    EXPECT_STREQ(config_key_name(0xCDEAEAE), "hardware.cpu.use");
    EXPECT_STREQ(config_key_name(0x6B9F7C3), "tonemapping.gamma");
    EXPECT_EQ(class_id_name(0xCDEAEAE), nullptr);
    EXPECT_EQ(config_key_name(0x163B27B), nullptr);
    EXPECT_EQ(config_key_ident(0xE237EA3, '_'), "veltrafx_tmap_gamma");
    EXPECT_EQ(config_key_ident(0, '_'), "unknown");
}

TEST(Ids, BracedFormIsStrict) {
    EXPECT_EQ(id_to_text(0x10EF7C6), L"{010E-F7C6}");
    EXPECT_EQ(id_from_text(L"{0F22-ED01} and more"), 0xF22ED01u);
    for (const wchar_t* text : {L"{0f22-ed01}", L"{0F22ED01}", L"0F22-ED01", L"{0F22-ED0}", L"{0F22", L"{0F22-ED01)"}) {
        EXPECT_EQ(id_from_text(text), 0u) << text;
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys
