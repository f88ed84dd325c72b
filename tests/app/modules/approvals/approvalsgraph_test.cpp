// The approvals' service and screen models as the built app graph hands them out, signed in to the demo
// store over real HTTP: which loads a user's rights allow, what a failed load leaves, and what each
// decision sends.
#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include "approvals/approvaldecisionviewmodels.h"
#include "approvals/approvalpaidtimeoffeditviewmodel.h"
#include "approvals/approvalscoordinator.h"
#include "approvals/approvalsmasterviewmodel.h"
#include "approvals/approvalsservice.h"
#include "approvals/approvalsstore.h"

#include "main/appgraph.h"
#include "support/pinnedmoment.h"
#include "support/scopeddevicezone.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "shell/deeplinking/approvalsdeeplinkhandler.h"
#include "shell/registry/registry.h"

#include "testserver/fixtures.h"
#include "testserver/handlers.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

class ApprovalsGraph : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
    }

    void TearDown() override { app.shutDown(); }

    void signIn(const QString &user, const QString &password)
    {
        ASSERT_TRUE(app.launch(server, u"approvals-"_s + user));
        ASSERT_TRUE(app.signInThroughFacade(user, password));
    }

    [[nodiscard]] std::shared_ptr<ApprovalsServiceProtocol> service() const
    {
        return app.graph->registry().resolve<ApprovalsServiceProtocol>();
    }

    [[nodiscard]] std::vector<testserver::Request> sentTo(const QString &path) const
    {
        std::vector<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.path == path)
                out.push_back(request);
        return out;
    }

    /** A screen model's context that records its failures. */
    [[nodiscard]] ApprovalDecisionContext context()
    {
        return {service(), {}, [this](const std::exception_ptr &error) { failures << localizedDescription(error); }};
    }

    [[nodiscard]] std::shared_ptr<const ApprovalsBuilder> builder() const
    {
        return std::make_shared<const ApprovalsBuilder>(
            app.graph->registry().resolve<AuthorizationProtocol>(), QUrl(app.serverAddress));
    }

    testserver::TestServer server;
    LaunchedGraph app;
    QStringList failures;
};

TEST_F(ApprovalsGraph, TheManagerLoadsEverythingAndAnEmployeeSendsOnlyWhatTheirRightsAllow)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const ApprovalsData result = await(service()->loadData());
    EXPECT_EQ(result.pendingApprovals.size(), 1u);
    EXPECT_EQ(result.requestsForApproval.trades->size(), 2u);
    EXPECT_EQ(result.timeOffApprovals.requestSets->size(), 3u);
    EXPECT_FALSE(result.wellnessSurveyNoConsentGiven) << "the demo store runs no wellness survey";
    EXPECT_TRUE(sentTo(u"/kv/rest/wellness-survey/no-consent-given"_s).empty());
    ASSERT_EQ(sentTo(u"/kv/rest/availability-calendar/pending"_s).size(), 1u);
    EXPECT_EQ(sentTo(u"/kv/rest/availability-calendar/pending"_s).front().queryValue(u"managerId"), u"501"_s);
}

TEST_F(ApprovalsGraph, WithoutTheRightsNoTimeOffOrAvailabilityRequestIsSent)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"eric.employee"_s, u"Harbour-Demo-2"_s));
    const ApprovalsData result = await(service()->loadData());
    EXPECT_TRUE(sentTo(u"/kv/rest/timeoff/approvals/list"_s).empty());
    EXPECT_TRUE(sentTo(u"/kv/rest/availability-calendar/pending"_s).empty());
    EXPECT_FALSE(result.timeOffApprovals.requestSets);
    EXPECT_TRUE(result.pendingApprovals.empty());
}

TEST_F(ApprovalsGraph, AFailedLoadThrowsTheEarliestFailureAndShowsNothingItBrought)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    auto store = app.graph->registry().resolve<ApprovalsStoreProtocol>();
    ApprovalsMasterViewModel::Dependencies deps;
    deps.service = service();
    deps.builder = builder();
    deps.store = store;
    deps.showFailure = [this](const std::exception_ptr &error) { failures << localizedDescription(error); };
    ApprovalsMasterViewModel inbox(std::move(deps));
    QAbstractItemModelTester tester(inbox.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    inbox.loadData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.isInitialDataLoaded() && !inbox.request()->isBusy(); }, 20000));
    ASSERT_EQ(inbox.rows()->rowCount(), 6);

    // Now the time off and the trades fail: the trades come first in the load order, so theirs is the error.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/approval/requestsForApproval"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The trades are down"_s);
        },
        testserver::TestServer::Access::Protected);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"No time off"_s); },
        testserver::TestServer::Access::Protected);
    try {
        (void)await(service()->loadData());
        ADD_FAILURE() << "a failed load gives no inbox";
    } catch (const std::exception &) {
        EXPECT_TRUE(localizedDescription(std::current_exception()).contains(u"The trades are down"_s))
            << localizedDescription(std::current_exception()).toStdString();
    }

    // A pull that fails keeps the rows of the last load beside its error.
    inbox.loadData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty() && !inbox.request()->isBusy(); }, 20000));
    EXPECT_TRUE(failures.front().contains(u"The trades are down"_s)) << failures.front().toStdString();
    EXPECT_EQ(inbox.rows()->rowCount(), 6);
    EXPECT_TRUE(inbox.isInitialDataLoaded());
    EXPECT_FALSE(inbox.showsEmptyState());

    // A reload after a decision empties the list first: a decided row must not stay to be decided again.
    failures.clear();
    store->send(ApprovalsAction::reloadData());
    EXPECT_EQ(inbox.rows()->rowCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty() && !inbox.request()->isBusy(); }, 20000));
    EXPECT_EQ(inbox.rows()->rowCount(), 0);
    EXPECT_FALSE(inbox.isInitialDataLoaded());
    EXPECT_FALSE(inbox.showsEmptyState()) << "nothing said the inbox is empty";
}

TEST_F(ApprovalsGraph, ASecondTapWhileTheFirstRunsSendsOneDecision)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ApprovalImageDetailsViewModel photo(u"Aisha Okafor"_s, QUrl(), testserver::demoApprovalImagePrefId, context());
    photo.approveImage();
    photo.approveImage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !photo.request()->isBusy(); }, 20000));
    EXPECT_EQ(
        sentTo(u"/kv/rest/new/userprofile/approveImage/%1"_s.arg(testserver::demoApprovalImagePrefId)).size(), 1u);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u"; "_s).toStdString();
}

TEST_F(ApprovalsGraph, ADenialSendsItsReasonAsTypedAndAPaidApprovalItsDays)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    auto data = std::make_shared<const ApprovalsData>(await(service()->loadData()));

    DenyApprovalTimeOffReasonViewModel deny(testserver::demoApprovalUnpaidTimeOffId, context());
    deny.deny(u"  no cover & 50% short "_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deny.request()->isBusy(); }, 20000));
    const auto denied = sentTo(u"/kv/rest/timeoff/approval/Denied/%1"_s.arg(testserver::demoApprovalUnpaidTimeOffId));
    ASSERT_EQ(denied.size(), 1u);
    EXPECT_EQ(QJsonDocument::fromJson(denied.front().body).object(),
        (QJsonObject{{u"reason"_s, u"  no cover & 50% short "_s}}));

    TimeOffApprovalsRequestSetDTO paid;
    for (const auto &set : *data->timeOffApprovals.requestSets)
        if (set.id == testserver::demoApprovalPaidTimeOffId)
            paid = set;
    ApprovalPaidTimeOffEditViewModel edit(paid, data, builder(), context());
    QAbstractItemModelTester tester(edit.days(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    edit.loadIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.isInitialDataLoaded(); }, 20000));
    EXPECT_EQ(edit.totalHours(), u"20:00"_s);
    // No job yet: nothing is sent.
    edit.approve();
    EXPECT_EQ(failures.value(0), u"Please select a job and enter a number from 1-24 for hours"_s);
    // More hours than the balance holds are refused; the day keeps its 8.
    EXPECT_FALSE(edit.pickHours(0, u"10"_s));
    EXPECT_TRUE(failures.value(1).startsWith(u"Request exceeds the available hours for Vacation"_s));
    failures.clear();
    EXPECT_TRUE(edit.pickHours(2, u"3"_s));
    EXPECT_EQ(edit.totalHours(), u"19:00"_s);
    ASSERT_TRUE(edit.validateComment(u"ok? #1 & more"_s));
    edit.pickJob(u"Cashier"_s);
    edit.approve();
    edit.approve();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit.request()->isBusy(); }, 20000));
    const auto approved = sentTo(u"/kv/rest/timeoff/approval/Approved/%1"_s.arg(testserver::demoApprovalPaidTimeOffId));
    ASSERT_EQ(approved.size(), 1u) << "a second tap while the first runs sends nothing";
    // The reason is one query value: what could end or split it is encoded ("?" cannot, in a query).
    EXPECT_EQ(approved.front().encodedQuery, "reason=ok?%20%231%20%26%20more");
    EXPECT_EQ(approved.front().query.size(), 1);
    EXPECT_EQ(approved.front().queryValue(u"reason"), u"ok? #1 & more"_s);
    const QJsonArray days = QJsonDocument::fromJson(approved.front().body).object()[u"newAdjustments"_s].toArray();
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[2].toObject()[u"hours"_s].toInt(), 3);
    EXPECT_EQ(days[0].toObject()[u"jobId"_s].toInt(), 12);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u"; "_s).toStdString();
}

TEST_F(ApprovalsGraph, ACreatedTimeOffLinkOpensThePendingRequestOnceAndNamesADecidedOne)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    auto store = app.graph->registry().resolve<ApprovalsStoreProtocol>();
    ApprovalsMasterViewModel::Dependencies deps;
    deps.service = service();
    deps.builder = builder();
    deps.store = store;
    deps.showFailure = [this](const std::exception_ptr &error) { failures << localizedDescription(error); };
    ApprovalsMasterViewModel inbox(std::move(deps));
    QList<std::int64_t> opened;
    QObject receiver;
    store->subscribe(&receiver, [&](const ApprovalsAction &action) {
        if (action.kind == ApprovalsAction::Kind::openDetails && action.timeOff && action.approvalsData)
            opened << action.timeOff->id;
    });
    // The inbox has loaded when the link comes: it is remembered, and nothing changes until the next load.
    inbox.loadData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.isInitialDataLoaded() && !inbox.request()->isBusy(); }, 20000));
    const auto links = app.graph->registry().resolve<ApprovalsDeepLinkHandlerProtocol>();
    const std::size_t loadsBefore = sentTo(u"/kv/rest/new/approval/requestsForApproval"_s).size();
    links->openCreatedTimeOffRequest(testserver::demoApprovalPaidTimeOffId);
    QTest::qWait(300);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(sentTo(u"/kv/rest/new/approval/requestsForApproval"_s).size(), loadsBefore) << "the link loads nothing";
    EXPECT_TRUE(inbox.isInitialDataLoaded());
    // A pull loads again and opens the request.
    inbox.loadData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 20000));
    EXPECT_EQ(opened, QList<std::int64_t>{testserver::demoApprovalPaidTimeOffId});
    // Only once: the next load opens nothing.
    store->send(ApprovalsAction::reloadData());
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.isInitialDataLoaded() && !inbox.request()->isBusy(); }, 20000));
    QTest::qWait(200);
    EXPECT_EQ(opened.size(), 1);

    // The approved request is no longer pending: the manager is told after the next load instead.
    links->openCreatedTimeOffRequest(9903);
    store->send(ApprovalsAction::reloadData());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 20000));
    EXPECT_EQ(failures.front(), u"This request has been taken care of by another manager."_s);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(inbox.rows()->rowCount(), 6) << "the inbox's own state is its load's";
}

// Two decisions in quick succession each empty the list and ask for a load; the second load follows the first,
// so the list ends with the answer the server gave last, never an older one that came back later.
TEST_F(ApprovalsGraph, TwoReloadsInQuickSuccessionEndWithTheLaterLoad)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    auto store = app.graph->registry().resolve<ApprovalsStoreProtocol>();
    ApprovalsMasterViewModel::Dependencies deps;
    deps.service = service();
    deps.builder = builder();
    deps.store = store;
    deps.showFailure = [this](const std::exception_ptr &error) { failures << localizedDescription(error); };
    ApprovalsMasterViewModel inbox(std::move(deps));
    inbox.loadData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.isInitialDataLoaded() && !inbox.request()->isBusy(); }, 20000));
    ASSERT_EQ(inbox.rows()->rowCount(), 6);

    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/new/approval/requestsForApproval"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    store->send(ApprovalsAction::reloadData());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000));
    store->send(ApprovalsAction::reloadData());
    EXPECT_EQ(inbox.rows()->rowCount(), 0);
    EXPECT_FALSE(inbox.isInitialDataLoaded());
    QTest::qWait(300);
    EXPECT_EQ(held.count(), 1u) << "the second load waits for the first";
    // The first answer still holds a photo to decide; the later one, after the second decision, none.
    held.answerAll(testserver::Response(200,
        QByteArrayLiteral(R"({"imageApprovals":[{"imagePrefId":8,"firstName":"Aisha","lastName":"Okafor",)"
                          R"("path":"/p.png"}]})"),
        "application/json"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000)) << "the second load follows";
    held.answerAll(testserver::Response(200, QByteArrayLiteral(R"({"imageApprovals":[]})"), "application/json"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.isInitialDataLoaded() && !inbox.request()->isBusy(); }, 20000));
    QStringList ids;
    for (const auto &item : inbox.items())
        ids << item.id();
    EXPECT_FALSE(ids.contains(u"2:8"_s)) << ids.join(u" "_s).toStdString();
    EXPECT_TRUE(ids.contains(u"0:9901"_s)) << ids.join(u" "_s).toStdString();
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u"; "_s).toStdString();
}

// An employee with no balances yet (the server answers with no content) gets an empty list beside the types; any
// other failure of the balances is the load's own.
TEST_F(ApprovalsGraph, AnEmployeeWithoutBalancesGetsAnEmptyListBesideTheTypes)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const ApprovalsData data = await(service()->loadData());
    std::int64_t employeeId = 0;
    for (const auto &set : *data.timeOffApprovals.requestSets)
        if (set.id == testserver::demoApprovalPaidTimeOffId)
            employeeId = set.employeeId;
    ASSERT_NE(employeeId, 0);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/balance/{id}"_s,
        [](const testserver::Request &) { return testserver::Response::empty(); },
        testserver::TestServer::Access::Protected);
    const ApprovalsPaidTimeOffData paid = await(service()->loadPaidTimeOffData(employeeId));
    EXPECT_TRUE(paid.ptoBalances.empty());
    EXPECT_FALSE(paid.ptoTypes.empty());

    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/balance/{id}"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The balances are down"_s);
        },
        testserver::TestServer::Access::Protected);
    try {
        (void)await(service()->loadPaidTimeOffData(employeeId));
        ADD_FAILURE() << "a failed balance load gives no data";
    } catch (const std::exception &) {
        EXPECT_TRUE(localizedDescription(std::current_exception()).contains(u"The balances are down"_s))
            << localizedDescription(std::current_exception()).toStdString();
    }
}

// A created time-off link opens the request's details over the photo shown beside the inbox once the inbox
// has loaded again; the link and the reload move nothing themselves, and closing the details leaves a screen
// presented over the module in place.
TEST_F(ApprovalsGraph, TheLinkedTimeOffReplacesTheShownDetailsAndClosingThemKeepsWhatIsPresented)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    std::shared_ptr<ApprovalsCoordinator> coordinator = ApprovalsCoordinator::create(app.graph->registry(), true);
    ModuleRootScreen root = coordinator->startFlow();
    ApprovalsMasterViewModel *inbox = coordinator->inbox();
    ASSERT_TRUE(inbox);
    inbox->loadData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox->isInitialDataLoaded() && !inbox->request()->isBusy(); }, 20000));
    const auto &items = inbox->items();
    const auto photo = std::ranges::find(items, ApprovalItemType::Kind::image, &ApprovalItemType::kind);
    ASSERT_NE(photo, items.end());
    inbox->selectRow(int(photo - items.begin()));
    const auto detailIs = [&](const QString &page) { return coordinator->detailPage().fileName() == page; };
    ASSERT_TRUE(detailIs(u"ApprovalImageDetailsView.qml"_s)) << coordinator->detailPage().toString().toStdString();

    auto store = app.graph->registry().resolve<ApprovalsStoreProtocol>();
    store->send(ApprovalsAction::timeOffCreated(testserver::demoApprovalPaidTimeOffId));
    store->send(ApprovalsAction::reloadData());
    EXPECT_TRUE(detailIs(u"ApprovalImageDetailsView.qml"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return detailIs(u"ApprovalTimeOffDetailsView.qml"_s); }, 20000));

    coordinator->showDenyApprovalReasonView(testserver::demoApprovalPaidTimeOffId);
    ASSERT_EQ(coordinator->presentedPage().fileName(), u"DenyApprovalReasonView.qml"_s);
    coordinator->dismissCurrentDetailsView(true);
    EXPECT_TRUE(coordinator->detailPage().isEmpty()) << "the placeholder again";
    EXPECT_EQ(coordinator->presentedPage().fileName(), u"DenyApprovalReasonView.qml"_s);
    coordinator->dismissModal();
    EXPECT_TRUE(coordinator->presentedPage().isEmpty());
    root = {};
    coordinator.reset();
}

// Twenty past midnight at the store, with the device far to the east where it is already the afternoon: the
// wellness answers asked for start at midnight of the store's day before, not the device's.
TEST_F(ApprovalsGraph, JustAfterMidnightTheWellnessWindowOpensAtTheStoresDayBefore)
{
    const PinnedMoment night(QTime(0, 20));
    const ScopedDeviceZone tokyo(u"Asia/Tokyo"_s);
    // The demo store with its wellness survey switched on.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [](const testserver::Request &) {
            QJsonObject profile
                = QJsonDocument::fromJson(testserver::fixture(u"demo/manager-profile.json"_s).value_or(QByteArray()))
                      .object();
            QJsonObject settings = profile.value(u"settings"_s).toObject();
            settings.insert(u"show_covid19_survey"_s, u"true"_s);
            profile.insert(u"settings"_s, settings);
            return testserver::Response::json(profile);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const ApprovalsData result = await(service()->loadData());
    EXPECT_TRUE(result.wellnessSurveyNoConsentGiven) << "the survey runs: the no-consent list is asked for";
    const auto asked = sentTo(u"/kv/rest/wellness-survey/assessment-result"_s);
    ASSERT_EQ(asked.size(), 1u);
    const QString start = asked.front().queryValue(u"start").value_or(QString());
    EXPECT_TRUE(start.startsWith(testToday().addDays(-1).toString(Qt::ISODate) + u"T00:00"_s)) << start.toStdString();
}

// The app closes while a reload of the inbox still waits for the server: its failure, coming after, finds the
// app's alert presenter gone with the app and shows nothing, instead of reaching into it.
TEST_F(ApprovalsGraph, AReloadThatFailsAfterTheAppClosedAlertsNobody)
{
    ASSERT_NO_FATAL_FAILURE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/new/approval/requestsForApproval"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    std::shared_ptr<ApprovalsCoordinator> coordinator = ApprovalsCoordinator::create(app.graph->registry(), false);
    ModuleRootScreen root = coordinator->startFlow();
    const QPointer<ApprovalsMasterViewModel> inbox = coordinator->inbox();
    ASSERT_TRUE(inbox);
    inbox->loadData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000));

    app.shutDown();
    held.answerAll(testserver::Response::error(500, u"DOWN"_s, u"The trades are down"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox || !inbox->request()->isBusy(); }, 20000));
    if (inbox)
        EXPECT_TRUE(inbox->request()->hasError());
    root = {};
    coordinator.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace kv::test
