// The recipient chooser a draft opens, driven without its page: its segments and search over the rows,
// and its Done and Cancel as the compose screen that made it takes them.
#include "messages/messaginganalytics.h"
#include "messages/messagingcomposeviewcontroller.h"
#include "messages/messagingrecipientscontroller.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Keeps the screens alone. The other two calls are pure virtual duties of the interface that these
// tests do not look at.
class RecordedRecipientsAnalytics final : public MessagingAnalytics {
public:
    void logMessagingViewed() override {}
    void trackScreen(const QString &screen) override { screens << screen; }
    void trackEvent(const QString &, const QString &, const QString &) override {}

    QStringList screens;
};

// Schedules "Café" (José, Aisha, the user) and "Stockroom" (Aisha, Tomas).
MessageRecipientChooser recipientsChoice(const QStringList &prefilled = {})
{
    // The schedules are handed in out of order, so the tests can see them sorted. The user, 77, is
    // in Café but not among the coworkers. The third field of a coworker lists the schedules shown
    // under the name.
    return MessageRecipientChooser(
        {{u"501"_s, u"José Álvarez"_s, {u"Café"_s}, {}}, {u"505"_s, u"Aisha Okafor"_s, {u"Café"_s, u"Stockroom"_s}, {}},
            {u"506"_s, u"Tomas Rivera"_s, {u"Stockroom"_s}, {}}},
        {{u"Stockroom"_s, {u"505"_s, u"506"_s}}, {u"Café"_s, {u"501"_s, u"505"_s, u"77"_s}}}, u"77"_s, prefilled);
}

// A key is a schedule's name in the first segment and a coworker's id in the second, so the keys
// also tell which list is showing.
QStringList rowKeys(const MessagingRecipientsController &chooser)
{
    QStringList keys;
    for (const auto &row : chooser.rowModel().items())
        keys.append(row.key);
    return keys;
}

TEST(MessagingRecipients, TheSegmentsListSchedulesOrCoworkersAndTheSearchFoldsCaseAndAccents)
{
    // The second argument tells whether the store has schedules to offer.
    MessagingRecipientsController chooser(recipientsChoice(), true);
    QAbstractItemModelTester tester(chooser.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(chooser.segment(), 0) << "a store with schedules starts on them";
    EXPECT_EQ(rowKeys(chooser), (QStringList{u"Café"_s, u"Stockroom"_s}));
    EXPECT_TRUE(chooser.rowModel().items().front().isSchedule);

    // A segment past the last is brought down to the last, 1.
    chooser.setSegment(7);
    ASSERT_EQ(chooser.segment(), 1);
    EXPECT_EQ(rowKeys(chooser), (QStringList{u"501"_s, u"505"_s, u"506"_s}));
    const MessageRecipientRow jose = chooser.rowModel().items().front();
    // One letter from each of the two names. The accent stays, since folding serves the search and
    // not what is shown.
    EXPECT_EQ(jose.initials, u"JÁ"_s);
    EXPECT_EQ(jose.detail, u"Café"_s);
    EXPECT_EQ(chooser.rowModel().items().at(1).detail, u"Café, Stockroom"_s);

    // The spaces around the text are ignored, and "jose" finds "José" with both sides folded.
    chooser.setSearch(u"  jose "_s);
    EXPECT_EQ(rowKeys(chooser), QStringList{u"501"_s});
    chooser.setSegment(0);
    chooser.setSearch(u"CAFE"_s);
    EXPECT_EQ(rowKeys(chooser), QStringList{u"Café"_s}) << "the search stays across the segments";
    chooser.setSearch(u"nobody"_s);
    EXPECT_TRUE(rowKeys(chooser).isEmpty());

    // Without a schedule module only the coworkers are offered.
    MessagingRecipientsController staffOnly(recipientsChoice(), false);
    EXPECT_EQ(staffOnly.segment(), 1);
    // Asking for the schedules changes nothing when there are none to offer, so the list cannot
    // end up on a segment that is not there.
    staffOnly.setSegment(0);
    EXPECT_EQ(staffOnly.segment(), 1);
    EXPECT_EQ(rowKeys(staffOnly).size(), 3);
}

TEST(MessagingRecipients, ARowTappedShowsWhatItChoseAndDoneHandsTheChoiceBack)
{
    // 999 is neither a coworker nor in a schedule, which shows that toggling others does not lose
    // it.
    MessagingRecipientsController chooser(recipientsChoice({u"999"_s}), true);
    QSignalSpy finished(&chooser, &MessagingRecipientsController::finished);
    QSignalSpy cancelled(&chooser, &MessagingRecipientsController::cancelled);
    // Picks 501 and 505. Stockroom, the last row, still lacks 506 and so does not read as chosen.
    chooser.toggleRow(u"Café"_s, true);
    EXPECT_TRUE(chooser.rowModel().items().front().chosen);
    EXPECT_FALSE(chooser.rowModel().items().back().chosen);
    chooser.setSegment(1);
    chooser.toggleRow(u"506"_s, false);
    EXPECT_TRUE(chooser.rowModel().items().back().chosen);
    chooser.setSegment(0);
    EXPECT_TRUE(chooser.rowModel().items().back().chosen) << "Aisha and Tomas make the stockroom whole";
    EXPECT_TRUE(finished.isEmpty()) << "nothing goes back before Done";

    chooser.done();
    ASSERT_EQ(finished.size(), 1);
    // The signal's one argument is the whole list: 999 from the draft first, then 501 and 505 from
    // Café, then 506 in the order of choosing.
    EXPECT_EQ(finished.front().front().toStringList(), (QStringList{u"999"_s, u"501"_s, u"505"_s, u"506"_s}));
    // The chooser just reports the tap, even after Done. Closing is up to the compose screen that
    // listens.
    chooser.cancel();
    EXPECT_EQ(cancelled.size(), 1);
}

class MessagingComposeRecipients : public testing::Test {
protected:
    // The draft has one recipient, 501, and no directory is given, so the chooser opens without
    // coworkers or schedules. No messaging service is set either, so these tests must not send.
    void make(bool canChangeRecipients)
    {
        MessagingComposeViewController::Dependencies deps;
        deps.ownId = u"77"_s;
        deps.canChangeRecipients = canChangeRecipients;
        deps.analytics = analytics;
        MessagingComposeViewController::Draft draft;
        draft.recipients = {u"501"_s};
        compose = std::make_unique<MessagingComposeViewController>(std::move(deps), std::move(draft));
    }

    std::shared_ptr<RecordedRecipientsAnalytics> analytics = std::make_shared<RecordedRecipientsAnalytics>();
    std::unique_ptr<MessagingComposeViewController> compose;
};

TEST_F(MessagingComposeRecipients, CancelDropsTheChoiceDoneTakesItAndEachOpeningStartsAfresh)
{
    make(true);
    // Watches the whole test: a cancel must leave it empty, and Done must bring it to one.
    QSignalSpy recipientsChanged(compose.get(), &MessagingComposeViewController::recipientsChanged);
    compose->openChooser();
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // below without touching freed memory.
    QPointer<MessagingRecipientsController> first = compose->recipientsChooser();
    ASSERT_TRUE(first);
    EXPECT_TRUE(compose->chooserShown());
    EXPECT_EQ(analytics->screens, QStringList{u"Message Recipients Screen"_s});
    compose->openChooser();
    EXPECT_EQ(compose->recipientsChooser(), first) << "an open chooser stays as it is";

    // The draft's one recipient, unknown to an empty directory, is un-chosen and the choice dropped.
    first->toggleRow(u"501"_s, false);
    // An ASSERT, because the cancel proves nothing unless the choice really differs from the draft
    // by now.
    ASSERT_TRUE(first->recipients().isEmpty());
    first->cancel();
    EXPECT_FALSE(compose->chooserShown());
    // The compose screen lets go of the chooser at once, while the object itself lives on until
    // its deferred deletion runs.
    EXPECT_EQ(compose->recipientsChooser(), nullptr);
    EXPECT_EQ(compose->recipients(), QStringList{u"501"_s});
    EXPECT_TRUE(recipientsChanged.isEmpty());
    // No event loop runs in this test, so the posted deletion has to be delivered by hand. Without
    // this line `first` would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "a closed chooser goes";

    compose->openChooser();
    MessagingRecipientsController *second = compose->recipientsChooser();
    ASSERT_TRUE(second);
    // The first chooser had been emptied, so 501 can only have come from the draft.
    EXPECT_EQ(second->recipients(), QStringList{u"501"_s}) << "made again on the draft's recipients";
    second->toggleRow(u"501"_s, false);
    second->done();
    EXPECT_FALSE(compose->chooserShown());
    // Done hands back an empty choice as it is: the draft does not fall back to its former
    // recipient, and without one it cannot be sent.
    EXPECT_TRUE(compose->recipients().isEmpty());
    EXPECT_EQ(recipientsChanged.size(), 1);
    EXPECT_FALSE(compose->canSend());
}

TEST_F(MessagingComposeRecipients, WithoutTheRightToChooseNoChooserOpens)
{
    make(false);
    // The right is checked in the call itself, not just by a hidden button. The screen is not
    // tracked either, since it was not shown.
    compose->openChooser();
    EXPECT_FALSE(compose->chooserShown());
    EXPECT_TRUE(analytics->screens.isEmpty());
}

} // namespace
} // namespace kv
