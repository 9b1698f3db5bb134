#include "sys/text/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace quillmark::qmkit::sys {
namespace {

template <class T>
void expect_like_printf(std::initializer_list<const char*> patterns, std::initializer_list<T> values) {
    for (const char* pattern : patterns) {
        for (const T value : values) {
            char expected[512];
            std::snprintf(expected, sizeof expected, pattern, value);
            EXPECT_STREQ(format(pattern, value).c_str(), expected) << pattern;
        }
    }
}

TEST(Format, NumbersAgreeWithTheCLibrary) {
    expect_like_printf<int>({"%d", "%+5i", "%-5d|", "% d", "%05d", "%8.3d", "%.0d", "%4u", "%#x", "%04X", "%#o"},
                            {0, 7, -1, 1234567, INT32_MIN});
    expect_like_printf<double>({"%f", "%.3f", "%+09.2f", "%-8.0f|", "%e", "%.2E", "%g", "%.3G"},
                               {0, -0.0004, 0.5, 2.2, -1234.5678, 1e-7, 1e15});
}

TEST(Format, DiffersFromPrintfWhereItSaysSo) {
    EXPECT_EQ(format("IDC_%04u_%5s 100%%", 12, "OK"), "IDC_0012_OK 100%");
    EXPECT_EQ(format("%lld %u", u64{0x1FFFFFFFF}, u64{0x1FFFFFFFF}), "-1 4294967295");
    EXPECT_EQ(format(L"\u20AC%c%s%s%c", 0x2013, L"\u0141", string_c("\xE9"), 0), L"\u20AC\x13\u0141\u00E9");
    EXPECT_EQ(format("%f", 1e308).length(), 309u + 7);
    EXPECT_EQ(format("%n %*d %s %d %-", 1), "%n %*d %s %d %-");
}

TEST(Format, GroupsDigits) {
    EXPECT_EQ(format_grouped(0), "0");
    EXPECT_EQ(format_grouped(999, 2), "999");
    EXPECT_EQ(format_grouped(1234567, 14), "     1.234.567");
    EXPECT_EQ(format_grouped(10'000'000'000'000'000'000u), "1.000.000.000.000.000.000");
}

TEST(Format, ParsersSaturateAndReadOnlyTheStart) {
    EXPECT_EQ(xatoi(" -12abc"), -12);
    EXPECT_EQ(xatoi(L"+99999999999"), INT32_MAX);
    EXPECT_EQ(xatoi("-99999999999"), INT32_MIN);
    EXPECT_EQ(xatoi("true"), 0);
    EXPECT_EQ(xatoi(std::string(63, '0') + "123"), 1);

    EXPECT_EQ(xatof(L"\t+2.5e1,7"), 25);
    EXPECT_EQ(xatof("-1e999"), -INFINITY);
    EXPECT_EQ(xatof("1e-999"), 0);
    EXPECT_EQ(xatof("x"), 0);
}

}  // namespace
}  // namespace quillmark::qmkit::sys
