// The demo manager decides the pick-ups of the demo release from the inbox, on phone and tablet: a refused
// approval keeps the details with the error alert and reloads nothing, a granted one closes the details
// whatever other pick-up is still open; the trade's reason screen needs a reason (blanks count), keeps the
// typed text through a refused denial and drops it on "Cancel", and a granted denial closes both screens.
#include "app/main/demoappscreentest.h"

#include "approvals/approvalscoordinator.h"
#include "approvals/approvalsmasterviewmodel.h"
#include "approvals/details/tradeapprovaldetailsviewmodels.h"

#include "testserver/handlers.h"
#include "testserver/routes/routes.h"

#include <QColor>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int tradeDecisionApprovalsModule = 44;
const QString demoReleaseRow = u"approvalRow 1:9501"_s;
const QString inboxTradesPath = u"/kv/rest/new/approval/requestsForApproval"_s;

class TradeDecisionScreen : public test::DemoAppScreenTest {
protected:
    void openRelease()
    {
        ASSERT_NO_FATAL_FAILURE(startApp(u"tradedecisions"_s, false));
        ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(tradeDecisionApprovalsModule));
        ASSERT_TRUE(shows(u"approvalsModuleScreen"_s));
        ASSERT_TRUE(inboxSettled());
        ASSERT_TRUE(shows(demoReleaseRow));
        tap(demoReleaseRow);
        ASSERT_TRUE(shows(u"approvalReleaseDetailsView"_s));
        release
            = item(u"approvalReleaseDetailsView"_s)->property("viewModel").value<ApprovalReleaseDetailsViewModel *>();
        ASSERT_TRUE(release);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !release->request()->isBusy(); }, 30000));
        ASSERT_EQ(release->pickupSectionVM().size(), 2);
        ASSERT_EQ(release->pickupSectionVM()[0].employeeId, 503);
        ASSERT_EQ(release->pickupSectionVM()[1].employeeId, 508);
    }

    [[nodiscard]] ApprovalsMasterViewModel *inbox() const
    {
        QQuickItem *screen = item(u"approvalsModuleScreen"_s);
        return screen ? screen->property("inbox").value<ApprovalsMasterViewModel *>() : nullptr;
    }

    [[nodiscard]] ApprovalsCoordinator *coordinator() const
    {
        QQuickItem *screen = item(u"approvalsModuleScreen"_s);
        return screen ? screen->property("coordinator").value<ApprovalsCoordinator *>() : nullptr;
    }

    [[nodiscard]] bool inboxSettled() const
    {
        return QTest::qWaitFor(
            [&] { return inbox() && inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 30000);
    }

    [[nodiscard]] bool alertShows() const
    {
        QQuickItem *message = item(u"alertMessage"_s);
        return message && message->isVisible();
    }

    /** The server keeps every decision of this kind on trades waiting until `held` answers it. */
    void holdTradeDecisions(const QString &decision, testserver::HeldAnswers &held)
    {
        server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/new/trades/{tradeId}/"_s + decision, held.handler(),
            testserver::TestServer::Access::Protected);
    }

    /** While the decision waits, the app's busy indicator covers the screen; then the server refuses it. */
    void refuseHeldDecision(testserver::HeldAnswers &held, const QString &message)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000)) << "no decision was sent";
        EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000))
            << "the app's busy indicator shows while the decision runs";
        held.answerAll(testserver::Response::error(500, u"DOWN"_s, message));
    }

    /** The alert says "Error" and `message`, and "OK" closes it. */
    void answerErrorAlert(const QString &message)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return alertShows(); }, 15000));
        EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
        EXPECT_TRUE(showsText(item(u"alertMessage"_s), message));
        ASSERT_TRUE(shows(u"alertButton_0"_s));
        EXPECT_TRUE(showsText(item(u"alertButton_0"_s), u"OK"_s));
        tap(u"alertButton_0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    }

    /** A phone is back at the inbox; a tablet's detail column shows its placeholder. */
    [[nodiscard]] bool detailsClosed() const
    {
        return QTest::qWaitFor(
            [&] {
                if (!coordinator()->detailPage().isEmpty())
                    return false;
                const QString shown
                    = GetParam().idiom == UserInterfaceIdiom::pad ? u"approvalsEmptyDetails"_s : u"approvalsList"_s;
                QQuickItem *place = item(shown);
                return place && place->isVisible();
            },
            10000);
    }

    [[nodiscard]] std::vector<QJsonObject> bodiesTo(const QString &path) const
    {
        std::vector<QJsonObject> out;
        for (const auto &request : server.requests())
            if (request.path == path)
                out.push_back(QJsonDocument::fromJson(request.body).object());
        return out;
    }

    [[nodiscard]] QQuickItem *doneButton() const { return item(u"denyBarTrailing"_s); }

    ApprovalReleaseDetailsViewModel *release = nullptr;
    // Lives as long as the server's routes may hand it a request.
    testserver::HeldAnswers held;
};

TEST_P(TradeDecisionScreen, ARefusedPickupApprovalStaysAndAGrantedOneClosesTheDetails)
{
    ASSERT_NO_FATAL_FAILURE(openRelease());
    QQuickItem *indicator = test::findItem(item(u"releaseDetailsScroll"_s), u"releaseDetailsScrollIndicator"_s);
    ASSERT_TRUE(indicator) << "the sections scroll with an indicator";
    EXPECT_EQ(indicator->property("orientation").toInt(), int(Qt::Vertical));

    holdTradeDecisions(u"approve"_s, held);
    const int inboxLoads = requestsTo(inboxTradesPath);
    ASSERT_TRUE(shows(u"approvePickupButton0"_s));
    tap(u"approvePickupButton0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000));
    // The app's busy indicator takes the taps meanwhile; nothing on the screen is switched off.
    for (const QString &button : {u"approvePickupButton0"_s, u"denyPickupButton0"_s, u"denyPickupButton1"_s})
        EXPECT_TRUE(item(button)->isEnabled()) << button.toStdString();
    ASSERT_NO_FATAL_FAILURE(refuseHeldDecision(held, u"Pick-ups cannot be approved right now"_s));
    ASSERT_NO_FATAL_FAILURE(answerErrorAlert(u"Pick-ups cannot be approved right now"_s));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    EXPECT_TRUE(shows(u"approvalReleaseDetailsView"_s));
    EXPECT_FALSE(coordinator()->detailPage().isEmpty());
    EXPECT_EQ(requestsTo(inboxTradesPath), inboxLoads) << "nothing reloads";
    EXPECT_TRUE(item(u"approvePickupButton0"_s)->isEnabled()) << "the manager can try again";
    EXPECT_TRUE(item(u"denyPickupButton1"_s)->isEnabled());

    // The second candidate approved: only that employee goes out, and the details close although the
    // first candidate is still open.
    testserver::registerApprovalDetailRoutes(server);
    scrollIntoView(u"approvePickupButton1"_s);
    tap(u"approvePickupButton1"_s);
    ASSERT_TRUE(detailsClosed());
    const auto approvals = bodiesTo(u"/kv/rest/new/trades/9501/approve"_s);
    ASSERT_EQ(approvals.size(), 2u);
    EXPECT_EQ(approvals[0], (QJsonObject{{u"employeeId"_s, 503}, {u"reason"_s, u""_s}}));
    EXPECT_EQ(approvals[1], (QJsonObject{{u"employeeId"_s, 508}, {u"reason"_s, u""_s}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(inboxTradesPath) > inboxLoads; }, 10000));
    EXPECT_TRUE(inboxSettled());
}

TEST_P(TradeDecisionScreen, APickupsReasonIsNeededKeptThroughARefusalAndLostOnCancel)
{
    ASSERT_NO_FATAL_FAILURE(openRelease());
    const QString denyPath = u"/kv/rest/new/trades/9501/deny"_s;
    ASSERT_TRUE(shows(u"denyPickupButton0"_s));
    tap(u"denyPickupButton0"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    QQuickItem *editor = item(u"denyReasonEditor"_s);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->hasActiveFocus(); }, 5000)) << "the keyboard comes up at once";
    // The modal's bar: "Comments", "Cancel" and "Done" in white on the brand colour.
    QQuickItem *reasonScreen = item(u"denyApprovalReasonView"_s);
    QQuickItem *title = test::findItem(reasonScreen, u"sheetNavigationTitle"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), u"Comments"_s);
    EXPECT_EQ(title->property("color").value<QColor>(), QColor(Qt::white));
    for (const QString &button : {u"denyBarLeading"_s, u"denyBarTrailing"_s})
        EXPECT_EQ(item(button)->property("textColor").value<QColor>(), QColor(Qt::white)) << button.toStdString();
    EXPECT_TRUE(showsText(item(u"denyBarLeading"_s), u"Cancel"_s));
    EXPECT_TRUE(showsText(doneButton(), u"Done"_s));
    // The reason sits 8 points in from either side.
    const QRectF field = editor->mapRectToItem(reasonScreen, QRectF(0, 0, editor->width(), editor->height()));
    EXPECT_DOUBLE_EQ(field.left() + editor->property("leftPadding").toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(reasonScreen->width() - field.right() + editor->property("rightPadding").toDouble(), 8.0);

    // "Done" follows every keystroke: one character enables it, deleting it disables it again.
    EXPECT_FALSE(doneButton()->isEnabled());
    type(u"denyReasonEditor"_s, u"x"_s);
    EXPECT_TRUE(doneButton()->isEnabled());
    QTest::keyClick(window, Qt::Key_Backspace);
    EXPECT_FALSE(doneButton()->isEnabled());
    // "Cancel" after typing: nothing goes out, the details stay, and the text is gone on the next opening.
    type(u"denyReasonEditor"_s, u"not this one"_s);
    tap(u"denyBarLeading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->presentedPage().isEmpty(); }, 5000));
    EXPECT_EQ(requestsTo(denyPath), 0);
    EXPECT_TRUE(shows(u"approvalReleaseDetailsView"_s));
    tap(u"denyPickupButton0"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    EXPECT_EQ(item(u"denyReasonEditor"_s)->property("text").toString(), QString());

    // A refused denial: the keyboard goes down, the alert shows over the reason, and both screens stay
    // with the text as typed; the inbox does not reload.
    holdTradeDecisions(u"deny"_s, held);
    const int inboxLoads = requestsTo(inboxTradesPath);
    // Blanks count as a reason, and a long one goes out whole.
    const QString reason = u"  "_s + u"Priya already works a double that day. "_s.repeated(8);
    type(u"denyReasonEditor"_s, reason);
    ASSERT_TRUE(doneButton()->isEnabled());
    tap(u"denyBarTrailing"_s);
    EXPECT_FALSE(item(u"denyReasonEditor"_s)->hasActiveFocus()) << "the keyboard goes down on Done";
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000));
    EXPECT_TRUE(doneButton()->isEnabled()) << "\"Done\" stays enabled while the denial runs";
    ASSERT_NO_FATAL_FAILURE(refuseHeldDecision(held, u"Denials cannot be sent right now"_s));
    ASSERT_NO_FATAL_FAILURE(answerErrorAlert(u"Denials cannot be sent right now"_s));
    EXPECT_TRUE(shows(u"denyApprovalReasonView"_s));
    EXPECT_EQ(item(u"denyReasonEditor"_s)->property("text").toString(), reason);
    EXPECT_FALSE(coordinator()->detailPage().isEmpty()) << "the details stay under the reason";
    EXPECT_EQ(requestsTo(inboxTradesPath), inboxLoads) << "nothing reloads";
    ASSERT_EQ(bodiesTo(denyPath).size(), 1u);
    EXPECT_EQ(bodiesTo(denyPath)[0], (QJsonObject{{u"employeeId"_s, 503}, {u"reason"_s, reason}}));

    // Granted: the reason and the details close, and the inbox reloads; the other pick-up waits on.
    testserver::registerApprovalDetailRoutes(server);
    tap(u"denyBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->presentedPage().isEmpty(); }, 10000));
    ASSERT_TRUE(detailsClosed());
    ASSERT_EQ(bodiesTo(denyPath).size(), 2u);
    EXPECT_EQ(bodiesTo(denyPath)[1], (QJsonObject{{u"employeeId"_s, 503}, {u"reason"_s, reason}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(inboxTradesPath) > inboxLoads; }, 10000));
    ASSERT_TRUE(inboxSettled());
    ASSERT_TRUE(shows(demoReleaseRow)) << "Sam's pick-up is still open";
    // Opened again: the denied candidate shows its decision and no buttons; the open one keeps its own.
    tap(demoReleaseRow);
    ASSERT_TRUE(shows(u"approvePickupButton1"_s));
    for (const QString &button : {u"approvePickupButton0"_s, u"denyPickupButton0"_s}) {
        QQuickItem *shown = item(button);
        EXPECT_TRUE(!shown || !shown->isVisible()) << button.toStdString();
    }
    EXPECT_TRUE(shows(u"denyPickupButton1"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, TradeDecisionScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
