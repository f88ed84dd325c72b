/*
 * Checks the two store-log journals of the data cache, daily log and staff journal: loading a
 * range, loading the set-up that goes with each, writing entries, and what stays held after a
 * failure or a purge. The tests share a fixture that signs in and can swap the server's answer for
 * a path, so a test typically loads good data first, then breaks the route and loads again.
 * Entries and set-up are held apart, with separate loads and separate rules for dropping them.
 * Dates are built from seconds here but travel in milliseconds, so expected queries and bodies
 * carry three more zeros.
 */
#include "datacacheharness.h"

#include "mobilecore/network/domainerror.h"
#include "services/kvwebserviceclient.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Policy = KVDataCacheRefreshPolicy;
using Response = KVDataCacheLoadResponse;

// 2024-07-01 and 2024-07-08, the week of the fixture's entries.
const Instant weekStart = Instant::fromSecondsSince1970(1719792000);
// 604800 seconds after the start, which is exactly seven days.
const Instant weekEnd = Instant::fromSecondsSince1970(1720396800);

// Serves the range load as it stands; with /setup added it serves the set-up, so the two can be
// made to fail independently.
const QString dailyLogPath = u"/kv/rest/qtl/storelog/dailylog"_s;

class KVDataCacheStoreLogsTest : public testing::Test {
protected:
    KVDataCacheStoreLogsTest() { h.signIn(); }

    // Replaces the answer for one method and path on the signed-in part of the server. The tests
    // rely on the latest registration winning, and the replacement lasts until the end of the test
    // or the next call for the same path.
    void answerAt(testserver::Method method, const QString &path, testserver::Handler handler)
    {
        h.server.addRoute(method, path, std::move(handler), testserver::TestServer::Access::Protected);
    }

    DataCacheHarness h;
    KVDataCache &cache = *h.cache;
};

TEST_F(KVDataCacheStoreLogsTest, ARangeLoadMapsTheEntriesAndAnEmptyListIsNoFailure)
{
    ASSERT_EQ(await(cache.dailyLogsLoadData(weekStart, weekEnd)).response, Response::loaded);
    const auto journal = cache.dailyLogs();
    ASSERT_TRUE(journal);
    // The entries are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(journal->entries.size(), 4u);
    const older::DailyLogEntryDTO &first = journal->entries[0];
    EXPECT_EQ(first.logId, 301);
    EXPECT_EQ(first.logDate, Instant::fromMilliseconds(1719792000000));
    EXPECT_EQ(first.priorityType, 1u);
    ASSERT_EQ(first.replies.size(), 1u);
    EXPECT_EQ(first.replies[0].replyID, 3011);
    EXPECT_EQ(first.numberOfAttachments(), 1);
    EXPECT_FALSE(cache.staffJournal()) << "the other journal is its own area";

    answerAt(testserver::Method::Get, dailyLogPath,
        [](const testserver::Request &) { return testserver::Response::rawJson("[]"); });
    // An empty list is a real answer: the load counts as loaded, carries no error, and replaces
    // the four entries held with a journal that exists but has none.
    const KVDataCacheLoadResult empty = await(cache.dailyLogsLoadData(weekStart, weekEnd));
    EXPECT_EQ(empty.response, Response::loaded);
    EXPECT_FALSE(empty.error);
    ASSERT_TRUE(cache.dailyLogs());
    EXPECT_TRUE(cache.dailyLogs()->entries.empty());

    // A list of something else is a failed load, not an empty journal: what is held stays.
    answerAt(testserver::Method::Get, dailyLogPath,
        [](const testserver::Request &) { return testserver::Response::rawJson(R"([1, "two"])"); });
    EXPECT_EQ(await(cache.dailyLogsLoadData(weekStart, weekEnd)).response, Response::failed);
    // The journal held is the empty one from the load before. The failure leaves it in place and
    // is recorded beside it as the area's last error.
    EXPECT_TRUE(cache.dailyLogs()->entries.empty());
    EXPECT_TRUE(cache.lastRefreshError(DataCacheKey::dailyLogs));
}

TEST_F(KVDataCacheStoreLogsTest, AGatedLoadAnswersFromMemoryOnlyForTheSameRange)
{
    ASSERT_EQ(
        await(cache.staffJournalLoadDataWithRefresh(Policy::ifExpired, weekStart, weekEnd)).response, Response::loaded);
    // Nothing has aged and the range is the same, so no request is sent; the count of two further
    // down proves it for the three loads.
    EXPECT_EQ(await(cache.staffJournalLoadDataWithRefresh(Policy::ifExpired, weekStart, weekEnd)).response,
        Response::unchanged);
    const Instant nextWeekEnd = weekEnd.addingSeconds(7 * 86400);
    EXPECT_EQ(await(cache.staffJournalLoadDataWithRefresh(Policy::ifExpired, weekEnd, nextWeekEnd)).response,
        Response::loaded)
        << "another range within the age reloads";
    EXPECT_EQ(h.countAt(u"/kv/rest/qtl/storelog/staffjournal"_s), 2);
    const auto requests = h.requestsAt(u"/kv/rest/qtl/storelog/staffjournal"_s);
    // The range follows the arguments in milliseconds: 1720396800 plus 7 times 86400 is
    // 1721001600, with three zeros added.
    EXPECT_EQ(requests.back().encodedQuery, "start=1720396800000&end=1721001600000");

    // A purge of the bit drops the journal, its date and its error; the set-up stays.
    ASSERT_NO_THROW(await(cache.staffJournalSetupLoad()));
    // Only the journal's own bit is purged here, which is why the set-up loaded just above must
    // survive. The purge of everything further down has to take it too.
    cache.purgeCachedData(DataCacheKey::staffJournal);
    EXPECT_FALSE(cache.staffJournal());
    EXPECT_FALSE(cache.lastRefresh(DataCacheKey::staffJournal));
    EXPECT_TRUE(cache.staffJournalSetup());
    ASSERT_NO_THROW(await(cache.dailyLogSetupLoad()));
    cache.purgeCachedData(DataCacheKey::all);
    EXPECT_FALSE(cache.staffJournalSetup()) << "a purge of everything (a store switch) leaves no set-up behind";
    EXPECT_FALSE(cache.dailyLogSetup());
}

TEST_F(KVDataCacheStoreLogsTest, AFailedDailyLogSetupKeepsTheOneHeldAndIsTheJournalsErrorOnly)
{
    // Set-up and entries are both loaded while the routes still work, so that there is something
    // to keep when the set-up fails.
    ASSERT_NO_THROW(await(cache.dailyLogSetupLoad()));
    const auto held = cache.dailyLogSetup();
    ASSERT_TRUE(held);
    ASSERT_FALSE(held->modules.empty());
    ASSERT_EQ(await(cache.dailyLogsLoadData(weekStart, weekEnd)).response, Response::loaded);

    // Two ways to fail: an error status, and a successful answer whose JSON is a list where the
    // set-up should be. Both must throw and leave the set-up held untouched.
    for (const char *broken : {"500", "not a set-up"}) {
        SCOPED_TRACE(broken);
        answerAt(testserver::Method::Get, dailyLogPath + u"/setup"_s, [broken](const testserver::Request &) {
            return QByteArrayView(broken) == "500" ? testserver::Response::error(500, u"DOWN"_s, u"down"_s)
                                                   : testserver::Response::rawJson(R"([1, 2])");
        });
        // The exception is kept beyond the catch block because it is handed to
        // storeLogSetupFailed() below; the load itself only throws it.
        std::exception_ptr error;
        try {
            await(cache.dailyLogSetupLoad());
        } catch (...) {
            error = std::current_exception();
        }
        ASSERT_TRUE(error) << "a set-up that did not load throws";
        const auto kept = cache.dailyLogSetup();
        ASSERT_TRUE(kept) << "the set-up held stays";
        EXPECT_EQ(kept->modules.size(), held->modules.size());

        // The model records the failure on the journal: its entries keep their date, the other journal is clean.
        cache.storeLogSetupFailed(StoreLogJournal::dailyLog, error);
        EXPECT_TRUE(cache.lastRefreshError(DataCacheKey::dailyLogs));
        // The date comes from the range load at the start. Recording a set-up error must not clear
        // it, or the entries would look as if they had never been loaded.
        EXPECT_TRUE(cache.lastRefresh(DataCacheKey::dailyLogs));
        EXPECT_FALSE(cache.lastRefreshError(DataCacheKey::staffJournal));
        EXPECT_TRUE(cache.dailyLogs());
    }
    cache.purgeCachedData(DataCacheKey::dailyLogs);
    EXPECT_TRUE(cache.dailyLogSetup()) << "a purge of the journal's bit keeps its set-up";
}

// Which of the two calls behind the staff set-up fails, and what should be left. The name also
// becomes the test's name, so it has to be unique and made of letters, digits or underscores.
struct StaffSetupCase {
    const char *name;
    bool setupFails;
    bool employeesFail;
    /** The status of the error thrown; 0 for none. */
    int thrownStatus;
    // Whether employees are still held after the second load, given that the first load brought
    // some and the replaced answers bring none.
    bool holdsEmployees;
};

class StaffJournalSetup : public KVDataCacheStoreLogsTest, public testing::WithParamInterface<StaffSetupCase> {};

TEST_P(StaffJournalSetup, TheEmployeesErrorWinsAndAFailedSetupKeepsTheOneHeld)
{
    const StaffSetupCase &c = GetParam();
    // The first load uses the standard routes and gives two types and some employees. The later
    // checks tell old from new by these: two types means the old set-up was kept, one means it was
    // replaced.
    ASSERT_NO_THROW(await(cache.staffJournalSetupLoad()));
    ASSERT_TRUE(cache.staffJournalSetup());
    EXPECT_FALSE(cache.staffJournalSetup()->kvqtlEmployees().empty());
    ASSERT_EQ(cache.staffJournalSetup()->types.size(), 2u);

    // A set-up of one type and no employees (the employees follow from the second call).
    answerAt(testserver::Method::Get, u"/kv/rest/qtl/storelog/staffjournal/setup"_s,
        [fails = c.setupFails](const testserver::Request &) {
            // The flag is copied into the handler, so the handler does not depend on the test's
            // parameter when a request arrives.
            return fails
                ? testserver::Response::error(500, u"DOWN"_s, u"down"_s)
                : testserver::Response::rawJson(R"({"businessHour": 6, "types": [{"id": 9, "name": "Kudos"}]})");
        });
    answerAt(testserver::Method::Get, u"/kv/rest/qtl/tasklist/employee"_s,
        [fails = c.employeesFail](const testserver::Request &) {
            return fails ? testserver::Response::error(503, u"DOWN"_s, u"down"_s) : testserver::Response::rawJson("[]");
        });
    // Stays 0 when nothing is thrown. An exception of another type is not caught and fails the
    // test.
    int thrownStatus = 0;
    try {
        await(cache.staffJournalSetupLoad());
    } catch (const KVWebServiceClientError &e) {
        thrownStatus = e.statusCode();
    }
    // With both calls failing, the set-up answers 500 and the employees 503; the caller gets the
    // 503.
    EXPECT_EQ(thrownStatus, c.thrownStatus);
    const auto setup = cache.staffJournalSetup();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->types.size(), c.setupFails ? 2u : 1u) << "a failed set-up keeps the one held";
    // Types and employees are replaced separately. When only the set-up fails, the two old types
    // stay but the empty employee list is still taken over; when both fail, the old employees stay
    // as well.
    EXPECT_EQ(!setup->kvqtlEmployees().empty(), c.holdsEmployees);
}

INSTANTIATE_TEST_SUITE_P(All, StaffJournalSetup,
    testing::Values(StaffSetupCase{"bothAnswer", false, false, 0, false},
        StaffSetupCase{"setupFails", true, false, 500, false}, StaffSetupCase{"employeesFail", false, true, 503, false},
        StaffSetupCase{"bothFail", true, true, 503, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KVDataCacheStoreLogsTest, AnUpdateSendsTheEntrysOwnFieldsUnderItsIdAndDay)
{
    ASSERT_EQ(await(cache.dailyLogsLoadData(weekStart, weekEnd)).response, Response::loaded);
    // A copy of the entry held, so the changes below reach the cache only if the update writes
    // them there.
    older::DailyLogEntryDTO entry = cache.dailyLogs()->entries[1];
    entry.message = u"Delivery late, produce shelved by 10"_s;
    entry.author = u"Anna Berg"_s;
    entry.moduleId = 7;
    const older::DailyLogEntryDTO updated = await(cache.updateDailyLog(entry));
    EXPECT_EQ(updated.logId, 302);
    EXPECT_EQ(updated.message, u"Delivery late, produce shelved by 10"_s);

    const auto sent = h.requestsAt(u"/kv/rest/qtl/storelog/dailylog/302"_s);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, "PUT");
    // The entry's own day and not the start of the range: one day of 86400000 milliseconds after
    // the week's start.
    EXPECT_EQ(sent[0].encodedQuery, "start=1719878400000");
    const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
    EXPECT_EQ(body.value(u"message"_s).toString(), u"Delivery late, produce shelved by 10"_s);
    EXPECT_EQ(body.value(u"moduleId"_s).toInteger(), 7);
    // The author was set on the entry above and must still be missing here: the body is limited to
    // the fields a client may write.
    for (const char *serverOwned : {"id", "author", "replies", "attachments"})
        EXPECT_FALSE(body.contains(QLatin1String(serverOwned))) << serverOwned;
    EXPECT_FALSE(body.contains(u"subject"_s)) << "no null values";
    EXPECT_EQ(cache.dailyLogs()->entries[1].message, u"Delivery late, produce shelved by 11"_s)
        << "the journal held changes only with the next range load";

    // A staff-journal body also leaves out the texts the server writes from the ids.
    older::StaffJournalEntryDTO evaluation;
    evaluation.logId = 301;
    evaluation.logDate = weekStart;
    evaluation.employeeId = 17;
    evaluation.employee = u"Zoe Park"_s;
    evaluation.topicId = 31;
    evaluation.message = u"Covered a shift"_s;
    ASSERT_NO_THROW(await(cache.updateStaffJournal(evaluation)));
    // If no such request was recorded, value(0) gives an empty one, which parses to an empty
    // object, and the checks below fail without reading out of range.
    const QJsonObject staffBody
        = QJsonDocument::fromJson(h.requestsAt(u"/kv/rest/qtl/storelog/staffjournal/301"_s).value(0).body).object();
    EXPECT_EQ(staffBody.value(u"employeeId"_s).toInteger(), 17);
    EXPECT_EQ(staffBody.value(u"message"_s).toString(), u"Covered a shift"_s);
    EXPECT_EQ(staffBody.value(u"logDate"_s).toInteger(), 1719792000000);
    // Both employee and topicId were filled in above, so their absence shows that they are dropped
    // on sending.
    for (const char *displayOnly : {"employee", "topicId", "id"})
        EXPECT_FALSE(staffBody.contains(QLatin1String(displayOnly))) << displayOnly;

    // The fourth entry held is locked on the server. The refusal arrives as a DomainError with
    // code 14, and a return without an exception is reported as a failure.
    older::DailyLogEntryDTO locked = cache.dailyLogs()->entries[3];
    try {
        (void)await(cache.updateDailyLog(locked));
        ADD_FAILURE() << "the server refuses a locked entry";
    } catch (const DomainError &e) {
        EXPECT_EQ(e.code(), 14) << "the service's conflict error";
    }
    EXPECT_THROW(await(cache.updateDailyLog(older::DailyLogEntryDTO{})), std::invalid_argument)
        << "an entry without an id is sent nowhere";

    const older::StaffJournalEntryDTO created
        = await(cache.createStaffJournal({{u"logDate"_s, std::int64_t(1719792000000)}, {u"message"_s, u"Kudos"_s}}));
    EXPECT_EQ(created.logId, 304);
    EXPECT_EQ(created.message, u"Kudos"_s);
    // Loads a single entry by its id and day, together with its replies and their attachments.
    const older::DailyLogEntryDTO one = await(cache.dailyLogsLoadDataWithEntryID(303, weekStart));
    EXPECT_EQ(one.replies.at(0).attachments.size(), 1u);
}

} // namespace
