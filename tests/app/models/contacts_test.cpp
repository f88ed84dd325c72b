/*
 * Checks two XML parsers, for the contact book and for staff entry setup, and the text a staff
 * entry shows. The contact tests share one parsed fixture, and the search test copies it because
 * filtering stores its search text and results in the parser itself. Expected fallback names and
 * separators come from localized, so these checks do not depend on the wording of the current
 * language.
 */
#include "foundation/localized.h"
#include "models/contactsparser.h"
#include "models/staffentry.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// The fixture is parsed on first use and then shared, so it is handed out as const.
const ContactsParser &fixtureContacts()
{
    static const ContactsParser parser
        = ContactsParser::initWithData(test::readSourceFile(u"testserver/fixtures/contacts/contacts.xml"_s));
    return parser;
}

TEST(ContactsParser, TheFixtureGivesContactsSchedulesAndDisabledOnesExactly)
{
    const ContactsParser &book = fixtureContacts();
    ASSERT_FALSE(book.readError());
    ASSERT_EQ(book.contacts.size(), 4u) << "a contact without an id is left out";
    const ContactPtr ann = book.contactById(u"17"_s);
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->phone, u"555-0101"_s);
    EXPECT_FALSE(book.contactById(u"18"_s)->phone) << "no attribute, no key";
    EXPECT_FALSE(book.contactById(u"99"_s));

    // A disabled schedule stays in the grouping and is missing only from the enabled ones.
    EXPECT_TRUE(book.contactsGroupedBySchedule.contains(u"Retired"_s));
    EXPECT_EQ(book.disabledSchedules, QStringList{u"Retired"_s}) << "only the exact text true disables";
    EXPECT_FALSE(book.enabledSchedules.contains(u"Retired"_s));
    EXPECT_TRUE(book.enabledSchedules.contains(u"Patio"_s));
    EXPECT_EQ(book.getSchedulesForContact(*ann), (QStringList{u"Bar"_s, u"Kitchen"_s}));
    EXPECT_EQ(book.getSchedulesStringForContact(*ann), u"Bar"_s + localized("CommaSeparator") + u"Kitchen"_s);
    EXPECT_EQ(book.getSchedulesStringForContact(*book.contactById(u"20"_s)), u"Patio"_s);

    EXPECT_EQ(ContactsParser::getNickName(*ann), u"Annie"_s);
    EXPECT_EQ(ContactsParser::getFullName(*ann), u"Ann Lee"_s);
    // getNickName can return a first and last name together, so callers cannot count on a single
    // word.
    EXPECT_EQ(ContactsParser::getNickName(*book.contactById(u"18"_s)), u"Ann Berg"_s);
    EXPECT_EQ(ContactsParser::getFullName(*book.contactById(u"20"_s)), localized("NoName"));

    // The contact element is complete but its schedule is never closed, so the group must not
    // survive the error.
    const ContactsParser broken = ContactsParser::initWithData("<envelope><schedule name=\"Bar\"><c id=\"1\"/>");
    EXPECT_TRUE(broken.readError());
    EXPECT_TRUE(broken.contactsGroupedBySchedule.empty());
}

// Words may come in any order and in any case, and each may match the name or a schedule: ann bar
// finds 17 and 18, while ann kitchen leaves only 17. Outer spaces are ignored, but a doubled space
// inside the text matches nobody. A blank search gives no contacts, not the full list, and a
// disabled schedule's name finds nothing.
TEST(ContactsParser, SearchNeedsEveryWordInTheNameOrTheSchedules)
{
    ContactsParser book = fixtureContacts();
    struct Case {
        const char16_t *search;
        QStringList ids;
    };
    for (const Case &c : {Case{u"ann bar", {u"17"_s, u"18"_s}}, Case{u"ann kitchen", {u"17"_s}},
             Case{u"  BO  ", {u"19"_s}}, Case{u"ann  lee", {}}, Case{u"", {}}, Case{u"   ", {}}, Case{u"retired", {}},
             Case{u"lee ann", {u"17"_s}}}) {
        book.searchText = QString::fromUtf16(c.search);
        book.filterContacts();
        QStringList found;
        for (const ContactPtr &contact : book.filteredContacts)
            found.append(contact->id);
        // The lists are compared in order, so this also fixes the order of the results.
        EXPECT_EQ(found, c.ids) << book.searchText.toStdString();
    }
    // The last search left contact 17 in the results, so the reset has something to clear.
    book.resetForSearch();
    EXPECT_TRUE(book.filteredContacts.empty());
}

TEST(StaffEntryParser, EachUserGetsItsOwnNameAndTypesKeepTheirTopicsAndActions)
{
    const StaffEntryParser setup
        = StaffEntryParser::initWithData(test::readSourceFile(u"testserver/fixtures/storelog/staff-setup.xml"_s));
    ASSERT_FALSE(setup.readError());
    // The id list and the name list run in parallel: index 2 is employee 19 in one and the
    // missing-name text in the other. Dropping a nameless user from just one of them would shift
    // the names that follow.
    EXPECT_EQ(setup.employeeOrder, (QStringList{u"17"_s, u"18"_s, u"19"_s, u"20"_s}));
    EXPECT_EQ(setup.employeeNameOrder, (QStringList{u"Ann Lee"_s, u"Berg"_s, localized("NoName"), u"Bo"_s}))
        << "no first name carried over, no \"(null)\", a user without a last name still listed";
    EXPECT_EQ(setup.employees.value(u"18"_s), u"Berg"_s);
    EXPECT_EQ(setup.getTypeNames(), (QStringList{u"Conduct"_s, u"Injury"_s}));

    const StaffType &conduct = setup.staffTypes[0];
    EXPECT_EQ(conduct.topicOrder, (QStringList{u"31"_s, u"32"_s}));
    EXPECT_EQ(conduct.topicNameOrder, (QStringList{u"Punctuality"_s, u"Attitude"_s}));
    EXPECT_EQ(conduct.actions.value(u"41"_s), u"Verbal Warning"_s);
    // The second type has its own action and no topics, so nothing read for the first type may
    // leak into it.
    EXPECT_EQ(setup.staffTypes[1].actionNameOrder, QStringList{u"Sent Home"_s});
    EXPECT_TRUE(setup.staffTypes[1].topics.isEmpty());
}

TEST(StaffEntry, TheDisplayStringAlwaysCountsFiveLines)
{
    StaffEntry entry;
    entry.title = u"Late again"_s;
    entry.feedbackType = u"Conduct"_s;
    entry.action = u"Verbal Warning"_s;
    entry.topic = u"Punctuality"_s;
    int lines = 0;
    const QString shown = entry.getDisplayString(&lines);
    // The count is 5 both without a detail text and with one, so it cannot be used to tell whether
    // a detail is present.
    EXPECT_EQ(lines, 5);
    EXPECT_TRUE(shown.startsWith(u"Late again\n"_s));
    EXPECT_TRUE(shown.contains(localized("Action: %@").replace(u"%@"_s, u"Verbal Warning"_s)));
    entry.detail = u"Third time this month"_s;
    EXPECT_TRUE(entry.getDisplayString(&lines).endsWith(u"Third time this month"_s));
    EXPECT_EQ(lines, 5);
}

} // namespace
