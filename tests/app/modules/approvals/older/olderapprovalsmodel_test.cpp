// The older approvals model and helper as the built app graph signs them in to the demo store over real
// HTTP: what one inbox load keeps, when it is stale, which refresh policies it takes, that a failed load
// keeps the earlier lists, and a batch approval that reports each entry, a refused one among them.
#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include "approvals/older/ntoapprovalsmodel.h"

#include "datacache/kvdatacache.h"
#include "main/appgraph.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "shell/registry/registry.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QJsonObject>

#include <gtest/gtest.h>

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

} // namespace
} // namespace kv::test
