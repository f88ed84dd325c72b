/*
 * Exercises the small text helpers, namely setting parsing, URL and email checks, empty-text
 * handling and hex output, along with a function that groups a sequence by key. The first three
 * run as tables of named texts with an expected verdict, and the rest are direct checks.
 */
#include "dto/util/categorise.h"
#include "dto/util/stringhelpers.h"

#include <gtest/gtest.h>

#include <QList>

using namespace Qt::StringLiterals;

namespace {

// One row shape serves all three tables. The text is UTF-16 ending in a zero, which is how
// QString::fromUtf16 finds its length when none is given.
struct TextCase {
    const char *name;
    const char16_t *text;
    bool expected;
};

class BoolSetting : public testing::TestWithParam<TextCase> {};
TEST_P(BoolSetting, Parses)
{
    EXPECT_EQ(kv::parseBoolSetting(QString::fromUtf16(GetParam().text)), GetParam().expected);
}
// Surrounding blanks, tabs and line ends are ignored, and so is case. What remains must be the
// whole word: "true1" and "ye s" are false, and so are "on" and "y".
INSTANTIATE_TEST_SUITE_P(Texts, BoolSetting,
    testing::Values(TextCase{"yes_padded", u" yes\n", true}, TextCase{"upper_true", u"TRUE", true},
        TextCase{"mixed_yes", u"Yes", true}, TextCase{"padded_true", u" TRUE ", true}, TextCase{"one", u"1", true},
        TextCase{"tab_one", u"\t1\r\n", true}, TextCase{"true1", u"true1", false}, TextCase{"on", u"on", false},
        TextCase{"y", u"y", false}, TextCase{"zero", u"0", false}, TextCase{"empty", u"", false},
        TextCase{"inner_blank", u"ye s", false}),
    [](const auto &i) { return std::string(i.param.name); });

class UrlCheck : public testing::TestWithParam<TextCase> {};
TEST_P(UrlCheck, NeedsSchemeAndHost)
{
    EXPECT_EQ(kv::canBeRepresentedAsUrl(QString::fromUtf16(GetParam().text)), GetParam().expected);
}
// Having a scheme is not enough, since mailto has one but no host. A port above 65535 makes the
// URL invalid, as does a blank inside the host.
INSTANTIATE_TEST_SUITE_P(Texts, UrlCheck,
    testing::Values(TextCase{"absolute", u"https://api.example.com/kv/rest/x?a=1", true},
        TextCase{"with_port", u"http://127.0.0.1:8080/", true}, TextCase{"bare_path", u"/kv/rest/x", false},
        TextCase{"opaque", u"mailto:someone@example.com", false}, TextCase{"no_host", u"https://", false},
        TextCase{"blank_in_host", u"http://exa mple.com/", false},
        TextCase{"bad_port", u"http://example.com:99999999999/", false}, TextCase{"empty", u"", false}),
    [](const auto &i) { return std::string(i.param.name); });

class EmailCheck : public testing::TestWithParam<TextCase> {};
TEST_P(EmailCheck, MatchesWholeText)
{
    EXPECT_EQ(kv::isValid(QString::fromUtf16(GetParam().text)), GetParam().expected);
}
// The whole text has to match, so a leading blank or trailing words fail it. The last part of the
// domain needs more than one letter: example.c is refused.
INSTANTIATE_TEST_SUITE_P(Texts, EmailCheck,
    testing::Values(TextCase{"upper_both_parts", u"Ann.Lee@Example.COM", true},
        TextCase{"local_specials", u"a.b_c%d+e-f@mail.example.org", true},
        TextCase{"single_letter_tld", u"ann@example.c", false}, TextCase{"no_dot_after_at", u"ann@localhost", false},
        TextCase{"nothing_before_at", u"@example.com", false}, TextCase{"trailing_text", u"ann@example.com x", false},
        TextCase{"leading_blank", u" ann@example.com", false}, TextCase{"two_ats", u"a@b@example.com", false},
        TextCase{"non_ascii", u"ännä@example.com", false}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(StringHelpers, AbsentEmailIsInvalid)
{
    EXPECT_FALSE(kv::isValid(std::nullopt));
}

TEST(StringHelpers, NilIfEmptyKeepsBlanks)
{
    // A null and an empty QString both become nullopt, but a single blank counts as content and is
    // returned untrimmed.
    EXPECT_FALSE(kv::nilIfEmpty(QString()).has_value());
    EXPECT_FALSE(kv::nilIfEmpty(u""_s).has_value());
    EXPECT_EQ(kv::nilIfEmpty(u" "_s), u" "_s);
}

TEST(StringHelpers, HexAndFlagText)
{
    // The explicit length is needed because the first byte is zero; without it the array would end
    // before its first byte. Each byte gives two lower-case digits, so 0x00 becomes "00".
    EXPECT_EQ(kv::hexSting(QByteArray("\x00\xAB\x10", 3)), u"00ab10"_s);
    EXPECT_EQ(kv::hexString(QByteArray("\xFF\x01", 2)), u"ff01"_s);
    EXPECT_EQ(kv::hexSting(QByteArray()), QString());
    EXPECT_EQ(kv::stringForm(true), u"true"_s);
    EXPECT_EQ(kv::stringForm(false), u"false"_s);
}

TEST(Categorise, GroupsInOrder)
{
    // Counts the calls to show that the key function runs once per element, which matters if it is
    // costly or has side effects.
    int calls = 0;
    const auto groups = kv::categorise(std::vector<int>{1, 2, 3, 4}, [&](int v) {
        ++calls;
        return v % 2 ? u"odd"_s : u"even"_s;
    });
    EXPECT_EQ(calls, 4);
    ASSERT_EQ(groups.size(), 2u);
    // Elements keep their input order inside each group: 1 comes before 3.
    EXPECT_EQ(groups.at(u"odd"_s), (std::vector<int>{1, 3}));
    EXPECT_EQ(groups.at(u"even"_s), (std::vector<int>{2, 4}));

    EXPECT_TRUE(kv::categorise(QList<QString>{}, [](const QString &s) { return s.size(); }).empty());
}

} // namespace
