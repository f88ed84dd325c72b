// The requests model over real HTTP, signed in as the demo employee against the loopback demo store: the
// three loads run together and report the first failure in the order requests, balances, reason types;
// one unreadable request leaves the others; a bulk deletion says which requests the server kept; a
// write refused for its session is sent again once renewed and answers for itself.

#include "app/modules/timeoff/timeoffdemoprofile.h"
#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include "datacache/kvdatacache.h"
#include "main/appgraph.h"
#include "models/rangedblockedrequestset.h"
#include "models/requestslist.h"
#include "services/kvwebserviceclient.h"
#include "shell/registry/registry.h"
#include "timeoff/requestsmasterlistenvironment.h"
#include "timeoff/requestsmasterlistviewcontroller.h"
#include "timeoff/requestsmodel.h"

#include "dto/timeoff/ptobalance.h"
#include "mobilecore/cachelayers/timeoffcachelayer.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/errormodel.h"
#include "uicomponents/alerts/alert.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <set>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

const QString requestsListPath = u"/kv/rest/timeoff/requests/list"_s;
const QString demoBalancePath = u"/kv/rest/timeoff/balance/502"_s;
const QString demoTypesPath = u"/kv/rest/timeoff/types/502"_s;

/** A requests list that shows no alerts and is always online. */
class QuietRequestsMasterListEnvironment final : public RequestsMasterListEnvironment {
public:
    void presentAlert(Alert) override {}
    bool isReachable() override { return true; }
};

/** The HTTP status a failure of either road carries; 0 for none. */
int failureStatus(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const KVWebServiceClientError &e) {
        return e.statusCode();
    } catch (const KVBasicError &e) {
        return e.statusCode().value_or(0);
    } catch (...) {
        return 0;
    }
}

class RequestsModelOverHttp : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        beforeSignIn();
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(app.launch(server, u"timeoff-"_s + QString::fromLatin1(info->name())));
        ASSERT_TRUE(app.signIn(u"eric.employee"_s, u"Harbour-Demo-2"_s));
        AppGraph &graph = *app.graph;
        model = std::make_unique<RequestsModel>(QPointer<KVDataCache>(graph.dataCache()),
            std::make_shared<TimeOffCacheLayer>(graph.network(), graph.session()),
            graph.registry().resolve<AuthorizationProtocol>());
    }

    void TearDown() override
    {
        model.reset();
        app.shutDown();
    }

    /** What a store unlike the demo's serves before the employee signs in. */
    virtual void beforeSignIn() {}

    /** Loads; the failure, if any. */
    std::exception_ptr load(unsigned timeOut = 0)
    {
        try {
            await(model->loadData(timeOut));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    [[nodiscard]] QList<std::int64_t> ids() const
    {
        QList<std::int64_t> out;
        for (const auto &request : model->requests())
            out << request->requestId.value_or(0);
        return out;
    }

    [[nodiscard]] QStringList balanceNames() const
    {
        QStringList out;
        for (const auto &balance : model->timeOffBalances())
            out << balance->registerTypeDescription;
        return out;
    }

    [[nodiscard]] int sentTo(const QString &path) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    [[nodiscard]] older::UserRequestSet listed(std::int64_t id) const
    {
        for (const auto &request : model->requests())
            if (request->requestId == id)
                return *request;
        ADD_FAILURE() << "no request " << id;
        return {};
    }

    /** A new request of the kind from `start` to `end` on the shifts. */
    [[nodiscard]] static older::UserRequestSet newRequest(older::RequestKind kind, std::optional<Instant> start,
        std::optional<Instant> end, std::vector<std::int64_t> shifts)
    {
        older::UserRequestSet request;
        request.requestType = kind;
        request.startDate = start;
        request.endDate = end;
        request.clientShifts = std::move(shifts);
        return request;
    }

    [[nodiscard]] older::RequestSetDTO writeModel(std::int64_t id) const
    {
        for (const auto &request : model->requests())
            if (request->requestId == id)
                return model->writeModelOf(*request);
        ADD_FAILURE() << "no request " << id;
        return {};
    }

    /** The failure of the task, or none. */
    template <class T> static std::exception_ptr failureOf(QCoro::Task<T> task)
    {
        try {
            (void)await(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    testserver::TestServer server;
    LaunchedGraph app;
    std::unique_ptr<RequestsModel> model;
};

// Every request of the demo employee in start order, earliest first.
const QList<std::int64_t> demoRequests{9822, 9811, 9812, 9821, 9823};

TEST_F(RequestsModelOverHttp, LoadsRequestsBalancesAndTypesTogetherAndFillsTheModelOnTheMainThread)
{
    std::vector<bool> onMainThread;
    QObject::connect(
        model.get(), &RequestsModel::dataChanged, model.get(),
        [&] { onMainThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread()); },
        Qt::DirectConnection);
    ASSERT_FALSE(model->dataLoadDate());
    EXPECT_TRUE(model->isDataStale(Instant::now())) << "never loaded";

    ASSERT_FALSE(load(4711)); // the argument changes nothing
    EXPECT_EQ(onMainThread, std::vector<bool>{true});
    EXPECT_EQ(ids(), demoRequests);
    EXPECT_EQ(model->statusOf(*model->requests().front()), u"Denied"_s);
    EXPECT_TRUE(model->isDenied(*model->requests().front()));
    EXPECT_FALSE(model->statusOf(*model->requests()[1])) << "a request to work has no state";
    // Sorted by description as plain text, whatever order the server sent.
    EXPECT_EQ(balanceNames(), (QStringList{u"Floating Holiday"_s, u"Sick"_s, u"Vacation"_s}));
    EXPECT_EQ(model->timeOffTypeInfo().size(), 2u);
    EXPECT_TRUE(model->isTimeOffTypeInfoValid());
    ASSERT_EQ(model->blockedRequests().size(), 1u);
    EXPECT_EQ(model->blockedRequests().front().requestId, 9851);
    EXPECT_EQ(model->clientMeta().size(), 3u);
    ASSERT_TRUE(model->earliestAvailableDate());
    EXPECT_FALSE(model->earliestAvailableDateString().isEmpty());
    EXPECT_TRUE(model->useTimeRanges()) << "the demo store asks for times in requests";

    // Staleness: 300 seconds after the load is still fresh, 301 is not.
    const std::optional<Instant> loaded = model->dataLoadDate();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(model->dataLoadError());
    EXPECT_FALSE(model->isDataStale(loaded->addingSeconds(300)));
    EXPECT_TRUE(model->isDataStale(loaded->addingSeconds(301)));

    // The default request: the first requestable day, every store shift, all day.
    const older::UserRequestSet fresh = model->defaultRequestForRequestType(older::RequestKind::requestOff);
    EXPECT_EQ(fresh.startDate, model->earliestAvailableDate());
    EXPECT_EQ(fresh.endDate, model->earliestAvailableDate());
    EXPECT_EQ(fresh.clientShifts, (std::vector<std::int64_t>{9301, 9302, 9303}));
    EXPECT_EQ(fresh.shiftName, u"All Day"_s);
    EXPECT_TRUE(fresh.isTimeRangeAllDay);
    EXPECT_FALSE(fresh.requestId);

    // Every load asks the server for all three again.
    const int lists = sentTo(requestsListPath);
    const int balances = sentTo(demoBalancePath);
    const int types = sentTo(demoTypesPath);
    EXPECT_GE(lists, 1);
    ASSERT_FALSE(load());
    EXPECT_GT(sentTo(requestsListPath), lists);
    EXPECT_GT(sentTo(demoBalancePath), balances);
    EXPECT_GT(sentTo(demoTypesPath), types);
}

// The overlap rules over the demo's requests as loaded: the demo store asks for times of day, so they
// compare to the minute and blocked days refuse every shift.
TEST_F(RequestsModelOverHttp, WithTimesOfDayLoadedRequestsOverlapToTheMinute)
{
    ASSERT_FALSE(load());
    using Kind = older::RequestKind;
    const older::UserRequestSet doctor = listed(9812); // a request off, 08:00 to 12:00
    const older::UserRequestSet denied = listed(9822);
    ASSERT_EQ(model->blockedRequests().size(), 1u);
    const older::BlockedRequestSet inventory = model->blockedRequests().front();
    // The approved vacation falls on the third week's Friday, which some days of the week bring next to
    // the inventory day: left out, the blocked day alone decides.
    model->removeRequests({9821});
    ASSERT_TRUE(doctor.endDate && denied.startDate && inventory.startDate);
    const Instant noon = *doctor.endDate;
    const Instant blockedMorning = inventory.startDate->addingSeconds(9 * 3600);
    struct TimedOverlapCase {
        const char *name;
        older::UserRequestSet request;
        bool overlaps;
    };
    for (const TimedOverlapCase &c : {
             TimedOverlapCase{"12:00 to 15:00 touches the end at 12:00",
                 newRequest(Kind::requestOff, noon, noon.addingSeconds(3 * 3600), {}), true},
             {"12:01 to 15:00", newRequest(Kind::requestOff, noon.addingSeconds(60), noon.addingSeconds(3 * 3600), {}),
                 false},
             {"the denied request's day", newRequest(Kind::requestOff, denied.startDate, denied.endDate, {}), false},
             {"the blocked day's morning",
                 newRequest(Kind::paidTimeOff, blockedMorning, blockedMorning.addingSeconds(3 * 3600), {}), true},
             {"a request to work on the blocked day",
                 newRequest(Kind::requestToWork, blockedMorning, blockedMorning.addingSeconds(3 * 3600), {}), false},
         })
        EXPECT_EQ(model->requestOverlaps(c.request), c.overlaps) << c.name;
}

TEST_F(RequestsModelOverHttp, TheStoresBlockedRangeComesSplitIntoItsDaysAndItsFailureFailsTheLoad)
{
    ASSERT_FALSE(load());
    // The demo's delivery, from 18:00 in ten days to 10:00 the day after, at the store in New York.
    const auto atStore = [](Instant moment) {
        return QDateTime::fromMSecsSinceEpoch(qint64(moment.toUDate()), QTimeZone("America/New_York"));
    };
    const auto &ranged = model->rangedBlockedRequests();
    ASSERT_EQ(ranged.size(), 2u);
    EXPECT_EQ(atStore(ranged[0].startDate).time(), QTime(18, 0));
    EXPECT_EQ(atStore(ranged[0].endDate).time(), QTime(0, 0)) << "the first day ends at the store's midnight";
    EXPECT_EQ(ranged[0].endDate, ranged[1].startDate);
    EXPECT_EQ(atStore(ranged[1].endDate).time(), QTime(10, 0));
    EXPECT_EQ(atStore(ranged[0].startDate).date().daysTo(atStore(ranged[1].endDate).date()), 1);
    EXPECT_TRUE(ranged[0].isStartOfBlock && !ranged[0].isEndOfBlock);
    EXPECT_TRUE(!ranged[1].isStartOfBlock && ranged[1].isEndOfBlock);
    EXPECT_EQ(ranged[0].reason, u"Delivery"_s);
    EXPECT_EQ(ranged[1].reason, u"Delivery"_s);
    EXPECT_EQ(model->blockedRequests().size(), 1u) << "the blocked day by shifts stays apart";

    // Without a day blocked by its shifts, the blocked-days list shows the ranges, a day each.
    testserver::DemoState::of(server)->change([](auto &lists, const auto &) {
        lists[u"timeoff/blockedRequestSets"_s] = QJsonArray();
        return true;
    });
    AppGraph &graph = *app.graph;
    RequestsMasterListViewController::Dependencies deps;
    deps.model = std::make_shared<RequestsModel>(QPointer<KVDataCache>(graph.dataCache()),
        std::make_shared<TimeOffCacheLayer>(graph.network(), graph.session()),
        graph.registry().resolve<AuthorizationProtocol>());
    deps.auth = graph.registry().resolve<AuthorizationProtocol>();
    deps.environment = std::make_shared<QuietRequestsMasterListEnvironment>();
    const std::shared_ptr<RequestsModel> listModel = deps.model;
    RequestsMasterListViewController list(std::move(deps));
    await(listModel->loadData());
    ASSERT_EQ(list.blockedDayTitles().size(), 2);
    const QDate delivery = atStore(ranged[0].startDate).date();
    const QString day = QLocale(u"en_US"_s).toString(delivery, u"ddd, MMM d, yyyy"_s);
    const QString next = QLocale(u"en_US"_s).toString(delivery.addDays(1), u"ddd, MMM d, yyyy"_s);
    EXPECT_EQ(list.blockedDayTitles(), (QStringList{day + u" 6:00 PM - 12:00 AM"_s, next + u" 12:00 AM - 10:00 AM"_s}));
    EXPECT_EQ(list.blockedDayReasons(), (QStringList{u"Delivery"_s, u"Delivery"_s}));

    const QString rangesPath = u"/kv/rest/timeoff/range/client-blocked-range"_s;
    server.addRoute(
        testserver::Method::Get, rangesPath,
        [](const testserver::Request &) {
            return testserver::Response::error(503, u"DOWN"_s, u"Down for maintenance"_s);
        },
        testserver::TestServer::Access::Protected);
    const std::exception_ptr failure = load();
    EXPECT_EQ(failureStatus(failure), 503) << "the ranges fail the load";
    EXPECT_EQ(ids(), demoRequests) << "the requests that did load still show";
    EXPECT_TRUE(model->rangedBlockedRequests().empty());
}

/** The demo employee at a store that takes whole days only. */
class RequestsModelInWholeDays : public RequestsModelOverHttp {
protected:
    void beforeSignIn() override { serveDemoProfileWithoutTimeRanges(server); }
};

// Without times of day, requests collide on a shared day and shift; a blocked day refuses all but
// requests to work and reason types that override it; denied requests never count.
TEST_F(RequestsModelInWholeDays, LoadedRequestsOverlapOnASharedDayAndShift)
{
    ASSERT_FALSE(load());
    ASSERT_FALSE(model->useTimeRanges());
    using Kind = older::RequestKind;
    const older::UserRequestSet doctor = listed(9812); // a request off, the morning shift only
    const older::UserRequestSet denied = listed(9822);
    ASSERT_EQ(model->blockedRequests().size(), 1u);
    const older::BlockedRequestSet inventory = model->blockedRequests().front();
    // The approved vacation falls on the third week's Friday, which some days of the week bring next to
    // the inventory day: left out, the blocked day alone decides.
    model->removeRequests({9821});
    older::KVRequestTypeInfoDTO vacation;
    older::KVRequestTypeInfoDTO sick;
    for (const auto &type : model->timeOffTypeInfo())
        (type.allowOverrideBlockedDays ? sick : vacation) = type;
    ASSERT_TRUE(vacation.typeID && sick.typeID);
    const auto paid = [&](const older::KVRequestTypeInfoDTO &type) {
        older::UserRequestSet request = newRequest(Kind::paidTimeOff, inventory.startDate, inventory.endDate, {9302});
        request.requestTypeInfoObject = type;
        return request;
    };
    older::UserRequestSet edited = doctor;
    edited.reason = u"Moved"_s;
    struct WholeDayOverlapCase {
        const char *name;
        older::UserRequestSet request;
        bool overlaps;
    };
    for (const WholeDayOverlapCase &c : {
             WholeDayOverlapCase{"the blocked day, sharing the midday shift",
                 newRequest(Kind::requestOff, inventory.startDate, inventory.endDate, {9302}), true},
             {"a request to work on the blocked day",
                 newRequest(Kind::requestToWork, inventory.startDate, inventory.endDate, {9302}), false},
             {"paid time off on the blocked day", paid(vacation), true},
             {"paid time off of a type that overrides blocked days", paid(sick), false},
             {"the denied request's day and shifts",
                 newRequest(Kind::requestOff, denied.startDate, denied.endDate, {9301, 9302, 9303}), false},
             {"the request off's day and shift",
                 newRequest(Kind::requestToWork, doctor.startDate, doctor.endDate, {9301}), true},
             {"the request off's day, another shift",
                 newRequest(Kind::requestToWork, doctor.startDate, doctor.endDate, {9303}), false},
             {"the request off itself, edited", edited, false},
         })
        EXPECT_EQ(model->requestOverlaps(c.request), c.overlaps) << c.name;
}

struct LoadFailureCase {
    const char *name;
    std::set<QString> failing;
    int expectedStatus;
};

TEST_F(RequestsModelOverHttp, ReportsTheFirstFailureInTheOrderRequestsBalancesTypesAndKeepsWhatItHeld)
{
    ASSERT_FALSE(load());
    // Each road fails with a status of its own, so the reported failure names the road.
    const std::map<QString, int> statusOf{{requestsListPath, 502}, {demoBalancePath, 503}, {demoTypesPath, 504}};
    for (const LoadFailureCase &c : {LoadFailureCase{"requests", {requestsListPath}, 502},
             LoadFailureCase{"balances", {demoBalancePath}, 503}, LoadFailureCase{"types", {demoTypesPath}, 504},
             LoadFailureCase{"balances and types", {demoBalancePath, demoTypesPath}, 503},
             LoadFailureCase{"requests and types", {requestsListPath, demoTypesPath}, 502},
             LoadFailureCase{"all three", {requestsListPath, demoBalancePath, demoTypesPath}, 502}}) {
        for (const QString &path : c.failing) {
            const int status = statusOf.at(path);
            // The shape the areas register, so that registering them again replaces the failing route.
            QString pattern = path;
            pattern.replace(u"/502"_s, u"/{employeeId}"_s);
            server.addRoute(
                testserver::Method::Get, pattern,
                [status](const testserver::Request &) {
                    return testserver::Response::error(status, u"DOWN"_s, u"Down for maintenance"_s);
                },
                testserver::TestServer::Access::Protected);
        }
        const std::exception_ptr failure = load();
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failureStatus(failure), c.expectedStatus) << c.name;
        // Nothing new was stored: the lists of the last good load stay.
        EXPECT_EQ(ids(), demoRequests) << c.name;
        EXPECT_EQ(balanceNames().size(), 3) << c.name;
        // The areas' own routes again.
        testserver::registerTimeOffRequestRoutes(server);
        testserver::registerDemoTimeOff(server);
        const std::exception_ptr again = load();
        ASSERT_FALSE(again) << c.name << " " << failureStatus(again);
    }
}

TEST_F(RequestsModelOverHttp, ABalanceAnswerWithoutContentIsNoBalanceAndTheLoadStillSucceeds)
{
    ASSERT_FALSE(load());
    ASSERT_EQ(balanceNames().size(), 3);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/balance/{employeeId}"_s,
        [](const testserver::Request &) { return testserver::Response::empty(204); },
        testserver::TestServer::Access::Protected);
    const std::exception_ptr failure = load();
    ASSERT_FALSE(failure) << failureStatus(failure);
    EXPECT_TRUE(balanceNames().isEmpty()) << "the empty answer replaces the balances";
    EXPECT_EQ(model->timeOffTypeInfo().size(), 2u) << "the reason types came as before";
    EXPECT_EQ(ids(), demoRequests);
}

TEST_F(RequestsModelOverHttp, AnUnreadableRequestIsLeftOutAndTheOthersShow)
{
    testserver::DemoState *demo = testserver::DemoState::of(server);
    ASSERT_TRUE(demo);
    server.addRoute(
        testserver::Method::Get, requestsListPath,
        [demo](const testserver::Request &) {
            QJsonArray timeOff = demo->records(u"timeoff/timeOffRequestSets"_s);
            timeOff.insert(1, QJsonObject{{u"id"_s, 9899}, {u"history"_s, QJsonArray{QJsonObject{{u"status"_s, 5}}}}});
            return testserver::Response::json(
                QJsonObject{{u"blockedRequestSets"_s, demo->records(u"timeoff/blockedRequestSets"_s)},
                    {u"userRequestSets"_s, demo->records(u"timeoff/userRequestSets"_s)},
                    {u"timeOffRequestSets"_s, timeOff}});
        },
        testserver::TestServer::Access::Protected);
    ASSERT_FALSE(load());
    EXPECT_EQ(ids(), demoRequests);
}

TEST_F(RequestsModelOverHttp, ABulkDeletionSaysWhichRequestsTheServerKept)
{
    ASSERT_FALSE(load());
    // The approved vacation is on the posted schedule: the server keeps it.
    const RequestsModel::Deletion deletion = await(model->deleteRequests({writeModel(9811), writeModel(9821)}));
    EXPECT_TRUE(deletion.partial());
    EXPECT_EQ(deletion.failedRequestIds, (std::vector<std::optional<std::int64_t>>{9821}));
    EXPECT_EQ(failureStatus(deletion.lastFailure), 500);
    ASSERT_FALSE(load());
    EXPECT_EQ(ids(), (QList<std::int64_t>{9822, 9812, 9821, 9823}));

    // None deleted: the failure itself.
    const std::exception_ptr failure = failureOf(model->deleteRequests({writeModel(9821)}));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failureStatus(failure), 500);

    // All deleted: nothing to report.
    const RequestsModel::Deletion all = await(model->deleteRequests({writeModel(9812), writeModel(9823)}));
    EXPECT_FALSE(all.partial());
    EXPECT_FALSE(all.lastFailure);
}

TEST_F(RequestsModelOverHttp, EachWriteRefusedByTheServerCarriesTheTextItShows)
{
    ASSERT_FALSE(load());
    older::UserRequestSet request = model->defaultRequestForRequestType(older::RequestKind::requestToWork);
    request.reason = u"Extra hours"_s;
    const older::RequestSetDTO created = model->writeModelOf(request);
    const older::RequestSetDTO existing = writeModel(9811);
    const QString nothingLeft = u"No available shift to request due to a blocked day and/or an existing request"_s;
    const QString gone = u"The request no longer exists."_s;
    enum class Write { create, update, remove };
    struct RefusedWriteCase {
        Write write;
        int status;
        std::optional<KVErr> code; ///< the app's own error, else the transport's failure of that status
        QString text; ///< what the failure alert reads, for the app's own errors
    };
    const std::vector<RefusedWriteCase> cases{{Write::create, 400, KVErr::code11, nothingLeft},
        {Write::create, 500, KVErr::code11, nothingLeft}, {Write::create, 409, std::nullopt, {}},
        {Write::create, 403, std::nullopt, {}}, {Write::update, 400, KVErr::code11, nothingLeft},
        {Write::update, 500, KVErr::code11, nothingLeft}, {Write::update, 409, std::nullopt, {}},
        {Write::update, 404, std::nullopt, {}}, {Write::remove, 409, KVErr::requestNoLongerExists, gone},
        {Write::remove, 400, std::nullopt, {}}, {Write::remove, 500, std::nullopt, {}}};
    for (const RefusedWriteCase &c : cases) {
        const std::string name = std::to_string(int(c.write)) + "/" + std::to_string(c.status);
        const int status = c.status;
        const auto refuse = [status](const testserver::Request &) { return testserver::Response::empty(status); };
        std::exception_ptr failure;
        if (c.write == Write::create) {
            server.addRoute(testserver::Method::Post, u"/kv/rest/timeoff/userRequestSets"_s, refuse,
                testserver::TestServer::Access::Protected);
            failure = failureOf(model->createRequest(created));
        } else {
            server.addRoute(c.write == Write::update ? testserver::Method::Put : testserver::Method::Delete,
                u"/kv/rest/timeoff/userRequestSets/{id}"_s, refuse, testserver::TestServer::Access::Protected);
            failure
                = failureOf(c.write == Write::update ? model->updateRequest(existing) : model->deleteRequest(existing));
        }
        ASSERT_TRUE(failure) << name;
        if (c.code) {
            try {
                std::rethrow_exception(failure);
            } catch (const DomainError &e) {
                EXPECT_EQ(e.code(), int(*c.code)) << name;
            } catch (...) {
                ADD_FAILURE() << name << ": the transport's failure";
            }
            EXPECT_EQ(localizedDescription(failure), c.text) << name;
        } else {
            EXPECT_EQ(failureStatus(failure), c.status) << name;
            EXPECT_FALSE(localizedDescription(failure).isEmpty()) << name;
        }
    }
}

TEST_F(RequestsModelOverHttp, TheFirstWriteRefusedForItsSessionIsSentAgainALaterOneIsNot)
{
    ASSERT_FALSE(load());
    older::UserRequestSet request = model->defaultRequestForRequestType(older::RequestKind::requestToWork);
    request.reason = u"Extra hours"_s;
    const older::RequestSetDTO created = model->writeModelOf(request);

    // The session's token runs out on the server: the create is refused, the session renewed, the create sent again.
    ASSERT_TRUE(server.tokens().expireToken(QString::fromUtf8(app.token())));
    EXPECT_FALSE(failureOf(model->createRequest(created)));
    ASSERT_FALSE(load());
    EXPECT_EQ(ids().size(), demoRequests.size() + 1) << "the created request shows";

    // Only the first refusal of the run is sent again: a deletion refused the same way later reaches the user
    // as the refusal, and the session is renewed by force instead.
    older::RequestSetDTO gone = writeModel(9811);
    gone.requestId = 424242;
    ASSERT_TRUE(server.tokens().expireToken(QString::fromUtf8(app.token())));
    server.clearRequests();
    const std::exception_ptr failure = failureOf(model->deleteRequest(gone));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failureStatus(failure), 401) << "the refusal itself, not a repeat's outcome";
    int deletes = 0;
    for (const auto &sent : server.requests())
        deletes += sent.method == "DELETE" ? 1 : 0;
    EXPECT_EQ(deletes, 1) << "not sent again";
    // The renewed session serves the next load (which also waits behind the session's own work).
    EXPECT_FALSE(load());
}

} // namespace
} // namespace kv::test
