// What the Windows window does with texts between its boxes, the commands and
// the clipboard: line breaks and the length that confirms a copy.
#include "ui/win32/platform.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>

namespace {

using morvane::win32::AnsiLength;
using morvane::win32::WithCrLf;
using morvane::win32::WithLf;

TEST(LineBreaks, are_cr_lf_in_the_box_and_lf_for_the_commands) {
    struct Case {
        std::u16string_view commands;
        std::wstring_view box;
    };
    for (const Case& c :
         {Case{u"", L""}, Case{u"a", L"a"}, Case{u"\n", L"\r\n"},
          Case{u"工具简介:\n通过", L"工具简介:\r\n通过"}, Case{u"a\n\nb\n", L"a\r\n\r\nb\r\n"}}) {
        EXPECT_EQ(c.box, WithCrLf(c.commands));
        EXPECT_EQ(c.commands, WithLf(c.box));
    }
    // A pair already there is not doubled; a CR on its own stays what it is.
    EXPECT_EQ(L"a\r\nb", WithCrLf(u"a\r\nb"));
    EXPECT_EQ(u"a\rb", WithLf(L"a\rb"));
    EXPECT_EQ(u"a\r", WithLf(L"a\r"));
}

TEST(AnsiLength, counts_bytes_in_the_system_code_page) {
    EXPECT_EQ(0U, AnsiLength(u""));
    EXPECT_EQ(1U, AnsiLength(u"7"));
    EXPECT_EQ(2U, AnsiLength(u"ab"));
    // A line break counts as the CR LF that the box holds.
    EXPECT_EQ(2U, AnsiLength(u"\n"));
    EXPECT_EQ(4U, AnsiLength(u"a\nb"));
    EXPECT_EQ(6U, AnsiLength(u"a\n\nb"));
    // A Chinese character is two bytes in GBK, the code page of the systems
    // the program is made for, and three where the system's is UTF-8.
    const UINT code_page = GetACP();
    if (code_page == 936) {
        EXPECT_EQ(2U, AnsiLength(u"壹"));
        EXPECT_EQ(6U, AnsiLength(u"壹元\n"));
    } else if (code_page == CP_UTF8) {
        EXPECT_EQ(3U, AnsiLength(u"壹"));
    }
}

}  // namespace
