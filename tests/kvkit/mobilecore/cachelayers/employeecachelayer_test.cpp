/*
 * Runs the employee layer against the test server and checks the standby choice, the week lists,
 * the preload count and the purge. A test builds StaffLayers on the harness's network and session,
 * awaits a load or spins until a completion has reported, and then looks at the value, the
 * requests the server received or the files on disk. Where a test needs a particular answer, it
 * adds its route to the server before it builds the layers.
 */
#include "cachelayertest.h"

#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/schedule/vslvalue.h"
#include "mobilecore/network/commonerror.h"
#include "mobilecore/network/kvbasicerror.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace kv::test {
namespace {

using EmployeeLayerTest = CacheLayerTest;

TEST_F(EmployeeLayerTest, StandbyIsNoneUntilSentThenTheSentChoice)
{
    StaffLayers layers(harness.network, harness.session);
    EXPECT_FALSE(await(layers.employee.voluntaryStandby()).has_value());

    VoluntaryStandbyListDTO entry;
    entry.id = 11;
    entry.employeeId = 77;
    entry.clientId = 4021;
    entry.optIn = true;
    // The outer optional means "not called yet". A completion that brings no value still fills it,
    // so the wait below ends on a failure as well as on a success.
    std::optional<std::pair<std::optional<VSLValue>, std::exception_ptr>> outcome;
    QThread *calledOn = nullptr;
    layers.employee.updateVoluntaryStandby(entry, [&](std::optional<VSLValue> value, std::exception_ptr error) {
        calledOn = QThread::currentThread();
        outcome.emplace(value, error);
    });
    ASSERT_TRUE(spinUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(calledOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(outcome->second, nullptr);
    ASSERT_TRUE(outcome->first.has_value());
    EXPECT_TRUE(outcome->first->currentValue);

    // The last request is read before the layer is used again, as any later request would take its
    // place.
    const auto sent = QJsonDocument::fromJson(harness.server.lastRequest()->body).object();
    EXPECT_EQ(harness.server.lastRequest()->method, QByteArray("POST"));
    EXPECT_EQ(sent.value(u"optIn"_qs).toBool(), true);
    EXPECT_EQ(sent.value(u"employeeId"_qs).toInteger(), 77);

    const auto now = await(layers.employee.voluntaryStandby());
    ASSERT_TRUE(now.has_value());
    EXPECT_TRUE(now->currentValue);
}

TEST_F(EmployeeLayerTest, StandbyUpdateFailureReachesTheCompletion)
{
    harness.server.addRoute(
        testserver::Method::Post, u"/kv/rest/voluntary-standby-list"_qs,
        [](const testserver::Request &) {
            return testserver::Response::error(409, u"CLOSED"_qs, u"The list is closed"_qs);
        },
        testserver::TestServer::Access::Protected);
    StaffLayers layers(harness.network, harness.session);
    std::optional<std::pair<std::optional<VSLValue>, std::exception_ptr>> outcome;
    // An empty entry is enough here, since the route above refuses whatever it is sent.
    layers.employee.updateVoluntaryStandby(VoluntaryStandbyListDTO{},
        [&](std::optional<VSLValue> value, std::exception_ptr error) { outcome.emplace(value, error); });
    ASSERT_TRUE(spinUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->first.has_value());
    const auto basic = basicErrorOf(outcome->second);
    ASSERT_TRUE(basic.has_value());
    EXPECT_EQ(basic->kind(), KVBasicError::Case::genericError);
}

TEST_F(EmployeeLayerTest, WeekListsAskTheServerEveryTime)
{
    StaffLayers layers(harness.network, harness.session);
    EXPECT_EQ(await(layers.employee.loadRequireRegularScheduleEmployees(u"2026-12-14"_qs)),
        (std::vector<std::int64_t>{77, 81}));
    EXPECT_EQ(await(layers.employee.loadRequireRegularScheduleEmployees(u"2026-12-14"_qs)),
        (std::vector<std::int64_t>{77, 81}));
    // Two equal calls must make two requests; a list answered from a cache would leave the count
    // at 1.
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/employee/require-rs"_qs), 2);
    EXPECT_EQ(harness.server.lastRequest()->queryValue(u"weekStart"), u"2026-12-14"_qs);
    // An empty list is a valid answer, not an error. The two neighbouring dates give different
    // lists, which shows that the date decides the result.
    EXPECT_EQ(await(layers.employee.loadRequireGFEEmployees(u"2026-12-15"_qs)), std::vector<std::int64_t>{});
    EXPECT_EQ(await(layers.employee.loadRequireGFEEmployees(u"2026-12-14"_qs)), std::vector<std::int64_t>{81});

    // A date in day-first form must end in an error, so that a caller can't mistake it for a week
    // without employees.
    const auto basic = basicErrorOf(errorOf(layers.employee.loadRequireGFEEmployees(u"14/12/2026"_qs)));
    ASSERT_TRUE(basic.has_value());
    EXPECT_EQ(basic->kind(), KVBasicError::Case::genericError);
}

// The count of pending preload pop-ups: kept when the answer has it, a parse error when it lacks it.
TEST_F(EmployeeLayerTest, APreloadCountAnswerWithoutItsCountFailsTheBootstrapWithAParseError)
{
    struct Case {
        const char *body;
        std::optional<std::int64_t> count; ///< none: the parse error
    };
    for (const Case &c : {Case{R"({"preloadCount":3})", 3}, Case{R"({"preloadCount":0})", 0}, Case{"{}", std::nullopt},
             Case{R"({"preloadCount":null})", std::nullopt}}) {
        SCOPED_TRACE(c.body);
        // The route holds its own copy of the body, because it stays on the server after this pass
        // of the loop has ended.
        const QByteArray body(c.body);
        harness.server.addRoute(
            testserver::Method::Get, u"/kv/rest/employee/preload-count"_qs,
            [body](const testserver::Request &) { return testserver::Response::rawJson(body); },
            testserver::TestServer::Access::Protected);
        // New layers for each body, so a count held in memory by an earlier case can't pass for
        // the result of this one.
        StaffLayers layers(harness.network, harness.session);
        const std::exception_ptr error = errorOf(layers.employee.bootstrapEmpInfo());
        // This tests whether a count is expected, not whether it is non-zero: the body with 0
        // takes the success branch, while the missing and the null count go on to the parse error.
        if (c.count) {
            EXPECT_FALSE(error);
            EXPECT_EQ(layers.employee.preloadsCount(), *c.count);
            continue;
        }
        const auto parse = errorAs<CommonError>(error);
        ASSERT_TRUE(parse.has_value());
        EXPECT_EQ(parse->message(), u"Failed to get preloadCount value"_qs);
        // The count reads 0 after a parse error too, so only the error tells this from a real
        // count of 0.
        EXPECT_EQ(layers.employee.preloadsCount(), 0);
    }
}

TEST_F(EmployeeLayerTest, PurgeForgetsOnlyItsOwnFiles)
{
    StaffLayers layers(harness.network, harness.session);
    (void)await(layers.employee.loadHiddenPeers(RefreshPolicy::reload));
    (void)await(layers.library.getDocuments(RefreshPolicy::reload));
    // Both files have to be written before the purge; otherwise a missing file would prove nothing
    // about it.
    layers.drain();
    layers.employee.purgeAll();
    EXPECT_FALSE(QFileInfo::exists(filePath(u"EmployeeCacheLayer-HiddenPeers"_qs)));
    EXPECT_TRUE(QFileInfo::exists(filePath(u"LibraryCacheLayer-documents"_qs)));
    EXPECT_EQ(layers.employee.preloadsCount(), 0);
}

} // namespace
} // namespace kv::test
