#include "bridge/bridge.hpp"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>

namespace {

using morvane::AmountScript;
using morvane::CaseScript;
using morvane::RunScriptFunction;

TEST(bridge, runs_each_named_function) {
    EXPECT_EQ(u"壹元伍分", RunScriptFunction(AmountScript, "ToTrans", u"1.05"));
    EXPECT_EQ(u"壹元零伍分", RunScriptFunction(AmountScript, "ToTransBank", u"1.05"));
    EXPECT_EQ(u"1.05", RunScriptFunction(AmountScript, "ToFigures", u"壹元伍分"));
    EXPECT_EQ(u"1.05", RunScriptFunction(AmountScript, "ToFiguresBank", u"壹元零伍分"));
    EXPECT_EQ(u"ABC", RunScriptFunction(CaseScript, "toUpperCase", u"aBc"));
    EXPECT_EQ(u"abc", RunScriptFunction(CaseScript, "toLowerCase", u"aBc"));
    EXPECT_EQ(u"Ab Cd", RunScriptFunction(CaseScript, "FirstLetterCase", u"aB cD"));
}

// Every row of the table is run by its script's name for it, and has its
// function on UTF-16 and exactly one form on UTF-8.
TEST(bridge, every_conversion_is_found_by_its_name) {
    for (const morvane::NamedFunction& row : morvane::kConversions) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(&row, morvane::ScriptOf(row.script).Find(row.name));
        EXPECT_EQ(&row, morvane::FindConversion(row.conversion, row.style));
        EXPECT_NE(nullptr, row.function);
        EXPECT_EQ(1, (row.amount_writer != nullptr) + (row.case_mapping.map != nullptr) +
                         row.reads_figures);
        // The figures are read back in the row's own style.
        if (row.reads_figures) {
            EXPECT_EQ(row.style == morvane::AmountStyle::kBank, row.name.ends_with("Bank"));
        }
    }
}

struct Unknown {
    const morvane::Script* script;
    const char* name;
};

void PrintTo(const Unknown& u, std::ostream* os) {
    *os << (u.script == &AmountScript ? "AmountScript" : "CaseScript") << " \"" << u.name << '"';
}

class UnknownName : public testing::TestWithParam<Unknown> {};

TEST_P(UnknownName, gives_empty_text) {
    EXPECT_EQ(u"", RunScriptFunction(*GetParam().script, GetParam().name, u"hello 1"));
}

// Names are exact and case-sensitive, and each script knows only its own.
INSTANTIATE_TEST_SUITE_P(
    Names, UnknownName,
    testing::Values(Unknown{&AmountScript, ""}, Unknown{&AmountScript, "totrans"},
                    Unknown{&AmountScript, "ToTrans "}, Unknown{&AmountScript, "toUpperCase"},
                    Unknown{&AmountScript, "ToTransbank"}, Unknown{&AmountScript, "toFigures"},
                    Unknown{&CaseScript, "ToFigures"}, Unknown{&CaseScript, ""},
                    Unknown{&CaseScript, "ToUpperCase"}, Unknown{&CaseScript, "firstLetterCase"},
                    Unknown{&CaseScript, "ToTrans"}));

// A refusal is answered with its message, as the window shows it.
TEST(bridge, amount_functions_answer_refusals_with_their_message) {
    EXPECT_EQ(u"输入有误,请输入小数点和纯数字!",
              RunScriptFunction(AmountScript, "ToTransBank", u"1."));
    EXPECT_EQ(u"输入有误,单位重复了!", RunScriptFunction(AmountScript, "ToFigures", u"壹元壹元"));
    EXPECT_EQ(u"不合规范,角位是0时元和分之间要写零!",
              RunScriptFunction(AmountScript, "ToFiguresBank", u"壹元伍分"));
    EXPECT_EQ(u"不合规范,金额到元为止要写整!",
              RunScriptFunction(AmountScript, "ToFiguresBank", u"壹元"));
}

TEST(bridge, empty_text_reaches_the_function) {
    EXPECT_EQ(u"转换内容不能为空!", RunScriptFunction(AmountScript, "ToTrans", u""));
    EXPECT_EQ(u"转换内容不能为空!", RunScriptFunction(AmountScript, "ToTransBank", u""));
    EXPECT_EQ(u"转换内容不能为空!", RunScriptFunction(AmountScript, "ToFigures", u""));
    EXPECT_EQ(u"转换内容不能为空!", RunScriptFunction(AmountScript, "ToFiguresBank", u""));
    EXPECT_EQ(u"", RunScriptFunction(CaseScript, "toUpperCase", u""));
    EXPECT_EQ(u"", RunScriptFunction(CaseScript, "FirstLetterCase", u""));
}

TEST(bridge, text_stays_whole_and_unchanged) {
    // Characters no legacy code page holds, and an embedded U+0000, come back intact.
    const std::u16string text(u"a\0b \U0001F600 ς ж", 10);
    const std::u16string before = text;
    EXPECT_EQ(std::u16string(u"A\0B \U0001F600 Σ Ж", 10),
              RunScriptFunction(CaseScript, "toUpperCase", text));
    EXPECT_EQ(before, text);
}

// Whatever goes wrong inside a conversion, the caller gets an empty text and
// nothing escapes: not std::bad_alloc, not anything else.
std::u16string RunsOutOfMemory(std::u16string_view) {
    throw std::bad_alloc();
}
std::u16string ThrowsAnything(std::u16string_view) {
    throw 42;
}

TEST(bridge, failing_function_gives_empty_text) {
    const morvane::NamedFunction functions[] = {
        {.name = "RunsOutOfMemory", .function = &RunsOutOfMemory},
        {.name = "ThrowsAnything", .function = &ThrowsAnything}};
    const morvane::Script failing{functions};
    EXPECT_EQ(u"", RunScriptFunction(failing, "RunsOutOfMemory", u"1.05"));
    EXPECT_EQ(u"", RunScriptFunction(failing, "ThrowsAnything", u"1.05"));
}

// The call beneath says why there is no answer, so that running out of
// memory can end the program instead of passing for an empty answer.
TEST(bridge, call_tells_why_it_failed) {
    using morvane::CallScriptFunction;
    using morvane::ScriptError;
    const morvane::NamedFunction functions[] = {
        {.name = "RunsOutOfMemory", .function = &RunsOutOfMemory},
        {.name = "ThrowsAnything", .function = &ThrowsAnything}};
    const morvane::Script failing{functions};
    struct Case {
        const morvane::Script* script;
        const char* name;
        ScriptError error;
    };
    for (const Case& c : {Case{&failing, "RunsOutOfMemory", ScriptError::kOutOfMemory},
                          Case{&failing, "ThrowsAnything", ScriptError::kFailed},
                          Case{&failing, "ToTrans", ScriptError::kUnknownFunction},
                          Case{&AmountScript, "", ScriptError::kUnknownFunction},
                          Case{&CaseScript, "ToTrans", ScriptError::kUnknownFunction}}) {
        SCOPED_TRACE(c.name);
        const morvane::ScriptResult result = CallScriptFunction(*c.script, c.name, u"1.05");
        EXPECT_EQ(c.error, result.error);
        EXPECT_EQ(u"", result.text);
    }
    // An empty answer is an answer.
    const morvane::ScriptResult empty = CallScriptFunction(CaseScript, "toUpperCase", u"");
    EXPECT_EQ(ScriptError::kNone, empty.error);
    EXPECT_EQ(u"", empty.text);
    const morvane::ScriptResult words = CallScriptFunction(AmountScript, "ToTransBank", u"1.05");
    EXPECT_EQ(ScriptError::kNone, words.error);
    EXPECT_EQ(u"壹元零伍分", words.text);
}

TEST(bridge, calls_keep_nothing) {
    const std::u16string first = RunScriptFunction(CaseScript, "FirstLetterCase", u"x y");
    EXPECT_EQ(first, RunScriptFunction(CaseScript, "FirstLetterCase", u"x y"));
}

}  // namespace
