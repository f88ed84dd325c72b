// The older approvals model and helper as the built app graph signs them in to the demo store over real
// HTTP: what one inbox load keeps, when it is stale, which refresh policies it takes, which loads a
// manager's rights leave out, the wellness answers of a store that runs the survey, which error a load
// with two failures reports, that a failed load keeps the earlier lists and that of two overlapping loads
// the one started last wins, and a batch approval that reports each entry, a refused one among them,
// asking the server for all of them at once.
#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include "approvals/older/ntoapprovalsmodel.h"

#include "datacache/kvdatacache.h"
#include "main/appgraph.h"
#include "mobilecore/cachelayers/wellnesssurveycachelayer.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "shell/registry/registry.h"

#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

class OlderApprovalsModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        beforeSignIn();
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"olderapprovals-model"_s));
        ASSERT_TRUE(app.signInThroughFacade(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        auto deps = std::make_shared<NTOApprovalsDependencies>();
        deps->cache = QPointer<KVDataCache>(app.graph->dataCache());
        deps->auth = app.graph->registry().resolve<AuthorizationProtocol>();
        deps->authCache = app.graph->registry().resolveOptional<AuthCacheLayer>();
        deps->now = [this] { return now.value_or(Instant::now()); };
        dependencies = deps;
        model = std::make_shared<NTOApprovalsModel>(dependencies);
    }

    void TearDown() override { app.shutDown(); }

    /** Where a case lays its own answers over the demo's, before the manager signs in. */
    virtual void beforeSignIn() {}

    /** The text of the error a load threw; empty when it threw none. */
    template <typename Task> [[nodiscard]] static std::string errorOf(Task task)
    {
        try {
            test::await(std::move(task));
        } catch (const std::exception &error) {
            return error.what();
        }
        return {};
    }

    [[nodiscard]] int sentTo(const QString &path) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    testserver::TestServer server;
    LaunchedGraph app;
    std::optional<Instant> now;
    std::shared_ptr<const NTOApprovalsDependencies> dependencies;
    std::shared_ptr<NTOApprovalsModel> model;
};

TEST_F(OlderApprovalsModelTest, LoadKeepsThePendingSetsEntriesAndJobsAndTurnsStaleAfter300Seconds)
{
    EXPECT_TRUE(model->isDataStale());
    test::await(NTOApprovalsModel::loadData(model, 1));
    // Pending sets only, oldest first; the approved one stays in the whole list.
    ASSERT_EQ(model->unapprovedRequests().size(), 2U);
    EXPECT_EQ(model->unapprovedRequests()[0].requestId, 9901);
    EXPECT_EQ(model->unapprovedRequests()[1].requestId, 9902);
    EXPECT_EQ(model->requstsList().size(), 3U);
    ASSERT_EQ(model->pendingAvailability().size(), 1U);
    EXPECT_EQ(model->pendingAvailability().front().entryId, u"9851"_s);
    EXPECT_EQ(model->employeeName(503), u"Priya Nair"_s);
    EXPECT_EQ(model->jobsStringsForRequest(model->unapprovedRequests()[0]), QStringList{u"Stock"_s});
    EXPECT_TRUE(model->employeeName(999).isEmpty());
    // No wellness survey in the demo store: no answers, and nobody listed without consent.
    EXPECT_TRUE(model->wellnessAssessments().empty());
    EXPECT_FALSE(model->noConsent().has_value());

    const Instant loaded = *model->dataLoadDate();
    now = loaded.addingSeconds(300);
    EXPECT_FALSE(model->isDataStale());
    now = loaded.addingSeconds(301);
    EXPECT_TRUE(model->isDataStale());
}

TEST_F(OlderApprovalsModelTest, RefusesAPolicyTheDataCacheDoesNotKnowInsteadOfNeverAnswering)
{
    server.clearRequests();
    for (const int policy : {0, 3, -1}) {
        EXPECT_THROW(test::await(NTOApprovalsModelHelper(dependencies).loadData(policy)), std::invalid_argument)
            << policy;
    }
    EXPECT_EQ(sentTo(u"/kv/rest/timeoff/approvals/list"_s), 0);
    // Policy 2 with fresh data answers from what the data cache holds, without a call.
    test::await(NTOApprovalsModel::loadData(model, 1));
    server.clearRequests();
    EXPECT_NO_THROW(test::await(NTOApprovalsModel::loadData(model, 2)));
    EXPECT_EQ(sentTo(u"/kv/rest/timeoff/approvals/list"_s), 0);
    EXPECT_EQ(model->unapprovedRequests().size(), 2U);
}

TEST_F(OlderApprovalsModelTest, AFailedLoadEndsEveryLoadFirstAndKeepsTheEarlierLists)
{
    test::await(NTOApprovalsModel::loadData(model, 1));
    ASSERT_EQ(model->unapprovedRequests().size(), 2U);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"List down"_s); },
        testserver::TestServer::Access::Protected);
    server.clearRequests();
    EXPECT_ANY_THROW(test::await(NTOApprovalsModel::loadData(model, 1)));
    // The pending entries were asked for as well, and the lists are those of the earlier load.
    EXPECT_EQ(sentTo(u"/kv/rest/availability-calendar/pending"_s), 1);
    EXPECT_EQ(model->unapprovedRequests().size(), 2U);
    EXPECT_EQ(model->pendingAvailability().size(), 1U);
    EXPECT_TRUE(model->dataLoadError());
}

TEST_F(OlderApprovalsModelTest, BatchApprovalReportsEachEntryAndGoesOnPastARefusal)
{
    // Any entry but 9003 is approved and comes back; 9003 was decided by another manager.
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s,
        [](const testserver::Request &request) {
            const QString id = request.param(u"id"_s);
            if (id == u"9003"_s)
                return testserver::Response::error(409, u"ALREADY_DECIDED"_s, u"Decided meanwhile"_s);
            return testserver::Response::json(QJsonObject{{u"id"_s, id.toLongLong()}, {u"employeeId"_s, 507},
                {u"effectiveDate"_s, u"2026-03-02"_s}, {u"approvalStatus"_s, 1}, {u"ranges"_s, QJsonArray()}});
        },
        testserver::TestServer::Access::Protected);
    std::vector<older::VXQAvailabilityEntryDTO> entries;
    for (int id = 9001; id <= 9006; ++id) {
        older::VXQAvailabilityEntryDTO entry;
        entry.entryId = QString::number(id);
        entries.push_back(entry);
    }
    const auto results = test::await(NTOApprovalsModelHelper(dependencies).batchApprove(entries));
    ASSERT_EQ(results.size(), 6U);
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].entryId, entries[i].entryId);
        EXPECT_EQ(results[i].succeeded(), results[i].entryId != u"9003"_s) << i;
        EXPECT_EQ(results[i].approved.has_value(), results[i].succeeded()) << i;
    }
    for (int id = 9001; id <= 9006; ++id)
        EXPECT_EQ(sentTo(u"/kv/rest/availability-calendar/%1/approve"_s.arg(id)), 1) << id;
    // Nothing to approve: no call at all.
    server.clearRequests();
    EXPECT_TRUE(test::await(NTOApprovalsModelHelper(dependencies).batchApprove({})).empty());
    EXPECT_EQ(server.requestCount(), 0);
}

// A manager who lacks one of the rights a load needs: that load sends nothing and gives an empty list,
// the other loads go on.
struct MissingRight {
    const char *name;
    std::vector<qint64> clientRights;
    std::vector<qint64> employeeRights;
    bool asksForPendingEntries;
    bool asksForTimeOff;
};

class OlderApprovalsRightsTest : public OlderApprovalsModelTest, public testing::WithParamInterface<MissingRight> {
protected:
    void beforeSignIn() override
    {
        testserver::AuthDirectory *directory = &testserver::AuthDirectory::ensure(server);
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/client/info"_s,
            [directory, missing = GetParam()](const testserver::Request &request) {
                auto profile = directory->storeProfile(request.user);
                if (!profile)
                    return testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile"_s);
                const auto without = [](QJsonArray rights, const std::vector<qint64> &taken) {
                    for (qsizetype i = rights.size() - 1; i >= 0; --i)
                        if (std::ranges::find(taken, rights.at(i).toInteger()) != taken.end())
                            rights.removeAt(i);
                    return rights;
                };
                profile->insert(u"clientPermissions"_s,
                    without(profile->value(u"clientPermissions"_s).toArray(), missing.clientRights));
                QJsonObject employee = profile->value(u"employeeInfo"_s).toObject();
                employee.insert(u"employeePermissions"_s,
                    without(employee.value(u"employeePermissions"_s).toArray(), missing.employeeRights));
                profile->insert(u"employeeInfo"_s, employee);
                return testserver::Response::json(*profile);
            },
            testserver::TestServer::Access::Protected);
    }
};

TEST_P(OlderApprovalsRightsTest, ALoadWithoutItsRightSendsNothingAndTheOthersGoOn)
{
    const MissingRight &missing = GetParam();
    server.clearRequests();
    test::await(NTOApprovalsModel::loadData(model, 1));
    EXPECT_EQ(sentTo(u"/kv/rest/availability-calendar/pending"_s), missing.asksForPendingEntries ? 1 : 0);
    EXPECT_EQ(sentTo(u"/kv/rest/timeoff/approvals/list"_s), missing.asksForTimeOff ? 1 : 0);
    EXPECT_EQ(model->pendingAvailability().size(), missing.asksForPendingEntries ? 1U : 0U);
    EXPECT_EQ(model->unapprovedRequests().size(), missing.asksForTimeOff ? 2U : 0U);
}

INSTANTIATE_TEST_SUITE_P(Rights, OlderApprovalsRightsTest,
    testing::Values(MissingRight{"store_without_pending_availability", {176}, {}, false, true},
        MissingRight{"manager_without_pending_availability", {}, {319}, false, true},
        MissingRight{"manager_without_approval_lists", {}, {7}, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The demo store with its wellness survey switched on.
class OlderApprovalsWellnessTest : public OlderApprovalsModelTest {
protected:
    void beforeSignIn() override
    {
        testserver::AuthDirectory *directory = &testserver::AuthDirectory::ensure(server);
        server.addRoute(
            testserver::Method::Get, u"/kv/rest/client/info"_s,
            [directory](const testserver::Request &request) {
                auto profile = directory->storeProfile(request.user);
                if (!profile)
                    return testserver::Response::error(404, u"NOT_FOUND"_s, u"No profile"_s);
                QJsonObject settings = profile->value(u"settings"_s).toObject();
                settings.insert(u"show_covid19_survey"_s, u"true"_s);
                profile->insert(u"settings"_s, settings);
                return testserver::Response::json(*profile);
            },
            testserver::TestServer::Access::Protected);
    }
};

// Twenty past midnight on the first of a month at the store: the answers are asked for from the start of the
// month's eve at the store until now, and the inbox keeps them by employee with the no-consent list.
TEST_F(OlderApprovalsWellnessTest, OnTheFirstOfAMonthTheAnswersStartAtTheStoresLastDayBefore)
{
    auto deps = std::make_shared<NTOApprovalsDependencies>(*dependencies);
    deps->wellness = std::make_shared<WellnessSurveyCacheLayer>(app.graph->network(), deps->authCache);
    dependencies = deps;
    model = std::make_shared<NTOApprovalsModel>(dependencies);
    const QTimeZone zone(dependencies->auth->clientTimeZoneName().toUtf8());
    ASSERT_TRUE(zone.isValid());
    now = Instant::fromMilliseconds(double(QDateTime(QDate(2026, 3, 1), QTime(0, 20), zone).toMSecsSinceEpoch()));
    server.clearRequests();
    test::await(NTOApprovalsModel::loadData(model, 1));
    std::vector<testserver::Request> asked;
    for (const auto &request : server.requests())
        if (request.path == u"/kv/rest/wellness-survey/assessment-result"_s)
            asked.push_back(request);
    ASSERT_EQ(asked.size(), 1U);
    const QString start = asked.front().queryValue(u"start").value_or(QString());
    EXPECT_TRUE(start.startsWith(u"2026-02-28T00:00"_s)) << start.toStdString();
    const QString end = asked.front().queryValue(u"end").value_or(QString());
    EXPECT_TRUE(end.startsWith(u"2026-03-01T00:20"_s)) << "until now: " << end.toStdString();
    EXPECT_EQ(sentTo(u"/kv/rest/wellness-survey/no-consent-given"_s), 1);
    // The demo's answers: Lena safe to work, Sam not, Tomas without consent.
    ASSERT_EQ(model->wellnessAssessments().size(), 2U);
    EXPECT_EQ(model->wellnessAssessments().count(u"507"_s), 1U);
    EXPECT_EQ(model->wellnessAssessments().count(u"508"_s), 1U);
    ASSERT_TRUE(model->noConsent().has_value());
    EXPECT_EQ(*model->noConsent(), (std::vector<std::int64_t>{506}));
}

TEST_F(OlderApprovalsModelTest, OfTwoFailedLoadsTheFirstInOrderIsReportedNotTheFirstInTime)
{
    // The pending entries come first in the load's order; their failure is held back until the
    // time-off list has failed as well.
    // Shared with the route, which the server keeps past the test's end.
    auto heldPending = std::make_shared<std::vector<testserver::Responder>>();
    server.addAsyncRoute(
        testserver::Method::Get, u"/kv/rest/availability-calendar/pending"_s,
        [heldPending](const testserver::Request &, testserver::Responder responder) {
            heldPending->push_back(std::move(responder));
        },
        testserver::TestServer::Access::Protected);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"List down"_s); },
        testserver::TestServer::Access::Protected);
    auto load = NTOApprovalsModel::loadData(model, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return heldPending->size() == 1 && sentTo(u"/kv/rest/timeoff/approvals/list"_s) == 1; }, 20000));
    // The list's answer has reached the app before the pending entries fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->dataLoadError() != nullptr; }, 20000));
    heldPending->front().send(testserver::Response::error(503, u"BUSY"_s, u"Pending entries down"_s));
    // The pending entries' 503, not the list's 500.
    const std::string error = errorOf(std::move(load));
    EXPECT_NE(error.find("503"), std::string::npos) << error;
    EXPECT_EQ(error.find("500"), std::string::npos) << error;
}

TEST_F(OlderApprovalsModelTest, OfTwoOverlappingLoadsTheOneStartedLastWins)
{
    // The first load's time-off list is answered only after the second load has ended, with the demo's
    // two pending sets; the second load's list holds only the paid request.
    const QJsonArray sets
        = testserver::DemoState::ensure(server).records(testserver::demoApprovalTimeOffList.toString());
    QJsonArray paidOnly;
    for (const QJsonValue &set : sets)
        if (set[u"id"_s].toInteger() != testserver::demoApprovalUnpaidTimeOffId)
            paidOnly.append(set);
    static constexpr auto listOf = [](const QJsonArray &requestSets) {
        return testserver::Response::json(QJsonObject{{u"requestSets"_s, requestSets}, {u"employees"_s, QJsonArray()},
            {u"shifts"_s, QJsonArray()}, {u"timeOffTypeInfo"_s, QJsonArray()}, {u"jobs"_s, QJsonArray()}});
    };
    auto held = std::make_shared<std::vector<testserver::Responder>>();
    server.addAsyncRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [held, paidOnly](const testserver::Request &, testserver::Responder responder) {
            if (held->empty())
                held->push_back(std::move(responder));
            else
                responder.send(listOf(paidOnly));
        },
        testserver::TestServer::Access::Protected);
    auto first = NTOApprovalsModel::loadData(model, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held->size() == 1; }, 20000));
    test::await(NTOApprovalsModel::loadData(model, 1));
    ASSERT_EQ(model->unapprovedRequests().size(), 1U);
    held->front().send(listOf(sets));
    test::await(std::move(first));
    EXPECT_EQ(sentTo(u"/kv/rest/timeoff/approvals/list"_s), 2);
    ASSERT_EQ(model->unapprovedRequests().size(), 1U);
    EXPECT_EQ(model->unapprovedRequests()[0].requestId, testserver::demoApprovalPaidTimeOffId);
    EXPECT_EQ(model->requstsList().size(), 2U);
}

TEST_F(OlderApprovalsModelTest, BatchApprovalAsksForEveryEntryAtOnce)
{
    // The server holds every approval until the test answers it.
    const auto held = std::make_shared<std::vector<std::pair<QString, testserver::Responder>>>();
    server.addAsyncRoute(
        testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s,
        [held](const testserver::Request &request, testserver::Responder responder) {
            held->emplace_back(request.param(u"id"_s), std::move(responder));
        },
        testserver::TestServer::Access::Protected);
    std::vector<older::VXQAvailabilityEntryDTO> entries;
    for (int id = 9001; id <= 9010; ++id) {
        older::VXQAvailabilityEntryDTO entry;
        entry.entryId = QString::number(id);
        entries.push_back(entry);
    }
    auto batch = NTOApprovalsModelHelper(dependencies).batchApprove(entries);
    // The helper holds none back: more than four are open before the first answer (the network layer
    // itself carries only a few to one host at a time, so not necessarily all ten).
    ASSERT_TRUE(QTest::qWaitFor([&] { return held->size() > 4; }, 20000)) << held->size() << " open at once";
    // Answered newest first as they come: the outcomes still follow the list's order.
    std::size_t answered = 0;
    while (answered < entries.size()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return held->size() > answered; }, 20000)) << answered << " answered";
        const std::size_t open = held->size();
        for (std::size_t i = open; i-- > answered;) {
            const QString id = (*held)[i].first;
            (*held)[i].second.send(
                testserver::Response::json(QJsonObject{{u"id"_s, id.toLongLong()}, {u"employeeId"_s, 507},
                    {u"effectiveDate"_s, u"2026-03-02"_s}, {u"approvalStatus"_s, 1}, {u"ranges"_s, QJsonArray()}}));
        }
        answered = open;
    }
    const auto results = test::await(std::move(batch));
    ASSERT_EQ(results.size(), entries.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].entryId, entries[i].entryId);
        EXPECT_TRUE(results[i].succeeded()) << i;
    }
}

} // namespace
} // namespace kv::test
