// File names made valid UTF-8 for the window's title: what is well-formed
// passes as it is, each byte that is not becomes U+FFFD, and a name that
// does not fit is cut between characters.
#include "app/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* text;
    const char* expected;
};

// Every kind of sequence the program may meet in a path.
const Case cases[] = {
    {"Ascii", "/usr/bin/quatview", "/usr/bin/quatview"},
    {"TwoBytes", "/T\xC3\xA9l\xC3\xA9", "/T\xC3\xA9l\xC3\xA9"},
    {"ThreeBytes", "/\xE3\x83\x80", "/\xE3\x83\x80"},
    {"FourBytes", "/\xF0\x9F\x98\x80", "/\xF0\x9F\x98\x80"},
    {"HighestCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"Latin1Byte", "/T\xE9l\xE9", "/T\xEF\xBF\xBDl\xEF\xBF\xBD"},
    {"LoneContinuation", "a\x80z", "a\xEF\xBF\xBDz"},
    {"CutShortAtTheEnd", "a\xE3\x83", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"CutShortBeforeAscii", "\xE3\x83/", "\xEF\xBF\xBD\xEF\xBF\xBD/"},
    {"OverlongSlash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"OverlongThreeBytes", "\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"NeverALeadByte", "\xFF\xF5", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"Empty", "", ""},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ValidUtf8 : public testing::TestWithParam<Case> {};

TEST_P(ValidUtf8, KeepsWellFormedTextAndReplacesEachBadByte) {
    const Case& c = GetParam();
    char buffer[64];
    EXPECT_EQ(std::string(toValidUtf8(c.text, buffer, sizeof buffer)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ValidUtf8, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             const Case& c = info.param;
                             return std::string(c.name);
                         });

// Cut where the next character would not fit with the terminating zero.
TEST(ValidUtf8Cut, FallsBetweenCharacters) {
    char buffer[6];
    EXPECT_EQ(std::string(toValidUtf8("ab\xE3\x83\x80", buffer, 5)), "ab");
    EXPECT_EQ(std::string(toValidUtf8("ab\xE3\x83\x80", buffer, 6)), "ab\xE3\x83\x80");
    EXPECT_EQ(std::string(toValidUtf8("ab\xFF", buffer, 5)), "ab");
    EXPECT_EQ(std::string(toValidUtf8("abc", buffer, 1)), "");
}

}  // namespace
