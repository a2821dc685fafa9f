// What the Windows window does with texts between its boxes, the commands and
// the clipboard: line breaks and the length that confirms a copy; and where
// it keeps the user's choices.
#include "ui/win32/platform.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using morvane::win32::AnsiLength;
using morvane::win32::IniSettings;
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

// A fresh folder standing for the user's APPDATA, and APPDATA set as each
// test needs it; both are put back afterwards.
class IniSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1];
        const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
        ASSERT_GT(length, 0U);
        appdata_ = std::wstring(temp, length) + L"morvane-settings-" +
                   std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryW(appdata_.c_str(), nullptr));
        folder_ = appdata_ + L"\\Morvane";
        file_ = folder_ + L"\\morvane.ini";
        const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
        if (size != 0) {
            std::wstring value(size, L'\0');
            value.resize(GetEnvironmentVariableW(L"APPDATA", value.data(), size));
            saved_ = value;
        }
        SetAppData(appdata_.c_str());
    }
    void TearDown() override {
        SetAppData(saved_ ? saved_->c_str() : nullptr);
        DeleteFileW(file_.c_str());
        RemoveDirectoryW(file_.c_str());
        RemoveDirectoryW(folder_.c_str());
        RemoveDirectoryW(appdata_.c_str());
    }
    static void SetAppData(const wchar_t* value) { SetEnvironmentVariableW(L"APPDATA", value); }
    static bool Exists(const std::wstring& path) {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::wstring appdata_;
    std::wstring folder_;
    std::wstring file_;
    std::optional<std::wstring> saved_;
    IniSettings settings_;
};

TEST_F(IniSettingsTest, keeps_the_style_in_a_section_of_the_ini_file) {
    EXPECT_EQ(std::nullopt, settings_.Read(u"words/style"));
    EXPECT_EQ(std::nullopt, settings_.Write(u"words/style", u"bank"));
    EXPECT_EQ(u"bank", settings_.Read(u"words/style"));
    wchar_t value[16] = {};
    GetPrivateProfileStringW(L"words", L"style", L"", value, 16, file_.c_str());
    EXPECT_STREQ(L"bank", value);
    // Another key of the section is not there; an empty value is.
    EXPECT_EQ(std::nullopt, settings_.Read(u"words/other"));
    EXPECT_EQ(std::nullopt, settings_.Write(u"words/other", u""));
    EXPECT_EQ(u"", settings_.Read(u"words/other"));
    // What another window writes is read afresh.
    WritePrivateProfileStringW(L"words", L"style", L"plain", file_.c_str());
    EXPECT_EQ(u"plain", settings_.Read(u"words/style"));
}

TEST_F(IniSettingsTest, says_why_a_choice_is_not_kept_and_writes_nowhere_else) {
    // No APPDATA, or a relative one, which would put the file wherever the
    // program was started.
    for (const wchar_t* appdata :
         {static_cast<const wchar_t*>(nullptr), L"", L"Roaming", L".\\Roaming", L"C:Roaming"}) {
        SetAppData(appdata);
        const std::optional<std::u16string> reason = settings_.Write(u"words/style", u"bank");
        ASSERT_TRUE(reason.has_value()) << (appdata != nullptr ? appdata : L"(unset)");
        EXPECT_NE(std::u16string::npos, reason->find(u"APPDATA"));
        EXPECT_EQ(std::nullopt, settings_.Read(u"words/style"));
        EXPECT_FALSE(Exists(L"Roaming"));
        EXPECT_FALSE(Exists(L"Morvane"));
    }
    // An APPDATA that is not there is not made: only the program's own folder is.
    SetAppData((appdata_ + L"\\missing").c_str());
    std::optional<std::u16string> reason = settings_.Write(u"words/style", u"bank");
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(std::u16string::npos, reason->find(u"can't be made"));
    EXPECT_FALSE(Exists(appdata_ + L"\\missing"));
    // A folder in place of the file.
    SetAppData(appdata_.c_str());
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(file_.c_str(), nullptr));
    reason = settings_.Write(u"words/style", u"bank");
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(std::u16string::npos, reason->find(u"is a folder"));
    EXPECT_EQ(std::nullopt, settings_.Read(u"words/style"));
}

}  // namespace
