// The message folders over real HTTP against the loopback server's demo messages, signed in as the
// fixture user in the demo employee's place: pages, paging and search, the read mark and the body, single
// and multiple deletion, the terms of use before the first message, and sending a new message, a reply to
// all and a send that fails.
#include "app/datacache/datacacheharness.h"
#include "app/shell/fixedauthorization.h"
#include "dto/account/kvperm.h"
#include "foundation/deviceenvironment.h"

#include "messages/messaginganalytics.h"
#include "messages/messagingcomposeviewcontroller.h"
#include "messages/messagingmasterfolderviewcontroller.h"
#include "services/kvmessagingservice.h"
#include "testserver/routes/demomessages.h"
#include "testserver/routes/demostate.h"

#include "mobilecore/util/defaultsstore.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The demo messages are seeded for this id, and replies to all must leave it out.
constexpr qint64 messagingFolderUser = 77;

/** The screens' analytics as "category|action|label" lines, or the screen's name alone. */
class RecordedMessagingAnalytics final : public MessagingAnalytics {
public:
    void logMessagingViewed() override { lines << u"viewed"_s; }
    void trackScreen(const QString &screen) override { lines << screen; }
    // Joined into one string, an event can be counted or compared like a screen name, for example
    // "Network|Problem Loading|Data Stale".
    void trackEvent(const QString &category, const QString &action, const QString &label) override
    {
        lines << category + u'|' + action + u'|' + label;
    }

    QStringList lines;
};

class MessagingFolderHttp : public testing::Test {
protected:
    // The messages are on the server before the user signs in. If signing in fails, the fatal
    // failure ends SetUp and gtest skips the test's body. The defaults live in a fresh temporary
    // folder, so the terms count as not accepted unless a test says otherwise.
    void SetUp() override
    {
        testserver::seedDemoMessages(h.server, messagingFolderUser);
        ASSERT_NO_FATAL_FAILURE(h.signIn());
        auth->employeePermissions = {KV_PERM::messaging, KV_PERM::replyToMessages, KV_PERM::messageCoworkers};
        defaults = std::make_unique<DefaultsStore>(dir.filePath(u"defaults.ini"_s));
    }

    // Kept out of SetUp so that a test can first store defaults, add a failing route or set the
    // device's time zone. A test calls it once before it touches `controller`.
    void make(int pageSize = MessagingMasterFolderViewController::pageSize)
    {
        MessagingMasterFolderViewController::Dependencies deps;
        deps.cache = h.cache.get();
        deps.auth = auth;
        deps.messaging = std::make_shared<KVMessagingService>(h.context);
        deps.defaults = defaults.get();
        deps.pageSize = pageSize;
        deps.analytics = analytics;
        controller = std::make_unique<MessagingMasterFolderViewController>(std::move(deps));
        // Checks the row model's signals and indexes on every change, and in Fatal mode ends the
        // whole run at the first broken rule.
        tester = std::make_unique<QAbstractItemModelTester>(
            controller->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    /** Runs `action` and waits until the load it starts has ended. */
    bool loads(const std::function<void()> &action)
    {
        // The load may also end in failure: the signal tells that it is over, not that it went
        // well. The tests of failed loads use this too.
        QSignalSpy finished(controller.get(), &MessagingMasterFolderViewController::loadFinished);
        action();
        // wait() counts only signals that arrive after it starts. The load therefore has to end
        // through the event loop; a loadFinished sent from inside action() would be missed, and
        // this would time out after 20 seconds.
        return finished.wait(20000);
    }

    // Reads recipient ids, which differ from message ids: the row with 7101 belongs to message
    // 6101, and 7103 to 6102. Rows come in the order shown.
    [[nodiscard]] QStringList shownIds() const
    {
        QStringList ids;
        for (const auto &row : controller->rowModel().items())
            ids.append(row.recipId);
        return ids;
    }

    // Lists what reached the server, in the order the server holds it, so tests can check both the
    // last request and how many there were.
    [[nodiscard]] QStringList pathsUnder(const QString &prefix) const
    {
        QStringList paths;
        for (const auto &request : h.server.requests())
            if (request.path.startsWith(prefix))
                paths.append(request.path);
        return paths;
    }

    [[nodiscard]] QString formValue(const QString &name) const
    {
        const auto sends = h.requestsAt(u"/kv/rest/message/sendMessage/"_s);
        if (sends.isEmpty())
            return u"<none>"_s;
        for (const auto &item : sends.last().formItems())
            if (item.first == name)
                return item.second;
        return u"<absent>"_s;
    }

    MessagingComposeViewController *openedCompose() const { return controller->compose(); }

    // Members are destroyed from the last to the first: the model tester goes before the
    // controller, and the controller before the defaults and the harness's cache, to which it
    // holds plain pointers.
    test::DataCacheHarness h;
    std::shared_ptr<test::FixedAuthorization> auth = std::make_shared<test::FixedAuthorization>();
    QTemporaryDir dir;
    std::unique_ptr<DefaultsStore> defaults;
    std::shared_ptr<RecordedMessagingAnalytics> analytics = std::make_shared<RecordedMessagingAnalytics>();
    std::unique_ptr<MessagingMasterFolderViewController> controller;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(MessagingFolderHttp, PagesOfTheFolderNewestFirstThenTheNextPageAndASearch)
{
    // The inbox holds three messages, so pages of two give one full page and one short one.
    make(2);
    ASSERT_TRUE(loads([&] { controller->reload(); }));
    EXPECT_EQ(shownIds(), (QStringList{u"7101"_s, u"7103"_s}));
    EXPECT_TRUE(controller->moreToLoad()) << "a full page";
    EXPECT_TRUE(controller->rowModel().items().front().unread);
    EXPECT_TRUE(controller->rowModel().items().front().priority);
    // The last part is the page size and the one before it the search text, with "(null)" standing
    // for no search.
    EXPECT_EQ(pathsUnder(u"/kv/rest/message/getmessages/"_s).last(), u"/kv/rest/message/getmessages/0/0/(null)/2"_s);

    // The next page starts before the oldest message held.
    ASSERT_TRUE(loads([&] { controller->loadMore(); }));
    EXPECT_EQ(shownIds(), (QStringList{u"7101"_s, u"7103"_s, u"7104"_s}));
    // The second page brought one message where two were asked for, and a short page means the end
    // of the folder.
    EXPECT_FALSE(controller->moreToLoad());
    const QString nextPage = pathsUnder(u"/kv/rest/message/getmessages/"_s).last();
    // The first page asks with 0/0, so another beginning shows that the position of the oldest
    // message held was sent along.
    EXPECT_FALSE(nextPage.startsWith(u"/kv/rest/message/getmessages/0/0/"_s)) << nextPage.toStdString();

    ASSERT_TRUE(loads([&] { controller->search(u"saturday"_s); }));
    EXPECT_EQ(shownIds(), QStringList{u"7103"_s});
    EXPECT_EQ(pathsUnder(u"/kv/rest/message/getmessages/"_s).last(), u"/kv/rest/message/getmessages/0/0/saturday/2"_s);
    // Spaces alone are no search text. The folder is loaded from its first page again, so the list
    // is back to two rows, not the three it had grown to.
    ASSERT_TRUE(loads([&] { controller->search(u"   "_s); })) << "an empty search acts as cancel";
    EXPECT_EQ(shownIds(), (QStringList{u"7101"_s, u"7103"_s}));

    // The trash holds its own message and offers no deletion.
    ASSERT_TRUE(loads([&] { controller->chooseFolder(MessagingMasterFolderViewController::Trash); }));
    EXPECT_EQ(shownIds(), QStringList{u"7108"_s});
    EXPECT_FALSE(controller->canDelete());
    // Empties the record so that the last check sees the calls from here on.
    h.server.clearRequests();
    controller->deleteMessage(0);
    // Choosing several rows serves deletion, so the trash refuses the mode itself.
    controller->setEditing(true);
    EXPECT_FALSE(controller->editing());
    EXPECT_TRUE(pathsUnder(u"/kv/rest/message/delete/"_s).isEmpty());
}

TEST_F(MessagingFolderHttp, OpeningAnUnreadMessageMarksItReadAndFetchesItsBodyOnce)
{
    make();
    ASSERT_TRUE(loads([&] { controller->reload(); }));
    // Opening starts two independent requests, one for the body and one for the read mark. Either
    // may be answered first, so each result is waited for on its own.
    controller->openMessage(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->messageDetail()->detail().body.contains(u"schedule is posted"_s); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->rowModel().items().front().unread; }, 20000));
    // The mark goes out under the recipient id, 7101, while the body is asked for under the
    // message id, 6101.
    EXPECT_EQ(pathsUnder(u"/kv/rest/message/status/"_s), QStringList{u"/kv/rest/message/status/7101/3001"_s});
    EXPECT_EQ(controller->messageDetail()->detail().sender, u"Maria Alvarez"_s);
    // The first row of three: nothing before it, something after it.
    EXPECT_FALSE(controller->messageDetail()->detail().hasPrevious);
    EXPECT_TRUE(controller->messageDetail()->detail().hasNext);

    // A read message sends no mark; stepping past the end stays on the last row.
    controller->openMessage(2);
    // Row 2 is the last, so the step has nowhere to go and the selection holds. The step back from
    // row 0 does the same at the other end.
    controller->nextMessage();
    EXPECT_EQ(controller->selectedIndex(), 2);
    controller->openMessage(0);
    controller->previousMessage();
    EXPECT_EQ(controller->selectedIndex(), 0);
    // Gives a wrongly repeated request time to reach the server. Without the pause, the counts of
    // one could be read too early. Row 0 was opened twice by now, and its body was still fetched
    // once.
    QTest::qWait(200);
    EXPECT_EQ(pathsUnder(u"/kv/rest/message/status/"_s).size(), 1);
    EXPECT_EQ(pathsUnder(u"/kv/rest/message/getsingle/6101/"_s).size(), 1) << "a body is fetched once";
}

TEST_F(MessagingFolderHttp, DeletingOneAndSeveralMovesThemToTheTrash)
{
    make();
    ASSERT_TRUE(loads([&] { controller->reload(); }));
    // The detail has to be open on the row before it goes, to show what happens to an open
    // message.
    controller->openMessage(1);
    controller->deleteMessage(1);
    // Waits for the row to go and for the loading to end. The row count alone could be right while
    // a load is still under way, and the next steps would then run into it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds().size() == 2 && !controller->loadRequest()->isBusy(); }, 20000));
    EXPECT_EQ(pathsUnder(u"/kv/rest/message/delete/"_s), QStringList{u"/kv/rest/message/delete/7103/"_s});
    EXPECT_EQ(shownIds(), (QStringList{u"7101"_s, u"7104"_s}));
    EXPECT_TRUE(controller->detailShown()) << "the open detail shows the message that took the deleted row";
    // Row 1 held 7103. With it gone, 7104 moves up from row 2 to row 1, so the same index now
    // shows the next message.
    EXPECT_EQ(controller->selectedIndex(), 1);

    controller->setEditing(true);
    ASSERT_TRUE(controller->editing());
    controller->chooseAll();
    EXPECT_EQ(controller->chosenCount(), 2);
    controller->deleteChosen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds().isEmpty() && !controller->loadRequest()->isBusy(); }, 20000));
    // Several messages go in one request with their ids joined by a comma, not in one request
    // each. A single deletion uses a path of its own.
    EXPECT_EQ(pathsUnder(u"/kv/rest/message/changestatusofmessages/"_s),
        QStringList{u"/kv/rest/message/changestatusofmessages/7101,7104/3002/"_s});
    EXPECT_TRUE(shownIds().isEmpty());
    // The mode ends with the deletion, as there is nothing left to choose.
    EXPECT_FALSE(controller->editing());

    ASSERT_TRUE(loads([&] { controller->chooseFolder(MessagingMasterFolderViewController::Trash); }));
    // The trash began with 7108 and has gained 7103, 7101 and 7104.
    EXPECT_EQ(shownIds().size(), 4);
}

TEST_F(MessagingFolderHttp, TheTermsComeBeforeTheFirstMessageUntilAccepted)
{
    make();
    // The folder has not been loaded here: composing does not depend on it.
    controller->composeNew();
    EXPECT_TRUE(controller->termsShown());
    // Declining stores nothing, so the next attempt finds the terms as open as before.
    controller->declineTerms();
    EXPECT_FALSE(controller->termsShown());
    EXPECT_FALSE(openedCompose()) << "declining opens nothing";
    controller->composeNew();
    ASSERT_TRUE(controller->termsShown()) << "and asks again next time";
    // Accepting does two things: it stores the answer and goes on to the message the user asked
    // for, without a second tap.
    controller->acceptTerms();
    EXPECT_FALSE(controller->termsShown());
    ASSERT_TRUE(openedCompose());
    EXPECT_TRUE(defaults->value(u"TOUAccepted"_s).toBool());
    // The draft is closed first, so that the compose screen checked at the end is a new one,
    // opened with the stored answer alone.
    controller->closeCompose();
    controller->composeNew();
    EXPECT_FALSE(controller->termsShown());
    EXPECT_TRUE(openedCompose());
}

TEST_F(MessagingFolderHttp, ANewMessageToAChosenCoworkerReachesHisInbox)
{
    // Stands for terms accepted earlier. Without it composeNew() would show the terms and
    // openedCompose() would be null.
    defaults->setValue(u"TOUAccepted"_s, true);
    make();
    ASSERT_TRUE(loads([&] { controller->reload(); }));
    controller->composeNew();
    MessagingComposeViewController *compose = openedCompose();
    ASSERT_TRUE(compose);
    EXPECT_FALSE(compose->canSend()) << "no recipient yet";
    compose->openChooser();
    ASSERT_TRUE(compose->chooserShown());
    MessagingRecipientsController *chooser = compose->recipientsChooser();
    ASSERT_TRUE(chooser);
    QAbstractItemModelTester chooserTester(chooser->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Segment 1 lists the coworkers, and segment 0 the schedules.
    chooser->setSegment(1);
    chooser->setSearch(u"ALVA"_s);
    ASSERT_EQ(chooser->rowModel().items().size(), 1);
    // The second argument tells whether the key names a schedule. Here it is a coworker's id, so
    // it is false.
    chooser->toggleRow(u"501"_s, false);
    EXPECT_TRUE(chooser->rowModel().items().front().chosen);
    chooser->done();
    EXPECT_FALSE(compose->chooserShown());
    EXPECT_EQ(compose->recipientsText(), u"Maria Alvarez"_s);
    // A recipient is enough to send: subject and body are still untouched at this point.
    ASSERT_TRUE(compose->canSend());
    compose->setSubject(u" \n "_s);
    compose->setBody(u"Can I swap Friday?"_s);

    // The spy is set before send() and also shows later tests' pattern: `sent` stands for a send
    // the server took.
    QSignalSpy sent(compose, &MessagingComposeViewController::sent);
    compose->send();
    ASSERT_TRUE(sent.wait(20000));
    EXPECT_EQ(formValue(u"recips"_s), u"501"_s);
    EXPECT_EQ(formValue(u"subject"_s), u"(No Subject)"_s);
    EXPECT_EQ(formValue(u"type"_s), u"2000"_s);
    // A new message leaves the field out altogether instead of sending it empty.
    EXPECT_EQ(formValue(u"replyTo"_s), u"<absent>"_s);
    // Closing may come after the signal, hence the wait. From here on `compose` may point to a
    // destroyed screen, so the check asks the controller instead.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !openedCompose(); }, 5000)) << "a send the server took closes it";
    // Reads the server's own state as coworker 501, so the message is seen to have arrived and not
    // just to have been sent.
    const QByteArray inbox = testserver::demoMessageFolder(*testserver::demoMessages(h.server), 501, 0, 0, {}, 100);
    EXPECT_TRUE(inbox.contains("Can I swap Friday?") || inbox.contains("(No Subject)"));
}

TEST_F(MessagingFolderHttp, AReplyToAllLeavesTheUserOutAndNamesTheMessageAnswered)
{
    defaults->setValue(u"TOUAccepted"_s, true);
    make();
    ASSERT_TRUE(loads([&] { controller->reload(); }));
    controller->openMessage(1);
    controller->messageDetail()->replyAll();
    MessagingComposeViewController *compose = openedCompose();
    ASSERT_TRUE(compose);
    // Row 1 is message 6102 from 503, sent to the user and 504. The sender comes first and the
    // user is left out.
    EXPECT_EQ(compose->recipients(), (QStringList{u"503"_s, u"504"_s}));
    EXPECT_EQ(compose->title(), u"Reply All"_s);
    EXPECT_EQ(compose->subject(), u"Re: Swap on Saturday?"_s);
    EXPECT_TRUE(compose->isReply());
    QSignalSpy sent(compose, &MessagingComposeViewController::sent);
    // A reply can go out as it opens, since its recipients and subject are already filled in.
    compose->send();
    ASSERT_TRUE(sent.wait(20000));
    EXPECT_EQ(formValue(u"recips"_s), u"503,504"_s);
    // The reply names the message id, 6102, and not 7103, the recipient id of the row it was
    // opened from.
    EXPECT_EQ(formValue(u"replyTo"_s), u"6102"_s);
}

TEST_F(MessagingFolderHttp, AFailedSendKeepsTheDraftAndSaysWhy)
{
    defaults->setValue(u"TOUAccepted"_s, true);
    make();
    ASSERT_TRUE(loads([&] { controller->reload(); }));
    controller->openMessage(0);
    controller->messageDetail()->reply();
    MessagingComposeViewController *compose = openedCompose();
    ASSERT_TRUE(compose);
    compose->setBody(u"On my way"_s);
    // Added after the folder has loaded, this route answers in place of the demo one, so the send
    // alone fails.
    h.server.addRoute(
        testserver::Method::Post, u"/kv/rest/message/sendMessage/"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    QSignalSpy sent(compose, &MessagingComposeViewController::sent);
    compose->send();
    // The error text is part of the condition because the end of sending alone would not tell that
    // a reason was given.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !compose->sending() && !compose->errorText().isEmpty(); }, 20000));
    EXPECT_TRUE(sent.isEmpty());
    // The same object, not a new screen filled with the same text.
    EXPECT_EQ(openedCompose(), compose) << "the screen stays with the draft";
    EXPECT_EQ(compose->body(), u"On my way"_s);
    EXPECT_EQ(compose->recipients(), QStringList{u"501"_s});
    EXPECT_TRUE(compose->canSend()) << "ready for another try";
}

TEST_F(MessagingFolderHttp, TheListDatesEachMessageAsTheDeviceReadsTheDay)
{
    // A device fourteen hours ahead of the UTC day, in a locale that writes the day first.
    DeviceEnvironment device = DeviceEnvironment::system();
    // This zone is UTC+14, so a message sent at 10:10 UTC is already dated the next day. A list
    // that used the UTC day would show another date.
    device.timeZoneId = u"Pacific/Kiritimati"_s;
    device.localeId = u"en_GB"_s;
    // Set before the controller is made, and in place until the test ends, so the rows built by
    // the load read this zone and locale.
    const ScopedDeviceEnvironment pinned(device);
    make();
    ASSERT_TRUE(loads([&] { controller->reload(); }));
    const auto list = h.cache->messageList(MessageFolder::inbox);
    ASSERT_TRUE(list && list->count() > 0);
    const QTimeZone zone(device.timeZoneId.toUtf8());
    for (const auto &row : controller->rowModel().items()) {
        // A row carries its place in the cached list, which leads back to the message it was made
        // from.
        const older::Message &message = *list->getMessage(std::size_t(row.index));
        ASSERT_TRUE(message.sentDate);
        // Works the day out from the stored instant with Qt alone, so the expected text does not
        // come from the code under test.
        const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(message.sentDate->toUDate()), zone).date();
        EXPECT_EQ(row.date, day.toString(u"dd/MM/yyyy"_s)) << message.messageId.toStdString();
    }
}

TEST_F(MessagingFolderHttp, AFailedLoadIsCountedAsStaleOnlyOverAFolderLoadedAMomentAgo)
{
    const QString stale = u"Network|Problem Loading|Data Stale"_s;
    const auto failLoads = [&] {
        // The route matches the first page without a search, at the page size of 100 that make()
        // uses by default. Loads of another page or with a search text would not meet it.
        h.server.addRoute(
            testserver::Method::Get, u"/kv/rest/message/getmessages/0/0/(null)/100"_s,
            [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
            testserver::TestServer::Access::Protected);
    };
    make();
    ASSERT_TRUE(loads([&] { controller->loadViewIfNeeded(); }));
    // Showing the screen logs these two before anything else, in this order.
    EXPECT_EQ(analytics->lines.mid(0, 2), (QStringList{u"viewed"_s, u"Message Screen"_s}));
    controller->openMessage(0);
    EXPECT_EQ(analytics->lines.last(), u"View Message Screen"_s) << "each message shown is a screen view";

    EXPECT_FALSE(controller->showsLoadError());
    // Called after a good load, so the failure falls on a folder that holds messages loaded just
    // now.
    failLoads();
    ASSERT_TRUE(loads([&] { controller->reload(); }));
    // One failed reload counts once.
    EXPECT_EQ(analytics->lines.count(stale), 1);
    EXPECT_TRUE(controller->showsLoadError()) << "the held messages stay, with the failure said";
    EXPECT_FALSE(shownIds().isEmpty());
}

TEST_F(MessagingFolderHttp, AFailedFirstLoadIsNoEmptyFolderAndNotStale)
{
    // Set before the controller exists, so not even the first load succeeds.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/message/getmessages/0/0/(null)/100"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    make();
    ASSERT_TRUE(loads([&] { controller->loadViewIfNeeded(); }));
    EXPECT_TRUE(shownIds().isEmpty());
    // Stale needs an earlier good load to be stale against, and here there was none.
    EXPECT_FALSE(analytics->lines.contains(u"Network|Problem Loading|Data Stale"_s));
    // A refused first load is no empty inbox: the screen says it could not load.
    EXPECT_TRUE(controller->showsLoadError());
    // No rows are shown, yet that alone does not make the folder empty. The empty state has to
    // wait for a load that succeeded.
    EXPECT_FALSE(controller->showsEmptyState());
}

} // namespace
} // namespace kv
