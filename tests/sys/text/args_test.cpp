#include "sys/text/args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sys/io/path.h"
#include "sys/os/process.h"

namespace quillmark::qmkit::sys {
namespace {

using tokens_t = std::vector<std::wstring>;

tokens_t tokens_of(const args_c& args) {
    tokens_t tokens;
    for (const wstring_c& token : args.tokens()) tokens.emplace_back(token.c_str());
    return tokens;
}

TEST(Args, CutsTokensAtSpacesAndQuotes) {
    const struct {
        const wchar_t* text;
        tokens_t tokens;
        const wchar_t* rest;
    } cases[] = {
        {LR"(run -mode:"a b" c)", {L"run", L"-mode:a b", L"c"}, LR"(-mode:"a b" c)"},
        {L"", {}, L""},
        {LR"("C:\My Files\x.txt" -q)", {LR"(C:\My Files\x.txt)", L"-q"}, L"-q"},
        {LR"("abc def)", {L"abc def"}, L""},
        {LR"(abc ")", {L"abc", L""}, LR"(")"},
        {LR"(ab"cd "" e)", {L"abcd", L"e"}, L"e"},
        {LR"(-opt"x")", {L"-opt", L"x"}, LR"(x")"},
        {LR"(-a:b"c d)", {L"-a:bc", L"d"}, L"d"},
        {L"  a   b\tc ", {L"a", L"b\tc"}, L"b\tc "},
        {LR"(-a:"b")", {L"-a:b"}, L""},
        {LR"(-a:"b c)", {L"-a:b c"}, L""},
        {L"-a:", {L"-a:"}, L""},
    };
    args_c args;  // reused, so that leftovers of one parse would show in the next
    for (const auto& [text, tokens, rest] : cases) {
        args.parse(text);
        EXPECT_STREQ(args.whole().c_str(), text);
        EXPECT_EQ(tokens_of(args), tokens) << std::wstring(text);
        EXPECT_STREQ(args.rest().c_str(), rest) << std::wstring(text);
    }
}

TEST(Args, KeepsEachGivenValueWhole) {
    const wchar_t* const values[] = {L"a b", L"c"};
    const args_c args = args_c::args_c_from_command_line(values);
    EXPECT_STREQ(args.whole().c_str(), LR"("a b" "c")");
    EXPECT_EQ(tokens_of(args), (tokens_t{L"a b", L"c"}));
}

TEST(Args, FallsBackToTheCommandLineOfTheProcess) {
    const tokens_t tokens = tokens_of(args_c::args_c_from_command_line());
    ASSERT_FALSE(tokens.empty());
    EXPECT_STREQ(path_c::get_filename(tokens[0]).c_str(), path_c::get_filename(os_module_path()).c_str());
}

}  // namespace
}  // namespace quillmark::qmkit::sys
