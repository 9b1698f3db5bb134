#include "sys/dag/attr/data.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "sys/dag/attr/desc.h"
#include "sys/dag/decl.h"

namespace quillmark::qmkit::sys::dag::attr {
namespace {

using namespace decl;

owned<data_c> value_of(const row_c& row) { return make_value(row.describe()); }

TEST(AttrDesc, DerivesKeyKindAndClassesAndForgetsThePreviousAttribute) {
    desc_t desc;
    desc.add_item(L"left over");
    desc.set_step_int(5);
    desc.define(L"FZ X re-Änder", type_t::map_link);
    EXPECT_EQ(desc.key.view(), L"fz_x_re-Änder");
    EXPECT_EQ(desc.kind, kind_t::link);
    EXPECT_EQ(desc.classes, (xvector_c<u32>{0x794DE32, 0x593BE66, 0x95BB282, 0xB459329, 0xB54466B, 0x2D414C3, 0x49ADB8E,
                                            0x448BF2E, 0x5BE07FB, 0x384FEC4, 0x6E3E37}));
    EXPECT_TRUE(desc.items.empty());
    EXPECT_EQ(desc.step_i, 1);

    desc.define_with_key(L"File", L"My Key", type_t::ior_path);
    desc.set_default_real(-2.9);
    desc.set_max_real(1e30);
    EXPECT_EQ(desc.key.view(), L"My Key");
    EXPECT_EQ(desc.kind, kind_t::path);
    EXPECT_EQ(desc.def_i, -2);
    EXPECT_EQ(desc.max_i, INT64_MAX);
}

TEST(AttrValue, ReadsTextAndWritesItsStoredForm) {
    const struct {
        row_c row;
        const wchar_t* given;
        const wchar_t* stored;
    } cases[] = {
        {boolean(1, L""), L"7", L"1"},
        {boolean(1, L"", true), L"true", L"0"},
        {integer(1, L""), L" -12.9x", L"-12"},
        {integer(1, L""), L"99999999999", L"2147483647"},
        {integer(1, L"", 5).range(1, 30), L"0", L"1"},
        {integer(1, L"").range(30, 1), L"50", L"50"},
        {choice(1, L"", L"a|b|c").range(0, 100), L"9", L"2"},
        {real(1, L""), L"2.0005", L"2.000"},
        {real(1, L""), L"0.0005", L"0.001"},
        {real(1, L""), L"12345.6789", L"12345.679"},
        {real(1, L""), L"-0.0004", L"-0.000"},
        {real(1, L""), L"-2.25", L"-2.250"},
        {real(1, L""), L"4294967296", L"4294967296.000"},
        {real(1, L"", 0.5).range(0, 1), L"abc", L"0.000"},
        {vector(1, L""), L"1, 2,3", L"1.000,2.000,3.000"},
        {vector(1, L""), L"1 ,2,3", L"1.000,0.000,0.000"},
        {vector(1, L""), L"+1e1,x,3", L"10.000,0.000,0.000"},
        {vector(1, L"", 4), L"", L"0.000,0.000,0.000"},
        {color(1, L""), L"2,-1,0.5", L"1.000,0.000,0.500"},
        {text(1, L""), L" as <is> ", L" as <is> "},
    };
    for (const auto& [row, given, stored] : cases) {
        const owned<data_c> value = value_of(row);
        value->set_text(given);
        EXPECT_EQ(value->get_text().view(), stored) << given;
        EXPECT_FALSE(value->set_text(given)) << given;
        EXPECT_TRUE(value->reset()) << given;
        EXPECT_EQ(value->get_text(), value->default_text()) << given;
    }
}

TEST(AttrValue, IntegersClampAndSaturate) {
    const owned<data_c> ranged = value_of(integer(1, L"", 50).range(1, 30).step(4));
    EXPECT_EQ(ranged->default_text().view(), L"30");
    EXPECT_FALSE(ranged->step(1));
    EXPECT_TRUE(ranged->step(-2));
    EXPECT_EQ(ranged->get_int(), 22);
    ranged->step(INT_MAX);
    EXPECT_EQ(ranged->get_int(), 30);

    const owned<data_c> free = value_of(integer(1, L""));
    for (const auto& [given, stored] : {std::pair(-2.9f, -2), {1e20f, INT_MAX}, {NAN, 0}, {-INFINITY, INT_MIN}}) {
        free->set_real(given);
        EXPECT_EQ(free->get_int(), stored);
    }
    free->set_int(INT_MAX - 1);
    EXPECT_EQ(free->get_int(), INT_MAX - 1);
}

TEST(AttrValue, NotANumberBecomesTheMaximumOfARangeAndOtherwiseStays) {
    const owned<data_c> ranged = value_of(real(1, L"").range(0, 1));
    EXPECT_TRUE(ranged->set_real(NAN));
    EXPECT_EQ(ranged->get_real(), 1);
    EXPECT_FALSE(ranged->set_real(NAN));

    const owned<data_c> free = value_of(real(1, L""));
    EXPECT_TRUE(free->set_real(NAN));
    EXPECT_TRUE(free->set_real(NAN));
    EXPECT_TRUE(free->get_bool());
    EXPECT_EQ(free->get_int(), 0);
}

TEST(AttrValue, ConvertsBetweenForms) {
    const owned<data_c> rgb = value_of(color(1, L"", 0x0080FF));
    EXPECT_EQ(rgb->get_text().view(), L"1.000,0.502,0.000");
    EXPECT_TRUE(rgb->is_a(0x936363));
    for (i32 grey = 0; grey < 256; ++grey) {
        rgb->set_int(0x7F000000 | grey * 0x010101);
        rgb->set_text(rgb->get_text());
        EXPECT_EQ(rgb->get_int(), grey * 0x010101);
    }
    rgb->set_bool(true);
    EXPECT_EQ(rgb->get_int(), 1);

    const owned<data_c> triple = value_of(vector(1, L""));
    triple->set_int(2);
    EXPECT_EQ(triple->get_vec3(), vec3_t::all(2));
    EXPECT_FALSE(triple->step(1));

    const owned<data_c> words = value_of(text(1, L"", L"0.9"));
    EXPECT_FALSE(words->get_bool());
    EXPECT_EQ(words->get_vec3(), vec3_t::all(0.9f));
    words->set_int(-7);
    EXPECT_EQ(words->get_text().view(), L"-7");
    words->set_vec3({1.5f, 2, 3});
    EXPECT_EQ(words->get_text().view(), L"1.500");

    const owned<data_c> flag = value_of(boolean(1, L"", true));
    EXPECT_FALSE(flag->set_real(0.25f));
    EXPECT_TRUE(flag->set_real(-0.0f));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::dag::attr
