// The older staff list's rules: who is listed, under which letter and in which order; the search of one or
// more words over names and schedules; which numbers and addresses can be used.

#include "contacts/stafflist.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace Qt::StringLiterals;

// A contact built with the defaults has no nickname at all, which is not the same as an empty one,
// and a shared role of "true", so it belongs in the list. A test that needs somebody left out
// passes "false".
older::ContactPtr staffListContact(const QString &id, const QString &first, const QString &last,
    std::optional<QString> nick = std::nullopt, const QString &sharedRole = u"true"_s)
{
    auto contact = std::make_shared<older::Contact>();
    contact->id = id;
    contact->firstName = first;
    contact->lastName = last;
    contact->nickName = std::move(nick);
    contact->sharedRole = sharedRole;
    return contact;
}

// Stands in for the schedule lookup that staffSections calls with a contact. Only ids 1 and 2 have
// schedules, so a search word such as "kitchen" can match Ann alone.
QStringList staffListSchedules(const older::Contact &contact)
{
    if (contact.id == u"1")
        return {u"Bar"_s, u"Kitchen"_s};
    if (contact.id == u"2")
        return {u"Floor"_s};
    return {};
}

// The order is the locale's: these tests read it in American English.
class StaffListLocale {
public:
    StaffListLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Puts the earlier default back, so that the American English order does not leak into tests
    // that run later in the same process.
    ~StaffListLocale() { QLocale::setDefault(m_before); }
    StaffListLocale(const StaffListLocale &) = delete;
    StaffListLocale &operator=(const StaffListLocale &) = delete;

private:
    // A default-constructed QLocale takes the current default. Members are initialised before the
    // constructor's body runs, so this holds the locale from before setDefault.
    QLocale m_before;
};

// The people are out of order on purpose, and most stand for one rule: 4 has only a nickname, 5 no
// name, 6 the "false" role, 7 a padded lower-case name, 8 a leading digit.
std::vector<older::ContactPtr> staffListPeople()
{
    return {staffListContact(u"1"_s, u"Ann"_s, u"Lee"_s), staffListContact(u"2"_s, u"ébert"_s, u"Roy"_s),
        staffListContact(u"3"_s, u""_s, u"Zane"_s), staffListContact(u"4"_s, u""_s, u""_s, u"Kip"_s),
        staffListContact(u"5"_s, u""_s, u""_s), staffListContact(u"6"_s, u"Hidden"_s, u"Person"_s, {}, u"false"_s),
        staffListContact(u"7"_s, u"  adam "_s, u"Berg"_s), staffListContact(u"8"_s, u"2nd"_s, u"Shift"_s)};
}

TEST(StaffListSections, LettersOrderAndWhoIsLeftOut)
{
    const StaffListLocale english;
    const auto sections = staffSections(staffListPeople(), staffListSchedules);
    // Each section becomes one string, its key and then its ids in order, so a single comparison
    // checks letters, section order and the order inside a section. Adam (7) before Ann (1) gives
    // "A:7,1".
    QStringList shape;
    for (const auto &section : sections) {
        QStringList ids;
        for (const auto &person : section.people)
            ids << person.contactId;
        shape << section.key + u':' + ids.join(u',');
    }
    // A name starting with a lower-case accented letter goes under its upper-case form; no name at all
    // under "#"; a digit gets a section of its own; the "false" shared role nowhere.
    EXPECT_EQ(shape, QStringList({u"#:5"_s, u"2:8"_s, u"A:7,1"_s, u"É:2"_s, u"K:4"_s, u"Z:3"_s}));
    // Section 2 is "A", after "#" and "2"; Ann is second in it, behind Adam.
    const auto &ann = sections.at(2).people.at(1);
    EXPECT_EQ(ann.displayName, u"Ann Lee"_s);
    EXPECT_EQ(ann.schedules, u"Bar, Kitchen"_s);
}

TEST(StaffListSections, DisplayNames)
{
    struct Case {
        older::ContactPtr contact;
        QString name;
    };
    // An empty last name leaves the joining space ("Ann "), and a last name alone wins over the
    // nickname. The nickname, trimmed, counts only when the names are blank.
    const std::vector<Case> cases{{staffListContact(u"1"_s, u"Ann"_s, u"Lee"_s), u"Ann Lee"_s},
        {staffListContact(u"2"_s, u"Ann"_s, u""_s), u"Ann "_s},
        {staffListContact(u"3"_s, u""_s, u"Lee"_s, u"Nick"_s), u"Lee"_s},
        {staffListContact(u"4"_s, u" "_s, u""_s, u" Nick "_s), u"Nick"_s},
        {staffListContact(u"5"_s, u""_s, u""_s), u""_s}};
    for (const auto &c : cases)
        EXPECT_EQ(staffDisplayName(*c.contact), c.name) << c.contact->id.toStdString();
}

struct StaffSearchCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique in the suite.
    const char *name;
    // No value lists everybody, while an empty string finds nobody.
    std::optional<QString> search;
    // Ids in the expected order, which the comparison checks too.
    QStringList found;
};

class StaffListSearch : public testing::TestWithParam<StaffSearchCase> {};

TEST_P(StaffListSearch, EveryWordInTheNameOrTheSchedules)
{
    const StaffListLocale english;
    // The search runs over the finished sections, so Hidden Person (6), dropped there, cannot be
    // found by name.
    const auto sections = staffSections(staffListPeople(), staffListSchedules);
    QStringList ids;
    for (const auto &person : staffSearch(sections, GetParam().search))
        ids << person.contactId;
    EXPECT_EQ(ids, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(All, StaffListSearch,
    testing::Values(StaffSearchCase{"one_word", u"lee"_s, {u"1"_s}},
        StaffSearchCase{"two_words_name_and_schedule", u"ann kitchen"_s, {u"1"_s}},
        StaffSearchCase{"two_words_one_missing", u"ann floor"_s, {}},
        StaffSearchCase{"case_and_accents_ignored", u"EBERT"_s, {u"2"_s}},
        StaffSearchCase{"trimmed", u"  roy  "_s, {u"2"_s}},
        StaffSearchCase{"two_spaces_match_nobody", u"ann  lee"_s, {}},
        StaffSearchCase{"empty_text_matches_nobody", u""_s, {}},
        StaffSearchCase{
            "no_text_is_everybody_by_name", std::nullopt, {u"5"_s, u"8"_s, u"7"_s, u"1"_s, u"2"_s, u"4"_s, u"3"_s}},
        StaffSearchCase{"left_out_stay_out", u"hidden"_s, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StaffListActions, UsableNumbersAndAddresses)
{
    EXPECT_TRUE(staffHasNumber(u"(207) 555-0142"_s));
    EXPECT_FALSE(staffHasNumber(u"no number"_s));
    EXPECT_FALSE(staffHasNumber(u""_s));
    EXPECT_FALSE(staffHasNumber(std::nullopt));
    // An at sign between two letters is enough; without one, "ab" is refused.
    EXPECT_TRUE(staffHasEmail(u"a@b"_s));
    EXPECT_FALSE(staffHasEmail(u"ab"_s));
    EXPECT_FALSE(staffHasEmail(std::nullopt));
}

} // namespace
} // namespace kv
