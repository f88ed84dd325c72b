// The message screens' rules that need no server: who a reply goes to, the subjects a reply and a
// forward make, the names the recipients field shows, and the recipient chooser's schedules and staff.
#include "messages/messagerecipientchooser.h"
#include "messages/messagetexts.h"
#include "messages/messagingcomposeviewcontroller.h"

#include "models/messagelist.h"
#include "shell/strings/appstringtable.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** The app's string table for every test of this folder, as the running app installs it. */
class MessagingStringsEnvironment : public testing::Environment {
public:
    // Qt keeps only a pointer to an installed translator and takes no ownership, so m_strings has
    // to live until TearDown has removed it. Being a member of the environment, it does.
    void SetUp() override { QCoreApplication::installTranslator(&m_strings); }
    void TearDown() override { QCoreApplication::removeTranslator(&m_strings); }

private:
    AppStringTable m_strings;
};

// gtest runs an environment's SetUp only if it is registered before the tests start, which the
// initialiser of this namespace-scope pointer does. gtest then owns and deletes the environment.
// Nothing reads the pointer, hence maybe_unused.
[[maybe_unused]] testing::Environment *const messagingStrings
    = testing::AddGlobalTestEnvironment(new MessagingStringsEnvironment);

// Builds a message whose id is fixed at 6102, as the reply rules look at the sender and the
// recipients. Repeated ids are kept as given, which the duplicate case relies on.
older::Message messageTextsMessage(const QString &sender, const QStringList &recipients)
{
    older::Message message;
    message.messageId = u"6102"_s;
    message.senderId = sender;
    for (const QString &id : recipients)
        message.recipients.push_back({id, u"Name "_s + id});
    return message;
}

// The order of `expected` counts too, since string lists compare element by element: the sender
// comes first, then the recipients in the message's order.
struct ReplyCase {
    const char *name;
    QString sender;
    QStringList recipients;
    bool toAll;
    QStringList expected;
};

TEST(MessageTexts, ARepliesGoesToOthersOnlyEachOnce)
{
    const QString me = u"77"_s;
    // With the user as 77, a reply to all of a message from 503 to 77 and 504 starts with 503,
    // drops 77 and adds 504. From 503 to 504, 504 and 503 the result is again 503, 504. When the
    // user is the sender, the recipients are answered even without toAll, as a reply to the sender
    // would go to the user.
    const std::vector<ReplyCase> cases{
        {"reply to the sender", u"503"_s, {me, u"504"_s}, false, {u"503"_s}},
        {"reply to all leaves the user out", u"503"_s, {me, u"504"_s}, true, {u"503"_s, u"504"_s}},
        {"one recipient still makes two ids", u"503"_s, {me}, true, {u"503"_s}},
        {"a recipient named twice is named once", u"503"_s, {u"504"_s, u"504"_s, u"503"_s}, true, {u"503"_s, u"504"_s}},
        {"one's own message goes to its recipients", me, {u"501"_s, u"504"_s}, false, {u"501"_s, u"504"_s}},
        {"one's own note to oneself goes nowhere", me, {me}, true, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(messageReplyRecipients(messageTextsMessage(c.sender, c.recipients), c.toAll, me), c.expected)
            << c.name;
}

TEST(MessageTexts, SubjectsAreCutToTheLimitAndBlankOnesGoAsNoSubject)
{
    EXPECT_EQ(messageReplySubject(u"Swap"_s), u"Re: Swap"_s);
    EXPECT_EQ(messageForwardSubject(u"Swap"_s), u"Fwd: Swap"_s);
    const QString long80 = QString(80, u'x');
    // The prefix "Re: " takes four characters, so 80 more make 84 and the subject has to be cut.
    // The cut falls at the end, which is why the prefix is still whole in the next check.
    EXPECT_EQ(messageReplySubject(long80).size(), messageSubjectLimit);
    EXPECT_TRUE(messageReplySubject(long80).startsWith(u"Re: x"_s));
    // Whitespace, line breaks included, counts as blank and is replaced. A subject with any other
    // character goes out as typed, outer spaces included.
    EXPECT_EQ(messageSubjectToSend(u" \n\t "_s), u"(No Subject)"_s);
    EXPECT_EQ(messageSubjectToSend(u" Hi "_s), u" Hi "_s);
    // These two checks fix the edge of the limit: 80 characters fit and 81 do not.
    EXPECT_TRUE(messageSubjectFits(long80));
    EXPECT_FALSE(messageSubjectFits(long80 + u'y')) << "a paste past the limit is refused whole";
    // The date and the sender's name stand before the quoted text, and the text itself closes the
    // body.
    const QString quoted = messageQuotedBody(u"7/10/2024 @ 9:30AM"_s, u"Ben Ortiz"_s, u"Can you cover?"_s);
    EXPECT_TRUE(quoted.contains(u"7/10/2024 @ 9:30AM"_s) && quoted.contains(u"Ben Ortiz"_s));
    EXPECT_TRUE(quoted.endsWith(u"Can you cover?"_s));
}

TEST(MessageTexts, UnknownRecipientsShowTheDefaultNameOrNothing)
{
    // A directory that knows one coworker, 501. Any other id gives nullopt, which is how a lookup
    // reports an unknown person.
    const auto nameOf = [](const QString &id) -> std::optional<QString> {
        return id == u"501"_s ? std::optional<QString>(u"Maria Alvarez"_s) : std::nullopt;
    };
    // 501 resolves through the directory, while 999 does not and takes the default name in its
    // place in the list.
    EXPECT_EQ(
        messageRecipientNames({u"501"_s, u"999"_s}, nameOf, u"Ben Ortiz"_s).joined(), u"Maria Alvarez, Ben Ortiz"_s);
    // Without a default name an unresolved id adds no entry at all, rather than a blank one. In
    // the next check the default name stands in for unresolved ids, so it adds nothing where there
    // are no recipients.
    EXPECT_EQ(messageRecipientNames({u"999"_s}, nameOf, {}).names.size(), 0) << "nothing to send to";
    EXPECT_EQ(messageRecipientNames({}, nameOf, u"Ben"_s).names.size(), 0);
}

TEST(MessageTexts, SearchesFoldCaseAndAccents)
{
    EXPECT_EQ(messagingSearchFold(u"Café"_s), messagingSearchFold(u"CAFE"_s));
    // The comparison stops after the first word. The letter Ø has no Unicode decomposition into O
    // and a mark, so its folding is left open here.
    EXPECT_EQ(messagingSearchFold(u"Jürgen Ørsted"_s).left(6), u"jurgen"_s);
}

// Schedules "Café" (Maria, Aisha, the user) and "Stockroom" (Aisha, Tomas); a schedule of the user alone.
class RecipientChooserCases : public testing::Test {
protected:
    // The user, 77, is in the staff and in two schedules, so the tests can see that 77 is left out
    // of what a schedule picks.
    [[nodiscard]] MessageRecipientChooser chooser(const QStringList &prefilled = {}) const
    {
        return MessageRecipientChooser({{u"501"_s, u"Maria Alvarez"_s, {}, {}}, {u"505"_s, u"Aisha Okafor"_s, {}, {}},
                                           {u"506"_s, u"Tomas Rivera"_s, {}, {}}, {u"77"_s, u"Ann Ng"_s, {}, {}}},
            {{u"Café"_s, {u"501"_s, u"505"_s, u"77"_s}}, {u"Stockroom"_s, {u"505"_s, u"506"_s}},
                {u"Mine"_s, {u"77"_s}}},
            u"77"_s, prefilled);
    }
};

TEST_F(RecipientChooserCases, ASchedulePicksItsMembersButTheUser)
{
    auto c = chooser();
    // The names come out sorted, although "Mine" is handed in last.
    EXPECT_EQ(c.scheduleNames(), (QStringList{u"Café"_s, u"Mine"_s, u"Stockroom"_s}));
    c.toggleSchedule(u"Café"_s);
    // Café holds 501, 505 and 77, and choosing it picks the first two.
    EXPECT_EQ(c.recipients(), (QStringList{u"501"_s, u"505"_s}));
    EXPECT_TRUE(c.isScheduleChosen(u"Café"_s));
    // Un-choosing a member un-chooses the schedule; choosing it again chooses it again.
    c.toggleContact(u"505"_s);
    // Whether a schedule reads as chosen follows from its members: with 505 gone, 501 alone no
    // longer covers Café.
    EXPECT_FALSE(c.isScheduleChosen(u"Café"_s));
    EXPECT_EQ(c.recipients(), QStringList{u"501"_s});
    c.toggleContact(u"505"_s);
    EXPECT_TRUE(c.isScheduleChosen(u"Café"_s));
    // The user's own schedule never reads as chosen from the coworkers; tapped, it shows so and adds nobody.
    EXPECT_FALSE(c.isScheduleChosen(u"Mine"_s));
    // With the user left out this schedule has no member whose choice could decide its state, so
    // the tap itself has to be remembered. Recipients stay the same both when it is chosen and
    // when it is un-chosen.
    c.toggleSchedule(u"Mine"_s);
    EXPECT_TRUE(c.isScheduleChosen(u"Mine"_s));
    EXPECT_FALSE(c.isChosen(u"77"_s));
    EXPECT_EQ(c.recipients(), (QStringList{u"501"_s, u"505"_s}));
    c.toggleSchedule(u"Mine"_s);
    EXPECT_FALSE(c.isScheduleChosen(u"Mine"_s));
    EXPECT_EQ(c.recipients(), (QStringList{u"501"_s, u"505"_s})) << "un-choosing it takes nobody away";
}

TEST_F(RecipientChooserCases, UnchoosingOneScheduleKeepsTheMembersAnotherHolds)
{
    auto c = chooser();
    c.toggleSchedule(u"Café"_s);
    c.toggleSchedule(u"Stockroom"_s);
    // Un-choosing Café would drop 501 and 505, but 505 also belongs to Stockroom, which is still
    // chosen. So 501 alone goes, leaving 505 and 506.
    c.toggleSchedule(u"Café"_s);
    EXPECT_EQ(c.recipients(), (QStringList{u"505"_s, u"506"_s}));
    EXPECT_TRUE(c.isScheduleChosen(u"Stockroom"_s));
}

TEST_F(RecipientChooserCases, PrefilledRecipientsKeepTheirOrderAndUnknownIdsStay)
{
    // Stockroom holds 505 and 506, and it counts as chosen although the ids come in the other
    // order and beside a stranger. Café lacks 501. The id 999 is in no directory and still stays a
    // recipient, so opening the chooser loses nobody.
    const auto c = chooser({u"506"_s, u"505"_s, u"999"_s});
    EXPECT_TRUE(c.isScheduleChosen(u"Stockroom"_s)) << "a reply to all that covers a schedule";
    EXPECT_FALSE(c.isScheduleChosen(u"Café"_s));
    EXPECT_EQ(c.recipients(), (QStringList{u"506"_s, u"505"_s, u"999"_s}));
}

} // namespace
} // namespace kv
