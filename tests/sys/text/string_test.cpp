#include "sys/text/string.h"

#include <gtest/gtest.h>

#include "sys/text/string_list.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys {
namespace {

TEST(String, AssigningFitsAndAppendingDoubles) {
    EXPECT_EQ(string_c().capacity(), 1u);
    EXPECT_EQ(string_c("abc").capacity(), 4u);
    EXPECT_EQ(string_c("abcd").capacity(), 8u);
    EXPECT_EQ(string_c().append_n("ab", 100).capacity(), 128u);
    EXPECT_EQ(wstring_c().assign_n(L"abc", 10).capacity(), 11u);

    string_c text = "a much longer text";
    EXPECT_EQ(text.assign("abcd").capacity(), 5u);
    EXPECT_EQ(text.append("e").capacity(), 10u);
    EXPECT_EQ(text.count(), 6u);
}

TEST(String, TakesItselfNullAndInnerNuls) {
    wstring_c text = L"abc";
    EXPECT_EQ(text.append(text), L"abcabc");
    EXPECT_EQ(text.assign(text.view().substr(2)), L"cabc");
    EXPECT_EQ(text.append(std::wstring_view(L"d\0e", 3)).length(), 5u);
    EXPECT_TRUE(text.assign(nullptr).empty());
}

TEST(String, EightBitTextIsLatin1) {
    EXPECT_EQ(narrow(L"A\u00E9\u0141"), "A\xE9?");
    EXPECT_EQ(widen("A\xB0"), L"A\u00B0");
}

TEST(String, ReplacesFromLeftToRight) {
    EXPECT_EQ(wstring_c(L"aaa").replace(L"aa", L"b"), L"ba");
    EXPECT_EQ(wstring_c(L"banana").replace(L"a"), L"bnn");
    EXPECT_EQ(wstring_c(L"aa").replace(L"a", L"aa"), L"aaaa");
    EXPECT_EQ(wstring_c(L"\u0178").replace(L"x", L"y").replace(L"", L"z"), L"\u0178");
}

TEST(String, WalksThroughTokens) {
    wstring_c token;
    EXPECT_EQ(token.next_token(L"  ab cd", 0), 5);
    EXPECT_EQ(token, L"ab");
    EXPECT_EQ(token.next_token(L"  ab cd", 5), 7);
    EXPECT_EQ(token, L"cd");
    EXPECT_EQ(token.next_token(L"  ab cd", 7), -1);
    EXPECT_EQ(token, L"");
    EXPECT_EQ(token.next_token(L"a b,,", 0, L","), 5);
    EXPECT_EQ(token, L"a b");
}

TEST(StringList, SplitsIntoThePiecesThatAreNotEmpty) {
    xstring_list_c<wchar_t, int> list;
    for (const wchar_t* text : {L"/a b//c", L"", L"d/"}) list.split(text, L'/');
    wstring_c joined;
    for (const auto& [text, tag] : list) joined += text + L"|";
    EXPECT_EQ(joined, L"a b|c|d|");
}

TEST(String, DecodesUtf8) {
    const struct {
        const char* bytes;
        const wchar_t* text;
        bool whole;
    } cases[] = {
        {"\xC3\xA9\xE2\x82\xAC", L"\u00E9\u20AC", true},
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00", true},
        {"\xED\xA0\xBD\xED\xB8\x80", L"\xD83D\xDE00", true},
        {"\xC3", L"", false},
        {"A\x80Z", L"A", false},
        {"A\xFEZZZZZZZ", L"A", false},
    };
    for (const auto& [bytes, expected, whole] : cases) {
        wstring_c text = L"old";
        EXPECT_EQ(text.assign_utf8(bytes), whole) << bytes;
        EXPECT_EQ(text, expected) << bytes;
    }
}

TEST(String, EncodesUtf8AtEveryLength) {
    EXPECT_EQ(to_utf8(L"a\u20AC\xD83D"), "a\xE2\x82\xAC\xED\xA0\xBD");

    const u32 first_of_next_length[] = {0x80, 0x800, 0x10000, 0x200000, 0x4000000, 0x80000000};
    char bytes[utf8_max_bytes];
    for (size_t size = 1; const u32 limit : first_of_next_length) {
        u32 code;
        EXPECT_EQ(utf8_encode_char(bytes, limit), (size + 1) % 7);
        EXPECT_EQ(utf8_encode_char(bytes, limit - 1), size);
        EXPECT_EQ(utf8_decode_char(code, {bytes, size}), size);
        EXPECT_EQ(code, limit - 1);
        ++size;
    }
}

TEST(Text, ComparesWholeUnitsAndFoldsOnlyAscii) {
    EXPECT_EQ(xstrncmp("Abc", "abd", 2, false), 0);
    EXPECT_EQ(xstrncmp("Abc", "abd", 3, true), -1);
    EXPECT_EQ(xstrcmp("ab", "abc", false), -99);
    EXPECT_EQ(xstrcmp("\xE9", "a", true), 1);
    EXPECT_NE(xstrcmp(L"\u0141", L"A", true), 0);
    EXPECT_NE(xstrcmp(L"\u00C9", L"\u00E9", false), 0);
}

TEST(Text, BoundedCopiesCutAndTerminate) {
    char bytes[4] = "xyz";
    EXPECT_FALSE(copy_string_a(bytes, "hello", 0));
    EXPECT_TRUE(copy_string_w_to_a(bytes, L"\u0141ello", 4));
    EXPECT_STREQ(bytes, "Ael");
    EXPECT_TRUE(copy_string_a(bytes, nullptr, 4));
    EXPECT_STREQ(bytes, "");

    wchar_t units[2];
    EXPECT_TRUE(copy_string_a_to_w(units, "\xE9", 2));
    EXPECT_STREQ(units, L"\u00E9");
}

}  // namespace
}  // namespace quillmark::qmkit::sys
