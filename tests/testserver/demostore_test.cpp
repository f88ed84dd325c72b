// The demo store as one server over real HTTP: the manager and the employee sign in as the app does, and
// what one of them writes (a shift, an edit on any day, a note, an offer's answer, an approval) is what the
// other reads next, at the store it was written for. The server still checks every token and right.
#include "demosignin.h"
#include "httpclient.h"

#include "support/pinnedmoment.h"
#include "testserver/routes/demomessages.h"
#include "testserver/fixtures.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/tradeshiftbook.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/routes.h"
#include "testserver/serverclock.h"
#include "testserver/testserver.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>
#include <QTime>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <vector>

using namespace kv::testserver;
using kv::test::HttpClient;
using kv::test::HttpResult;
using namespace Qt::StringLiterals;

namespace {

// Store ids. A sign-in sends one as its Client-Id, and a shift carries the id of its store in
// clientId.
constexpr qint64 market = 9100;
constexpr qint64 harbourPoint = 9200;
constexpr qint64 outlet = 9300;
// The employee id behind the eric.employee sign-in; it is the ownerId of his shifts.
constexpr qint64 eric = 502;

/** The id of a shift of the demo's weekly pattern: 880000 + day * 10 + slot. */
constexpr qint64 patternShift(int day, int slot)
{
    // Day 8, slot 3 gives 880083. A slot of 10 or more would run into the ids of the next day. The
    // product is taken in 64 bits because ids are compared as qint64 throughout.
    return 880000 + qint64(day) * 10 + slot;
}

// Fixture for tests that talk to the demo server over HTTP. googletest builds a new fixture for
// each test, so each has its own server and a test may write to the store without putting anything
// back. The sign-in helpers give a token, call() sends it, and array(), shifts() and find() read
// the answers back.
class DemoStore : public testing::Test {
protected:
    // Both sets of routes are registered before the server listens. The fatal assertion matters
    // here: when it fails in SetUp, googletest skips the test body, so no test runs against a
    // server that is not there.
    void SetUp() override
    {
        registerDefaultRoutes(server);
        registerDemoRoutes(server);
        ASSERT_TRUE(server.listen()) << qPrintable(server.errorString());
    }

    // Each call is another sign-in request. A test that needs several calls as one user keeps the
    // token, while one that needs a single answer signs in inline.
    QByteArray signIn(const QString &user, qint64 store) { return kv::test::demoSignIn(client, server, user, store); }
    QByteArray manager(qint64 store = market) { return signIn(u"maria.manager"_s, store); }
    QByteArray employee(qint64 store = market) { return signIn(u"eric.employee"_s, store); }

    // Sends one request as the holder of the token. The store is not named here: it was given as
    // the Client-Id when the token was obtained, so the same path asked with two tokens can answer
    // for two stores.
    HttpResult call(const QByteArray &token, const QByteArray &method, const QString &pathAndQuery,
        const QByteArray &body = {}, const QByteArray &contentType = "application/json")
    {
        // The token goes into the Authorization header as it came, with no scheme word before it.
        // An empty content type leaves the Content-Type header out altogether.
        HttpClient::Headers headers{{"Authorization", token}, {"Client-Pod", "pod-demo"}};
        if (!contentType.isEmpty())
            headers.append({"Content-Type", contentType});
        return client.fetch(method, server.url(pathAndQuery), headers, body);
    }

    // Reads a JSON array. A body that is no array parses to an empty one, so the status check is
    // what keeps a refused request from passing as an empty list.
    QJsonArray array(const QByteArray &token, const QString &pathAndQuery)
    {
        const HttpResult result = call(token, "GET", pathAndQuery);
        // EXPECT and not ASSERT, because a googletest ASSERT cannot be used in a function that
        // returns a value; the failure is recorded and the test goes on with what was parsed.
        EXPECT_EQ(result.status, 200) << pathAndQuery.toStdString() << ": " << result.body.constData();
        return QJsonDocument::fromJson(result.body).array();
    }

    /** The shifts a route lists over days [first, first + days), of one employee or (0) of everyone. */
    QJsonArray shifts(const QByteArray &token, const QString &route, const QDate &first, int days = 1, qint64 owner = 0)
    {
        // The end sent is exclusive: one day from a Monday asks for start Monday, end Tuesday.
        QString query
            = u"?start=%1&end=%2"_s.arg(first.toString(Qt::ISODate), first.addDays(days).toString(Qt::ISODate));
        // Owner 0 leaves the parameter out and so asks for everyone's shifts; it does not ask for
        // the open shifts, though those carry ownerId 0 themselves.
        if (owner != 0)
            query += u"&employeeId="_s + QString::number(owner);
        return array(token, u"/kv/rest/shifts/"_s + route + query);
    }

    // The first shift with the id, as a copy: tests change the copy's fields and send it back, and
    // the server's shift moves only through that request.
    static std::optional<QJsonObject> find(const QJsonArray &shifts, qint64 id)
    {
        for (const QJsonValue &shift : shifts)
            if (shift[u"id"_s].toInteger() == id)
                return shift.toObject();
        return std::nullopt;
    }

    /** A shift as the app's form sends it. */
    static QJsonObject newShift(qint64 owner, const QDate &day, const QString &start, int minutes)
    {
        // Id 0 stands for a shift not yet stored; the create answer brings the real one. An owner
        // of 0 makes it a house shift, and 240 minutes give 4.0 regHours. The clientId is fixed,
        // so this helper makes Market shifts only.
        return QJsonObject{{u"id"_s, 0}, {u"operationId"_s, 1}, {u"ownerId"_s, owner},
            {u"startDate"_s, day.toString(Qt::ISODate)}, {u"startTime"_s, start}, {u"duration"_s, minutes},
            {u"jobId"_s, 12}, {u"roleId"_s, 3}, {u"locationId"_s, 11}, {u"dayPartId"_s, 2}, {u"house"_s, owner == 0},
            {u"regHours"_s, minutes / 60.0}, {u"clientId"_s, market}};
    }

    static QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    TestServer server;
    HttpClient client;
};

TEST_F(DemoStore, AShiftTheManagerCreatesReachesTheEmployee)
{
    // Eric works no Tuesday: an afternoon for him there.
    const QDate tuesday = demoShiftDay(8);
    // The form knows no hours of a new shift: the server works them out of its length.
    QJsonObject fresh = newShift(eric, tuesday, u"13:00"_s, 240);
    // With 0 sent here, the 4.0 read back further down can only come from the server's own sum of
    // 240 / 60.
    fresh.insert(u"regHours"_s, 0);
    const HttpResult created = call(manager(), "POST", u"/kv/rest/shifts"_s, json(fresh));
    ASSERT_EQ(created.status, 200) << created.body.constData();
    // A body without an id reads as 0, which the next check turns into a failure instead of a
    // search for shift 0.
    const qint64 id = QJsonDocument::fromJson(created.body)[u"id"_s].toInteger();
    ASSERT_NE(id, 0);

    const QByteArray token = employee();
    const auto own = find(shifts(token, u"posted"_s, tuesday, 1, eric), id);
    ASSERT_TRUE(own) << "the employee's own shifts of the day hold the new one";
    EXPECT_EQ(own->value(u"startTime"_s).toString(), u"13:00"_s);
    EXPECT_EQ(own->value(u"clientId"_s).toInteger(), market);
    EXPECT_EQ(own->value(u"regHours"_s).toDouble(), 4.0) << "the roster row reads the shift's hours";
    // The same day asked without an employeeId: the shift has to be in the list of the whole store
    // as well as in Eric's own.
    EXPECT_TRUE(find(shifts(token, u"posted"_s, tuesday), id)) << "and so does the store's day";
    // Nor is the write the employee's to make.
    EXPECT_EQ(call(token, "POST", u"/kv/rest/shifts"_s, json(newShift(eric, tuesday, u"18:00"_s, 60))).status, 403);
}

TEST_F(DemoStore, EveryDayOfTheRosterTakesEditsThatTheEmployeeSees)
{
    // Eric's Monday of the store's fourth week, far from the day the run began.
    const QDate monday = demoShiftDay(21);
    const QByteArray boss = manager();
    // Shift 880211. The optional holds a copy that is edited below and sent back whole, so the
    // fields the test does not touch return as the roster gave them.
    auto shift = find(shifts(boss, u"pending-shifts"_s, monday), patternShift(21, 1));
    ASSERT_TRUE(shift);
    // 10:00 plus 420 minutes ends at 17:00; the overlap checks further down depend on that end.
    // regHours is not touched here, so the 7.0 expected later is worked out from the new duration.
    shift->insert(u"startTime"_s, u"10:00"_s);
    shift->insert(u"duration"_s, 420);
    shift->insert(u"operationId"_s, 2);
    // The path names the day and the employee, and the body wraps the shifts in an object. Success
    // here is 204 without a body, whereas the single-shift routes answer 200.
    const HttpResult saved
        = call(boss, "POST", u"/kv/rest/shifts/v1/batch-update/%1/%2"_s.arg(monday.toString(Qt::ISODate)).arg(eric),
            json(QJsonObject{{u"shifts"_s, QJsonArray{*shift}}}));
    ASSERT_EQ(saved.status, 204) << saved.body.constData();

    // Read back with the employee's token and through the posted route, so the edit is seen to
    // cross both to the other user and to the other route.
    const auto seen = find(shifts(employee(), u"posted"_s, monday, 1, eric), patternShift(21, 1));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->value(u"startTime"_s).toString(), u"10:00"_s);
    EXPECT_EQ(seen->value(u"duration"_s).toInt(), 420);
    EXPECT_EQ(seen->value(u"regHours"_s).toDouble(), 7.0) << "the hours follow the edited length";

    // A change that would overlap the employee's own shift of that day is refused, and nothing moves.
    auto overlapping = newShift(eric, monday, u"16:00"_s, 120);
    // 16:00 to 18:00 meets the edited 10:00 to 17:00 shift for one hour, hence 409.
    const HttpResult refused
        = call(boss, "POST", u"/kv/rest/shifts/v1/batch-update/%1/%2"_s.arg(monday.toString(Qt::ISODate)).arg(eric),
            json(QJsonObject{{u"shifts"_s, QJsonArray{overlapping}}}));
    EXPECT_EQ(refused.status, 409);
    // One shift left for Eric on that day: the refused batch stored no part of itself.
    EXPECT_EQ(shifts(boss, u"pending-shifts"_s, monday, 1, eric).size(), 1);
    // A shift that only touches it is no overlap.
    overlapping.insert(u"startTime"_s, u"17:00"_s);
    // 17:00 is exactly where the other shift ends. The end of a shift does not belong to it, so
    // the two are neighbours. This goes through the create route, with the shift's id still 0.
    EXPECT_EQ(call(boss, "POST", u"/kv/rest/shifts"_s, json(overlapping)).status, 200);
}

TEST_F(DemoStore, AShiftNoteEditReadsBackInTheRosterAndTheEmployeesShift)
{
    const QByteArray boss = manager();
    const QDate today = demoToday();
    // Shift 890002 stands on the day the run began, not in the weekly pattern, so its id is
    // written out and not built with patternShift.
    auto lena = find(shifts(boss, u"pending-shifts"_s, today), 890002);
    ASSERT_TRUE(lena);
    lena->insert(u"shiftNote"_s, u"Open the espresso bar at noon."_s);
    // A PUT takes the whole shift, not just the changed note, which is why the test starts from
    // the copy it read.
    const HttpResult saved = call(boss, "PUT", u"/kv/rest/shifts/890002"_s, json(*lena));
    ASSERT_EQ(saved.status, 200) << saved.body.constData();

    // The note is kept on the shift, yet this route lists it apart, for the week that holds the
    // given day. Exactly one entry means that no other Market shift of that week has a note.
    const QJsonArray notes = array(boss, u"/kv/rest/shifts/shift-notes?dateInWeek="_s + today.toString(Qt::ISODate));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0][u"shiftId"_s].toInteger(), 890002);
    EXPECT_EQ(notes[0][u"note"_s].toString(), u"Open the espresso bar at noon."_s);
    EXPECT_EQ(find(shifts(boss, u"posted"_s, today), 890002)->value(u"shiftNote"_s).toString(),
        u"Open the espresso bar at noon."_s);

    // A note cleared in the form is gone.
    lena->insert(u"shiftNote"_s, QString());
    // The null string is written to JSON as an empty string, so the key still goes along and the
    // server is told to clear the note, not left without word of it.
    ASSERT_EQ(call(boss, "PUT", u"/kv/rest/shifts/890002"_s, json(*lena)).status, 200);
    EXPECT_TRUE(array(boss, u"/kv/rest/shifts/shift-notes?dateInWeek="_s + today.toString(Qt::ISODate)).isEmpty());
}

TEST_F(DemoStore, WeekHoursAreTheWeeksShifts)
{
    const QByteArray boss = manager();
    const QDate monday = demoShiftDay(7);
    // Asks for the report anew at each call, so the same lambda sees the hours before and after a
    // write. An employee missing from the report gives an empty object, whose hours read as 0 and
    // fail the comparison.
    const auto hoursOf = [&](qint64 employee) {
        for (const QJsonValue &entry :
            array(boss, u"/kv/rest/shifts/week-hours-report?dateInWeek="_s + monday.toString(Qt::ISODate)))
            if (entry[u"employeeId"_s].toInteger() == employee)
                return entry.toObject();
        return QJsonObject();
    };
    // The second week: Eric's Monday (8 h), Wednesday (6 h) and Friday (5 h) at the Market; his Thursday at
    // Harbour Point is that store's.
    EXPECT_EQ(hoursOf(eric).value(u"scheduledHours"_s).toDouble(), 19.0);
    // Projected hours equal the scheduled ones, whether or not part of the week has already been
    // worked.
    EXPECT_EQ(hoursOf(eric).value(u"projectedHours"_s).toDouble(), 19.0);
    EXPECT_EQ(hoursOf(eric).value(u"employeeName"_s).toString(), u"Eric Chen"_s);
    // Priya: Monday (8 h) and Tuesday (7 h), and the Saturday morning she released (4 h), still hers.
    EXPECT_EQ(hoursOf(503).value(u"scheduledHours"_s).toDouble(), 19.0);

    // 240 minutes are 4 hours, which takes Eric from 19 to 23. The status is asserted so that a
    // refused create is not mistaken for a report that lags behind.
    ASSERT_EQ(
        call(boss, "POST", u"/kv/rest/shifts"_s, json(newShift(eric, monday.addDays(1), u"13:00"_s, 240))).status, 200);
    EXPECT_EQ(hoursOf(eric).value(u"scheduledHours"_s).toDouble(), 23.0) << "a new shift counts at once";
}

// Follows one open shift through three hands-on steps: the accept gives it an owner, the owner can
// then release it, and the offer itself is used up.
TEST_F(DemoStore, AShiftTakenThroughAnOfferIsTheTakersToTrade)
{
    const QByteArray token = employee();
    // The open Tuesday shift of the second week, offered as 8803.
    const qint64 open = patternShift(8, 3);
    ASSERT_EQ(call(token, "POST", u"/kv/rest/offers/8803/accept"_s).status, 204);
    // Finding the shift under Eric's employeeId already shows that the owner changed; the house
    // flag has to be cleared along with it.
    const auto taken = find(shifts(token, u"posted"_s, demoShiftDay(8), 1, eric), open);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->value(u"house"_s).toBool());

    const HttpResult released = call(token, "POST", u"/kv/rest/shifts/%1/release"_s.arg(open), R"({"reason":"Exams"})");
    EXPECT_EQ(released.status, 200) << released.body.constData();
    bool listed = false;
    // Both the shift and the owner must match in one entry, so a trade of somebody else, or
    // another trade of his, does not count.
    for (const QJsonValue &trade : array(token, u"/kv/rest/trades/sources"_s))
        listed = listed || (trade[u"sourceId"_s].toInteger() == open && trade[u"ownerId"_s].toInteger() == eric);
    EXPECT_TRUE(listed) << "the release is his trade";
    // A second acceptance of the offer finds it taken.
    EXPECT_EQ(call(token, "POST", u"/kv/rest/offers/8803/accept"_s).status, 404);
}

TEST_F(DemoStore, ADeclinedOfferIsNoLongerOfferedToWhoDeclinedIt)
{
    const QByteArray token = employee();
    const qint64 open = patternShift(8, 3);
    // The offered flag is worked out for whoever asks. The same shift can therefore read true with
    // one token and false with another, which is what this test relies on.
    const auto offered = [&](const QByteArray &who) {
        const auto shift = find(shifts(who, u"posted"_s, demoShiftDay(8)), open);
        return shift && shift->value(u"offered"_s).toBool();
    };
    // The offers list is checked apart from the flag on the shift, since the two come from
    // different routes and have to agree.
    const auto listed = [&](const QByteArray &who) {
        for (const QJsonValue &offer : array(who, u"/kv/rest/offers"_s))
            if (offer[u"id"_s].toInteger() == 8803)
                return true;
        return false;
    };
    // Both have to hold before the rejection; otherwise the two false results after it would prove
    // nothing.
    ASSERT_TRUE(offered(token) && listed(token));
    ASSERT_EQ(call(token, "POST", u"/kv/rest/offers/8803/reject"_s).status, 204);
    EXPECT_FALSE(offered(token)) << "the shift no longer reads as a pre-approved offer to him";
    EXPECT_FALSE(listed(token));
    const QByteArray boss = manager();
    EXPECT_TRUE(offered(boss) && listed(boss)) << "still offered to the others";
    // Read through Eric's token: declining takes away the offer but not his sight of the shift,
    // which stays in the day with owner 0.
    const auto shift = find(shifts(token, u"posted"_s, demoShiftDay(8)), open);
    EXPECT_EQ(shift->value(u"ownerId"_s).toInteger(), 0) << "and still open";
}

// The token's store decides what counts as own and what as another's: with a Harbour Point token,
// Eric's Market shifts move to the other-stores route.
TEST_F(DemoStore, HarbourPointServesItsOwnShiftsAndTheMarketsAsAnotherStores)
{
    const QDate first = demoWeekStart();
    const QByteArray token = employee(harbourPoint);
    const QJsonArray own = shifts(token, u"posted"_s, first, 28, eric);
    ASSERT_EQ(own.size(), 4) << "a Thursday evening each week";
    for (const QJsonValue &shift : own)
        EXPECT_EQ(shift[u"clientId"_s].toInteger(), harbourPoint);
    // Shift 880034, the fourth slot of day 3, is the Thursday of the first week.
    EXPECT_TRUE(find(own, patternShift(3, 4)));
    const QJsonArray elsewhere = shifts(token, u"posted/other-stores"_s, first, 28, eric);
    // The route lists what lies outside the token's store, so the same 28 days and the same
    // employee give a different set with no shift in common.
    EXPECT_EQ(elsewhere.size(), 14);
    for (const QJsonValue &shift : elsewhere)
        EXPECT_EQ(shift[u"clientId"_s].toInteger(), market);
    // And the Market the other way round.
    for (const QJsonValue &shift : shifts(employee(), u"posted"_s, first, 28, eric))
        EXPECT_EQ(shift[u"clientId"_s].toInteger(), market);
    // Each store offers its own open shifts, and takes answers to its own offers only.
    const QJsonArray offers = array(token, u"/kv/rest/offers"_s);
    // Without this check an empty list would pass the loop below, and offers[0] further down needs
    // an element.
    ASSERT_FALSE(offers.isEmpty());
    for (const QJsonValue &offer : offers)
        EXPECT_EQ(offer[u"clientId"_s].toInteger(), harbourPoint);
    // Another store's offer is answered as not found, the same status as for an offer that is
    // already taken.
    EXPECT_EQ(call(token, "POST", u"/kv/rest/offers/8803/accept"_s).status, 404) << "the Market's offer";
    const QString harbours = QString::number(offers[0][u"id"_s].toInteger());
    // The refused attempt has to come before the accepted one. Once an offer is taken it answers
    // 404 to anyone, so in the other order this line could not show that the store was the reason.
    // The 204 that follows also shows that the refusal left the offer open.
    EXPECT_EQ(call(employee(), "POST", u"/kv/rest/offers/"_s + harbours + u"/accept"_s).status, 404);
    EXPECT_EQ(call(token, "POST", u"/kv/rest/offers/"_s + harbours + u"/accept"_s).status, 204);
}

TEST_F(DemoStore, EachStoreKeepsItsOwnApprovalsInbox)
{
    // Collects the ids into a set, so the checks compare which trades are waiting and not their
    // order. Both content type and body are empty, so the request goes out without a Content-Type
    // header.
    const auto tradeIds = [&](const QByteArray &token, const QString &path) {
        QSet<qint64> ids;
        const HttpResult result = call(token, "GET", path, {}, {});
        EXPECT_EQ(result.status, 200) << path.toStdString() << ": " << result.body.constData();
        for (const QJsonValue &trade : QJsonDocument::fromJson(result.body)[u"trades"_s].toArray())
            ids.insert(trade[u"tradeId"_s].toInteger());
        return ids;
    };
    const QByteArray atMarket = manager(market);
    const QByteArray atOutlet = manager(outlet);
    // The two paths differ only in the closing slash, and each is a road of its own to the inbox.
    // A slash added or dropped here would ask the other one.
    const QString newer = u"/kv/rest/new/approval/requestsForApproval"_s;
    const QString older = u"/kv/rest/new/approval/requestsForApproval/"_s;
    // The comparison is of whole sets, so a trade of the other store turning up in either inbox
    // fails it just as a missing one does.
    EXPECT_EQ(tradeIds(atMarket, newer), (QSet<qint64>{9501, 9502}));
    EXPECT_EQ(tradeIds(atOutlet, older), (QSet<qint64>{9511, 9512}));

    // The Outlet's swap denied on its older screens leaves the Market's inbox as it was.
    const HttpResult denied = call(atOutlet, "POST", u"/kv/rest/trade/denyWithReason/9512/504/1.1.2009/"_s,
        "reason=Short+staffed", "application/x-www-form-urlencoded");
    ASSERT_EQ(denied.status, 200);
    // The older routes answer 200 for a refusal too, so the success element in the body is what
    // tells whether the decision was taken.
    EXPECT_TRUE(denied.body.contains("<success>true</success>")) << denied.body.constData();
    // Only the denied trade leaves the inbox; 9511 keeps waiting.
    EXPECT_EQ(tradeIds(atOutlet, older), (QSet<qint64>{9511}));
    EXPECT_EQ(tradeIds(atMarket, newer), (QSet<qint64>{9501, 9502}));
    // Nor does the Market's time-off list hold the Outlet's requests.
    QSet<qint64> sets;
    for (const QJsonValue &set :
        QJsonDocument::fromJson(call(atMarket, "GET", u"/kv/rest/timeoff/approvals/list"_s).body)[u"requestSets"_s]
            .toArray())
        sets.insert(set[u"id"_s].toInteger());
    EXPECT_EQ(sets, (QSet<qint64>{9901, 9902, 9903}));
}

TEST_F(DemoStore, AnApprovalOnTheOlderScreensHandsTheShiftOver)
{
    // Eric's released Wednesday of the second week, picked up by Priya (503): approved on the older road.
    const qint64 released = patternShift(9, 1);
    const QDate wednesday = demoShiftDay(9);
    // Until the approval a released shift is still its owner's. This is asserted first so that its
    // absence afterwards is the work of the approval.
    ASSERT_TRUE(find(shifts(employee(), u"posted"_s, wednesday, 1, eric), released));
    const QByteArray boss = manager();
    const HttpResult approved = call(boss, "POST", u"/kv/rest/trade/approveWithReason/9501/503/1.1.2009/"_s, {},
        "application/x-www-form-urlencoded");
    ASSERT_EQ(approved.status, 200);
    ASSERT_TRUE(approved.body.contains("<success>true</success>")) << approved.body.constData();

    EXPECT_FALSE(find(shifts(employee(), u"posted"_s, wednesday, 1, eric), released)) << "no longer Eric's";
    EXPECT_TRUE(find(shifts(boss, u"posted"_s, wednesday, 1, 503), released)) << "Priya's now";
    // Here the id of the trade is compared, not the sourceId, which is the id of the shift being
    // released.
    for (const QJsonValue &trade : array(employee(), u"/kv/rest/trades/sources"_s))
        EXPECT_NE(trade[u"id"_s].toInteger(), 9501) << "the release is no longer pending";

    // At the Outlet, Aisha's release goes to Priya the same way; a pick-up not asked for is refused.
    const QByteArray atOutlet = manager(outlet);
    // Employee 502 did not ask for this shift. The refusal comes first and the right approval
    // second, on the same trade, so the second also shows that a refused decision leaves the trade
    // open.
    const HttpResult stranger = call(atOutlet, "POST", u"/kv/rest/trade/approveWithReason/9511/502/1.1.2009/"_s, {},
        "application/x-www-form-urlencoded");
    EXPECT_TRUE(stranger.body.contains("<success>false</success>")) << stranger.body.constData();
    call(atOutlet, "POST", u"/kv/rest/trade/approveWithReason/9511/503/1.1.2009/"_s, {},
        "application/x-www-form-urlencoded");
    // The answer to the approval is not looked at; the shift found under Priya's id is the proof.
    // Its clientId has to stay the Outlet's, since a trade changes the owner and not the store.
    const auto handed = find(shifts(atOutlet, u"posted"_s, wednesday, 1, 503), 930091);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->value(u"clientId"_s).toInteger(), outlet);
    // An employee may not decide.
    EXPECT_EQ(
        call(employee(), "POST", u"/kv/rest/new/trades/9502/approve"_s, R"({"employeeId":504,"reason":""})").status,
        403);
}

TEST_F(DemoStore, TheRequestsCalendarHasTheUsersOwnShiftsOfTheAskedDays)
{
    const QDate first = demoShiftDay(7);
    // The last day is sent as part of the range, unlike the exclusive end of the shifts routes:
    // Monday plus 6 is that week's Sunday.
    const QDate last = first.addDays(6);
    // Month, day and year without leading zeros, so the fifth of March starts with 3.5.
    const auto path = [](const QDate &day) { return u"%1.%2.%3"_s.arg(day.month()).arg(day.day()).arg(day.year()); };
    const HttpResult result
        = call(employee(), "GET", u"/kv/rest/shift/emp4/%1/%2/"_s.arg(path(first), path(last)), {}, "text/xml");
    ASSERT_EQ(result.status, 200) << result.body.constData();
    std::vector<std::pair<QString, QDate>> found;
    QXmlStreamReader xml(result.body);
    // The owner stands on the shift element and the day on a date element that follows it. The
    // value is kept across rounds of the loop so that each date is stored with the owner last
    // read.
    QString owner;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"shift"_s) {
            owner = xml.attributes().value(u"ownerid"_s).toString();
        } else if (xml.name() == u"date"_s) {
            const auto a = xml.attributes();
            // The month in the XML counts from zero while QDate counts from one: month 0 is
            // January. Without the 1 added, January's dates would be invalid and the others a
            // month early.
            found.emplace_back(
                owner, QDate(a.value(u"year"_s).toInt(), a.value(u"month"_s).toInt() + 1, a.value(u"day"_s).toInt()));
        }
    }
    // The reader also reports its end after an error, so the loop would stop quietly at broken
    // XML; only this check tells the two apart.
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    // Monday, Wednesday and Friday of the second week at the Market.
    ASSERT_EQ(found.size(), 3u);
    for (const auto &[who, day] : found) {
        EXPECT_EQ(who, u"502"_s);
        // Both ends count here, since last is a day of the calendar asked for.
        EXPECT_TRUE(day >= first && day <= last) << day.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(DemoStore, ARatedShiftIsNotAskedAgain)
{
    const QByteArray token = employee();
    // A lambda, since the same question is asked before and after the rating. The token is held by
    // reference and the request is sent anew each time.
    const auto pending = [&] { return call(token, "GET", u"/kv/rest/shiftRating/502/pending/latest"_s, {}, {}); };
    const QJsonObject shift = QJsonDocument::fromJson(pending().body).object();
    ASSERT_EQ(shift.value(u"shiftId"_s).toInteger(), patternShift(0, 1));
    // The rating is the pending shift sent back whole with three fields added, so whatever
    // identifies the shift returns just as the server gave it.
    QJsonObject rating = shift;
    rating.insert(u"rating"_s, 3);
    rating.insert(u"reason"_s, QString());
    rating.insert(u"notWorked"_s, false);
    ASSERT_EQ(call(token, "POST", u"/kv/rest/shiftRating"_s, json(rating)).status, 201);

    const HttpResult after = pending();
    // Nothing left to rate is a 200 with an empty body, not a 404 and not an empty JSON object.
    EXPECT_EQ(after.status, 200);
    EXPECT_TRUE(after.body.isEmpty()) << after.body.constData();
    EXPECT_EQ(call(token, "POST", u"/kv/rest/shiftRating"_s, json(rating)).status, 409) << "rated once";
}

TEST_F(DemoStore, TheShiftWaitingForARatingHasBeenWorked)
{
    // On a Sunday (the store's first weekday) the week's Monday is still ahead: the one asked about is the last
    // Monday that was worked, whatever the day.
    const HttpResult result = call(employee(), "GET", u"/kv/rest/shiftRating/502/pending/latest"_s, {}, {});
    ASSERT_EQ(result.status, 200);
    const QJsonObject shift = QJsonDocument::fromJson(result.body).object();
    // The clock is read after the answer has come, so a shift that the server found finished is
    // finished by this time too.
    const qint64 now = serverNowMSecs();
    const qint64 end = shift.value(u"shiftEnd"_s).toInteger();
    EXPECT_LE(end, now);
    // Monday shifts end a week apart, so the last one worked ended about seven days ago at the
    // most, and the eighth day is slack. The bound is in milliseconds: 8 * 24 * 3600 * 1000 is
    // 691200000.
    EXPECT_GT(end, now - qint64(8) * 24 * 3600 * 1000) << "the last Monday, not an older one";
}

TEST_F(DemoStore, EachUserFindsAWelcomeOfTheirOwn)
{
    // Gives the title and the page's text. The preload answer holds only the path of the page, so
    // a second request fetches it. A later element of the same name would overwrite an earlier
    // one.
    const auto message = [&](const QByteArray &token) {
        const HttpResult result = call(token, "GET", u"/kv/rest/preload/employee/v2"_s, {}, "text/xml");
        EXPECT_EQ(result.status, 200);
        QXmlStreamReader xml(result.body);
        QString title;
        QString page;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"displayName"_s)
                title = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == u"fullPath"_s)
                page = xml.readElementText();
        }
        // The page is fetched without an Authorization header, by the path alone.
        const HttpResult body = client.fetch("GET", server.url(page));
        return std::pair(title, QString::fromUtf8(body.body));
    };
    const auto [staffTitle, staffPage] = message(employee());
    EXPECT_EQ(staffTitle, u"Welcome to the demo store"_s);
    EXPECT_TRUE(staffPage.contains(u"Maria, store manager"_s));
    const auto [bossTitle, bossPage] = message(manager());
    EXPECT_NE(bossTitle, staffTitle);
    // An empty page would pass both of the contains checks that follow, so it is ruled out first.
    EXPECT_FALSE(bossPage.isEmpty());
    EXPECT_FALSE(bossPage.contains(u"Maria, store manager"_s)) << "not signed by herself";
    EXPECT_FALSE(bossPage.contains(u"Your schedule for the next four weeks"_s)) << "not the employee's";
}

TEST_F(DemoStore, TheManagersOwnScheduleHasHerShifts)
{
    // Her My Schedule asks for her own shifts of a week, as Eric's does for his.
    const QJsonArray own = shifts(manager(), u"posted"_s, demoWeekStart(), 7, 501);
    ASSERT_EQ(own.size(), 2) << "a Tuesday and a Thursday";
    for (const QJsonValue &shift : own) {
        EXPECT_EQ(shift[u"ownerId"_s].toInteger(), 501);
        EXPECT_EQ(shift[u"clientId"_s].toInteger(), market);
    }
}

TEST_F(DemoStore, TheManagersOwnTimeOffBalancesAndTypesAnswer)
{
    const QByteArray token = manager();
    const HttpResult balances = call(token, "GET", u"/kv/rest/timeoff/balance/501"_s);
    ASSERT_EQ(balances.status, 200) << balances.body.constData();
    // The balances come wrapped in an object under value, while the types below are a bare array,
    // hence the two ways of reading.
    EXPECT_FALSE(QJsonDocument::fromJson(balances.body)[u"value"_s].toArray().isEmpty());
    EXPECT_FALSE(array(token, u"/kv/rest/timeoff/types/501"_s).isEmpty());
}

TEST_F(DemoStore, AScheduleReachesTheEmployeesOnceItIsPosted)
{
    // Sam's stockroom shift of the run's first day waits for the schedule to be posted.
    const QDate today = demoToday();
    const QByteArray boss = manager();
    // The pending-shifts route shows shifts that are not yet posted and the posted route leaves
    // them out, so the same day differs between the two until the schedule is posted.
    EXPECT_TRUE(find(shifts(boss, u"pending-shifts"_s, today), 890005)) << "the manager's roster has it";
    EXPECT_FALSE(find(shifts(employee(), u"posted"_s, today), 890005));
    ASSERT_EQ(
        call(boss, "POST", u"/kv/rest/scheduling/post-schedules/"_s + today.toString(Qt::ISODate), "[5]").status, 200);
    // The same question as before the post, now with the opposite answer; the shift itself was
    // never edited in between.
    EXPECT_TRUE(find(shifts(employee(), u"posted"_s, today), 890005));
}

TEST_F(DemoStore, NoEmployeesShiftsOfADayOverlap)
{
    // Every store's four weeks: the manager sees all of the Market's, the employee his own elsewhere.
    std::map<std::tuple<qint64, QString, qint64>, std::vector<std::pair<int, int>>> days;
    const QDate first = demoWeekStart();
    // The unposted shifts are wanted too, so the manager's roster route is used here; the
    // employee's part can only come from the posted one.
    QJsonArray all = shifts(manager(), u"pending-shifts"_s, first, 28);
    for (const QJsonValue &shift : shifts(employee(harbourPoint), u"posted"_s, first, 28))
        all.append(shift);
    // A short or empty list would let the loops below pass without comparing anything.
    ASSERT_GT(all.size(), 60);
    for (const QJsonValue &shift : all) {
        const qint64 owner = shift[u"ownerId"_s].toInteger();
        // Open shifts share owner 0 and may well run at the same time, so they are left out.
        if (owner == 0)
            continue;
        const QTime start = QTime::fromString(shift[u"startTime"_s].toString(), u"HH:mm"_s);
        // 13:30 becomes 810, and with 240 minutes the span is 810 to 1050. A shift past midnight
        // simply ends above 1440, which compares correctly because it stays under its start day.
        const int from = start.hour() * 60 + start.minute();
        days[{owner, shift[u"startDate"_s].toString(), shift[u"clientId"_s].toInteger()}].emplace_back(
            from, from + shift[u"duration"_s].toInt());
    }
    for (auto &[day, spans] : days) {
        // Pairs sort by start and then by end. After that, checking neighbours is enough: if each
        // span starts no earlier than the one before it ends, no two of them can overlap. Equal
        // values pass, as touching shifts are allowed.
        std::ranges::sort(spans);
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_GE(spans[i].first, spans[i - 1].second)
                << "employee " << std::get<0>(day) << " on " << std::get<1>(day).toStdString();
    }
}

// The demo's messages, with copies of three owners in every folder, many sent in the same second, served
// from the index the message routes keep: every page, search and unread count answers as a walk of all the
// copies does, before and after each write the routes take.
class DemoStoreMessages : public DemoStore {
protected:
    // The list must be written before the base class registers the demo's routes, or the demo's
    // own messages would be kept in its place.
    void SetUp() override
    {
        // Seeded before the demo's routes, which keep a list already written.
        const qint64 base = serverNowSecs() * 1000;
        QJsonArray copies;
        for (int i = 0; i < 60; ++i) {
            // The owner turns with each copy and the folder with each third one, so nine copies in
            // a row cover each pairing of owner and folder once. Copy 7 belongs to 502 and lies in
            // folder 2.
            const qint64 owner = std::array{501, 502, 503}[std::size_t(i % 3)];
            const int folder = i / 3 % 3;
            // Folder 2 goes with status 3002. In the other two folders, copies with an index
            // divisible by four get 3000 and the rest 3001, so both kinds occur in each.
            const int status = folder == 2 ? 3002 : (i % 4 == 0 ? 3000 : 3001);
            // The recipId is unique to a copy, while two neighbouring copies share a messageId:
            // copies 0 and 1 both belong to message 9000. Sixty copies fall on only seven sending
            // times, a minute apart, so many of them tie when sorted by date.
            copies.append(QJsonObject{{u"recipId"_s, QString::number(8000 + i)},
                {u"messageId"_s, QString::number(9000 + i / 2)}, {u"owner"_s, owner}, {u"folder"_s, folder},
                {u"status"_s, status}, {u"senderId"_s, 504}, {u"sender"_s, u"Lena Ortiz"_s},
                {u"recipients"_s, QJsonArray{owner}}, {u"subject"_s, u"Note %1"_s.arg(i)},
                {u"body"_s, i % 5 == 0 ? u"Can you COVER Sunday?"_s : u"See you"_s},
                {u"sentDate"_s, base - qint64(i % 7) * 60000}, {u"type"_s, 0}});
        }
        DemoState::ensure(server).seed(demoMessageCopiesList.toString(), copies);
        // On the sending minute of some of them.
        cut = base / 1000 - 2 * qint64(60);
        DemoStore::SetUp();
    }

    // What one folder request asks for. The stamp is in seconds, and 0 means no time limit; an
    // empty term means no search; size is the most copies the page may hold.
    struct Page {
        qint64 owner;
        int folder;
        qint64 stamp;
        QString term;
        int size;
    };

    // Read from the state at each call, so the walk sees the writes made since the last one.
    [[nodiscard]] QJsonArray copies() { return DemoState::of(server)->records(demoMessageCopiesList.toString()); }

    /** The page as a walk of every copy finds it: the folder's copies before the stamp, newest first. */
    [[nodiscard]] QStringList walkedPage(const Page &page)
    {
        QList<QJsonObject> found;
        for (const QJsonValue &value : copies()) {
            const QJsonObject copy = value.toObject();
            // The term may stand in the subject, the sender or the body, in either case. As
            // seeded, "cover" in the inbox of 502 finds copies 10 and 55, whose bodies have COVER
            // in capitals.
            const bool holds = std::ranges::any_of(std::array{u"subject"_s, u"sender"_s, u"body"_s},
                [&](const QString &field) { return copy[field].toString().contains(page.term, Qt::CaseInsensitive); });
            // The stamp is raised to milliseconds to match sentDate, and the comparison is strict:
            // a copy sent in the very second of the stamp is not on the page.
            if (copy[u"owner"_s].toInteger() == page.owner && copy[u"folder"_s].toInt() == page.folder
                && (page.stamp == 0 || copy[u"sentDate"_s].toInteger() < page.stamp * 1000)
                && (page.term.isEmpty() || holds))
                found.append(copy);
        }
        // The sort has to be stable: copies of the same second keep the order of the list, and the
        // served pages must break ties in the same way or the ids would differ.
        std::ranges::stable_sort(
            found, std::greater{}, [](const QJsonObject &c) { return c[u"sentDate"_s].toInteger(); });
        QStringList ids;
        // first() may not be asked for more elements than there are, so a size of 100 is cut down
        // to what was found.
        for (const QJsonObject &copy : found.first(std::min(found.size(), qsizetype(page.size))))
            ids.append(copy[u"recipId"_s].toString());
        return ids;
    }

    [[nodiscard]] int walkedUnread(qint64 owner)
    {
        // Only copies in folder 0 with status 3000 count; a copy with that status in another
        // folder does not.
        return int(std::ranges::count_if(copies(), [&](const QJsonValue &copy) {
            return copy[u"owner"_s].toInteger() == owner && copy[u"folder"_s].toInt() == 0
                && copy[u"status"_s].toInt() == 3000;
        }));
    }

    [[nodiscard]] QByteArray served(const Page &page)
    {
        // Calls the function behind the route directly, without HTTP or a token, so the table can
        // ask for owners that nobody signs in as.
        return demoMessageFolder(*demoMessages(server), page.owner, page.folder, page.stamp, page.term, page.size);
    }

    static QStringList recipIds(const QByteArray &answer)
    {
        QXmlStreamReader xml(answer);
        QStringList ids;
        // readNext moves on within the condition, and readElementText takes the reader to the
        // closing tag, so each id is read once.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"recipId"_s)
                ids.append(xml.readElementText());
        return ids;
    }

    /** Every page and count of the table against the walk, then against an index made afresh. */
    void expectAnswersAsAWalk(const std::string &after)
    {
        // The table mixes all three folders, pages with and without the cut, sizes small enough to
        // break off among ties, and terms in another case than the text. It also has a term that
        // is in no message and an owner, 999, who has no copies.
        const std::vector<Page> pages{{502, 0, 0, {}, 100}, {502, 0, 0, {}, 3}, {502, 0, cut, {}, 100},
            {502, 0, cut, {}, 2}, {501, 1, 0, {}, 100}, {501, 0, 0, {}, 100}, {503, 0, 0, {}, 100},
            {502, 2, 0, {}, 100}, {501, 2, cut, {}, 100}, {502, 0, 0, u"cover"_s, 100}, {501, 1, 0, u"note 1"_s, 2},
            {503, 0, cut, u"COVER"_s, 100}, {502, 1, 0, u"unsent words"_s, 100}, {999, 0, 0, {}, 100}};
        // The raw answers are kept, since the second pass below compares whole bytes and not just
        // the ids.
        std::vector<QByteArray> kept;
        for (const Page &page : pages) {
            kept.push_back(served(page));
            EXPECT_EQ(recipIds(kept.back()), walkedPage(page))
                << after << ": owner " << page.owner << ", folder " << page.folder << ", stamp " << page.stamp
                << ", term " << page.term.toStdString() << ", size " << page.size;
        }
        // Owner 504 sent the seeded copies but owns none, and 999 is in no copy; both must count
        // 0.
        for (const qint64 owner : {501, 502, 503, 504, 999})
            EXPECT_EQ(demoUnreadMessages(*demoMessages(server), owner), walkedUnread(owner))
                << after << ": owner " << owner;
        // A write of another list drops the index; the one made again serves the same bytes.
        DemoState::of(server)->change([](DemoState::Lists &, const auto &) { return 0; });
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(served(pages[i]), kept[i]) << after << ": page " << i << " of the table";
    }

    /** The first of the owner's copies in a folder with the status, by the walk. */
    QString firstCopy(qint64 owner, int folder, int status)
    {
        // First in the order of the list, not the newest. It is looked up anew before each write,
        // because earlier writes have moved copies between folders.
        for (const QJsonValue &copy : copies())
            if (copy[u"owner"_s].toInteger() == owner && copy[u"folder"_s].toInt() == folder
                && copy[u"status"_s].toInt() == status)
                return copy[u"recipId"_s].toString();
        // This function returns a value, so the failure is recorded without stopping; the empty id
        // that comes back makes the request built from it show up next to this message.
        ADD_FAILURE() << "no copy of " << owner << " in folder " << folder << " with status " << status;
        return {};
    }

    // A stamp in seconds, two minutes before the seeding time. Copies whose index leaves 2 when
    // divided by 7 were sent at exactly that second and must be left out; remainders 3 to 6 are
    // older and stay.
    qint64 cut = 0;

    void expectSuccess(const HttpResult &result)
    {
        EXPECT_EQ(result.status, 200) << result.body.constData();
        // The message routes state the outcome in the body, so the status alone is not enough.
        EXPECT_TRUE(result.body.contains("<success>true</success>")) << result.body.constData();
    }
};

TEST_F(DemoStoreMessages, PagesSearchesAndCountsAnswerAsAWalkOfEveryCopyThroughEachWrite)
{
    // Within this test the name holds a token and hides the employee id of the same name, so 502
    // is written out below.
    const QByteArray eric = employee();
    const QByteArray maria = manager();
    const QString base = u"/kv/rest/message/"_s;
    expectAnswersAsAWalk("as seeded");

    // Sent to himself as well: a sent copy and an inbox copy of his, of one message in the same second.
    expectSuccess(call(eric, "POST", base + u"sendMessage/"_s,
        "recips=501%2C503%2C502&subject=Cover&body=Sunday&type=0", "application/x-www-form-urlencoded"));
    expectAnswersAsAWalk("a send");

    // A change of status alone: the copy stays in its folder, but the unread count has to go down.
    // The message routes take such writes as GET requests.
    expectSuccess(call(eric, "GET", base + u"status/"_s + firstCopy(502, 0, 3000) + u"/3001"_s, {}, "text/xml"));
    expectAnswersAsAWalk("a read");

    // The first delete of a copy only moves it to folder 2. The same request on a copy that is
    // already there, as below, removes it for good.
    expectSuccess(call(maria, "GET", base + u"delete/"_s + firstCopy(501, 0, 3001) + u'/', {}, "text/xml"));
    expectAnswersAsAWalk("a move to the trash");

    expectSuccess(call(maria, "GET", base + u"delete/"_s + firstCopy(501, 2, 3002) + u'/', {}, "text/xml"));
    expectAnswersAsAWalk("a removal from the trash");

    // Two ids joined by a comma, one from folder 0 and one from folder 1, so a single write takes
    // copies out of two folders at once.
    const QString both = firstCopy(502, 0, 3000) + u',' + firstCopy(502, 1, 3001);
    expectSuccess(call(eric, "GET", base + u"changestatusofmessages/"_s + both + u"/3002/"_s, {}, "text/xml"));
    expectAnswersAsAWalk("two moved to the trash at once");

    // Another's copy changes nothing.
    const QString marias = firstCopy(501, 0, 3000);
    // The recipId belongs to Maria while the token is Eric's; the refusal is read from the missing
    // success element.
    EXPECT_FALSE(call(eric, "GET", base + u"delete/"_s + marias + u'/', {}, "text/xml")
                     .body.contains("<success>true</success>"));
    expectAnswersAsAWalk("a refused delete");
}

// The demo's shift book, served from the index its read routes keep by day: every range of the posted,
// pending, other stores' and pick-up routes, the week's hours and the shifts' notes answer byte for byte as a
// walk of the whole book does, for each user and before and after each write of the book.
class DemoStoreShifts : public DemoStore {
protected:
    // One signed-in user of the table: the token to ask with, and the employee id and store the
    // walk needs to work out the same answer. The flag tells whether this user is shown the shifts
    // of employee 506.
    struct Caller {
        QByteArray token;
        qint64 id;
        qint64 store;
        bool seesHiddenPeer;
    };

    [[nodiscard]] DemoState::Lists lists() const
    {
        // Hands out a copy of all the lists, so a walk reads the shifts and the trades as of one
        // moment. The const_cast is there because DemoState::of takes a server that is not const,
        // while the walks are const methods.
        return DemoState::of(const_cast<TestServer &>(server))->read([](const DemoState::Lists &l) { return l; });
    }

    /** The coworkers' releases nobody has asked for, as a walk of the trades finds them. */
    static QSet<qint64> walkedOpenReleases(const DemoState::Lists &lists, qint64 caller)
    {
        QSet<qint64> open;
        const QJsonArray targets = lists.at(demoTradeTargetsList.toString());
        for (const QJsonValue &source : lists.at(demoTradeSourcesList.toString())) {
            const qint64 owner = source[u"ownerId"_s].toInteger();
            // A release counts as answered when a target of the same trade has targetType 1 or
            // decision 0; other targets leave it open to pick up.
            const bool answered = std::ranges::any_of(targets, [&](const QJsonValue &t) {
                return t[u"tradeId"_s].toInteger() == source[u"id"_s].toInteger()
                    && (t[u"targetType"_s].toInt() == 1 || t[u"decision"_s].toInt() == 0);
            });
            // The caller's own releases are left out, as nobody picks up their own shift, and so
            // are sources with owner -1. What is stored is the sourceId, to be matched with shift
            // ids.
            if (owner != caller && owner != -1 && !answered)
                open.insert(source[u"sourceId"_s].toInteger());
        }
        return open;
    }

    /** A shift route's answer over [start, end) as a walk of every shift of the book finds it. */
    [[nodiscard]] QByteArray walkedShifts(
        const Caller &caller, const QString &route, const QDate &start, const QDate &end, qint64 asked) const
    {
        const DemoState::Lists book = lists();
        const bool others = route == u"posted/other-stores"_s;
        const bool pickups = route == u"possible-pickups"_s;
        // The other-stores route filters by owner even when none is asked for. The asked text is
        // then empty and equals no owner's number, so the answer is an empty list. Possible
        // pick-ups ignore the asked employee.
        const bool mustOwn = others || (!pickups && asked != 0);
        const QString askedText = asked != 0 ? QString::number(asked) : QString();
        const QSet<qint64> open = pickups ? walkedOpenReleases(book, caller.id) : QSet<qint64>();
        QJsonArray out;
        for (const QJsonValue &value : book.at(demoShiftsList.toString())) {
            QJsonObject shift = value.toObject();
            const QDate day = demoShiftDate(shift);
            const qint64 owner = shift[u"ownerId"_s].toInteger();
            // The day range excludes its end. The comparison with others turns the store test
            // round: own-store shifts are skipped on the other-stores route, and foreign ones on
            // the rest. Only pending-shifts lets unposted shifts through, and pick-ups also need
            // an owner and an open release.
            if (day < start || day >= end || (shift[u"clientId"_s].toInteger() == caller.store) == others
                || (mustOwn && QString::number(owner) != askedText) || (!caller.seesHiddenPeer && owner == 506)
                || (route != u"pending-shifts"_s && !demoShiftPosted(book, shift))
                || (pickups && (owner == 0 || !open.contains(shift[u"id"_s].toInteger()))))
                continue;
            // The flag depends on who asks and on today's date, so it is set here on the copy for
            // each answer. A QJsonObject keeps its keys sorted, so the late insert does not change
            // where it stands in the bytes.
            shift.insert(u"offered"_s, demoShiftOffered(book, shift, caller.id, serverToday()));
            out.append(shift);
        }
        return QJsonDocument(out).toJson(QJsonDocument::Compact);
    }

    /** The week's hours of the store's employees, summed in the book's order over every shift of it. */
    [[nodiscard]] QByteArray walkedWeekHours(qint64 store, const QDate &first) const
    {
        const QTimeZone zone("America/New_York");
        // A map and not a hash, so the employees come out by rising id; the answer is compared
        // byte for byte and needs a fixed order.
        std::map<qint64, std::tuple<double, double, QJsonArray, QJsonArray>> byEmployee;
        const DemoState::Lists book = lists();
        for (const QJsonValue &value : book.at(demoShiftsList.toString())) {
            const QDate date = demoShiftDate(value.toObject());
            const qint64 owner = value[u"ownerId"_s].toInteger();
            // Open shifts belong to nobody and add to no one's hours. The week runs from its first
            // day up to, but not including, the seventh day after it.
            if (owner == 0 || value[u"clientId"_s].toInteger() != store || date < first || date >= first.addDays(7))
                continue;
            // The first shift of an employee creates the entry with zero hours and empty lists;
            // the names are references into it.
            auto &[actual, scheduled, roles, jobs] = byEmployee[owner];
            const double worked = value[u"duration"_s].toDouble() / 60.0;
            // Added in the order of the book on purpose: a sum of doubles can differ in its last
            // digit with the order, and that would show in the bytes.
            scheduled += worked;
            const QDateTime from(date, QTime::fromString(value[u"startTime"_s].toString(), u"HH:mm"_s), zone);
            // A shift counts as worked only when its end has passed; one still running adds
            // nothing to the actual hours yet. Start and end are taken in the store's time zone,
            // not the machine's.
            if (from.addSecs(value[u"duration"_s].toInteger() * 60) <= serverNow())
                actual += worked;
            // Each role and job is listed once, in the order in which it first turns up.
            for (const auto &[key, list] : {std::pair(u"roleId"_s, &roles), std::pair(u"jobId"_s, &jobs)})
                if (!list->contains(value[key]))
                    list->append(value[key].toInteger());
        }
        QHash<qint64, QString> names;
        for (const QJsonValue &employee : fixtureArray(u"demo/employees.json"_s))
            names.insert(employee[u"id"_s].toInteger(), employee[u"displayFullName"_s].toString());
        QJsonArray out;
        for (const auto &[employee, hours] : byEmployee) {
            const auto &[actual, scheduled, roles, jobs] = hours;
            // The remaining hours are the scheduled ones less those worked: 19 scheduled with 8
            // worked leave 11.
            out.append(QJsonObject{{u"employeeId"_s, employee}, {u"employeeName"_s, names.value(employee)},
                {u"roleIds"_s, roles}, {u"jobIds"_s, jobs}, {u"actualHours"_s, actual},
                {u"scheduledHours"_s, scheduled}, {u"remainingHours"_s, scheduled - actual},
                {u"projectedHours"_s, scheduled}});
        }
        return QJsonDocument(out).toJson(QJsonDocument::Compact);
    }

    /** The book's notes of the store's shifts over [start, end), in the book's order. */
    [[nodiscard]] QJsonArray walkedNotes(qint64 store, const QDate &start, const QDate &end) const
    {
        QJsonArray out;
        const DemoState::Lists book = lists();
        for (const QJsonValue &value : book.at(demoShiftsList.toString())) {
            const QDate day = demoShiftDate(value.toObject());
            const QString note = value[u"shiftNote"_s].toString();
            // A note has no id of its own: id and shiftId are both the id of the shift. An empty
            // note makes no entry.
            if (!note.isEmpty() && value[u"clientId"_s].toInteger() == store && day >= start && day < end)
                out.append(QJsonObject{{u"id"_s, value[u"id"_s]}, {u"shiftId"_s, value[u"id"_s]}, {u"note"_s, note}});
        }
        return out;
    }

    // Returns the raw body, not parsed JSON, so that the comparisons catch differences in order
    // and number format as well.
    [[nodiscard]] QByteArray served(const QByteArray &token, const QString &pathAndQuery)
    {
        const HttpResult result = call(token, "GET", pathAndQuery);
        EXPECT_EQ(result.status, 200) << pathAndQuery.toStdString() << ": " << result.body.constData();
        return result.body;
    }

    /** Every route, user and range of the table against the walk of the whole book. */
    void expectAnswersAsAWalk(const std::string &after)
    {
        // Managers and employees at three stores. Everyone signs in anew on each pass, and the ids
        // and stores given here must match those of the tokens, since the walk relies on them.
        const std::vector<Caller> callers{{manager(), 501, market, true}, {employee(), eric, market, false},
            {manager(outlet), 501, outlet, true}, {employee(harbourPoint), eric, harbourPoint, false}};
        const QDate first = demoShiftDay(0);
        // A day, a week, the whole book, a range across two weeks, one before the book and an empty one.
        const std::vector<std::pair<QDate, QDate>> ranges{{demoToday(), demoToday().addDays(1)},
            {first.addDays(7), first.addDays(14)}, {first.addDays(-7), first.addDays(35)},
            {first.addDays(10), first.addDays(17)}, {first.addDays(-30), first.addDays(-20)},
            {first.addDays(3), first.addDays(3)}};
        for (const Caller &caller : callers) {
            for (const QString &route :
                {u"posted"_s, u"pending-shifts"_s, u"posted/other-stores"_s, u"possible-pickups"_s}) {
                for (const auto &[start, end] : ranges) {
                    // Everyone, Eric, 503 and the hidden 506. With four callers, four routes and
                    // six ranges that makes 384 shift requests on each pass.
                    for (const qint64 asked : {qint64(0), eric, qint64(503), qint64(506)}) {
                        QString query = u"/kv/rest/shifts/%1?start=%2&end=%3"_s.arg(
                            route, start.toString(Qt::ISODate), end.toString(Qt::ISODate));
                        if (asked != 0)
                            query += u"&employeeId="_s + QString::number(asked);
                        EXPECT_EQ(served(caller.token, query), walkedShifts(caller, route, start, end, asked))
                            << after << ": " << query.toStdString() << " at " << caller.store;
                    }
                }
            }
            // Week -1 lies before the book and should be empty; the others are its first, second
            // and fourth.
            for (const int week : {-1, 0, 1, 3}) {
                // The day asked for lies two days into the week, so the server has to find the
                // start of the week itself; the walk gets it from demoWeekStartOf.
                const QDate day = first.addDays(week * 7 + 2);
                const QDate weekStart = demoWeekStartOf(day);
                EXPECT_EQ(served(caller.token,
                              u"/kv/rest/shifts/week-hours-report?dateInWeek="_s + day.toString(Qt::ISODate)),
                    walkedWeekHours(caller.store, weekStart))
                    << after << ": week " << week << " at " << caller.store;
                EXPECT_EQ(array(caller.token, u"/kv/rest/shifts/shift-notes?dateInWeek="_s + day.toString(Qt::ISODate)),
                    walkedNotes(caller.store, weekStart, weekStart.addDays(7)))
                    << after << ": notes of week " << week << " at " << caller.store;
            }
            // This route counts its last day in: day 27 here is the same range as the exclusive
            // day 28 given to the walk.
            EXPECT_EQ(array(caller.token,
                          u"/kv/rest/shifts/shift-notes-by-range?startDate=%1&endDate=%2"_s.arg(
                              first.toString(Qt::ISODate), first.addDays(27).toString(Qt::ISODate))),
                walkedNotes(caller.store, first, first.addDays(28)))
                << after << ": notes of the book's weeks at " << caller.store;
        }
    }
};

TEST_F(DemoStoreShifts, EveryRangeAnswersAsAWalkOfTheWholeBookThroughEachWrite)
{
    const QByteArray boss = manager();
    expectAnswersAsAWalk("as seeded");

    const QDate tuesday = demoShiftDay(8);
    // The new shift carries a note, so that adding, moving and removing it also has to show in the
    // notes routes.
    QJsonObject fresh = newShift(eric, tuesday, u"13:00"_s, 240);
    fresh.insert(u"shiftNote"_s, u"Count the till first."_s);
    const HttpResult created = call(boss, "POST", u"/kv/rest/shifts"_s, json(fresh));
    ASSERT_EQ(created.status, 200) << created.body.constData();
    const qint64 id = QJsonDocument::fromJson(created.body)[u"id"_s].toInteger();
    expectAnswersAsAWalk("a shift added");

    // Moved to another week, so its day in the index changes with it.
    auto moved = find(shifts(boss, u"pending-shifts"_s, tuesday), id);
    ASSERT_TRUE(moved);
    moved->insert(u"startDate"_s, demoShiftDay(22).toString(Qt::ISODate));
    ASSERT_EQ(call(boss, "PUT", u"/kv/rest/shifts/%1"_s.arg(id), json(*moved)).status, 200);
    expectAnswersAsAWalk("a shift moved to another week");

    // Integer division keeps the first digit of the status, so 200 and 204 both pass.
    ASSERT_EQ(call(boss, "DELETE", u"/kv/rest/shifts/%1"_s.arg(id), {}, {}).status / 100, 2);
    expectAnswersAsAWalk("a shift removed");

    const QByteArray token = employee();
    // Shift 880211. A release writes to the trades and is what can bring a shift into
    // possible-pickups, so this step tests that an answer follows the trades as well as the
    // shifts.
    ASSERT_EQ(
        call(token, "POST", u"/kv/rest/shifts/%1/release"_s.arg(patternShift(21, 1)), R"({"reason":"Exams"})").status,
        200);
    expectAnswersAsAWalk("a release");

    // The accept gives open shift 880083 an owner, which touches its day in the book, Eric's hours
    // and the offered flag at once.
    ASSERT_EQ(call(token, "POST", u"/kv/rest/offers/8803/accept"_s).status, 204);
    expectAnswersAsAWalk("an offer taken");
}

// The demo's daily log and staff journal as the store stands at an hour of its day: nothing in them is written,
// answered or read after that moment, and the entries of the morning stand on the day once it is that late.
class DemoStoreLogsAtAnHour : public testing::TestWithParam<QTime> {};

TEST_P(DemoStoreLogsAtAnHour, HoldNothingStillToCome)
{
    // The clock is pinned before the server and its routes are made, so that whatever they write
    // at the start is measured against this hour. The object has to live to the end of the test,
    // since the checks read the clock too.
    const kv::test::PinnedMoment moment(GetParam());
    // The server never listens: the records are read straight from its state, and no request is
    // sent.
    TestServer server;
    registerDefaultRoutes(server);
    registerDemoRoutes(server);
    const qint64 now = serverNowMSecs();
    const QTimeZone store(demoStoreTimeZone);
    // Only for the failure messages: a store-local time is easier to read than milliseconds.
    const auto shown
        = [&](qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, store).toString(Qt::ISODate).toStdString(); };
    // Entries and replies both keep their readers in readBy, so one check serves the two. A
    // reading at exactly the pinned moment is allowed.
    const auto readBefore = [&](const QJsonValue &record, const std::string &what) {
        for (const QJsonValue &reader : record[u"readBy"_s].toArray())
            EXPECT_LE(reader[u"timestamp"_s].toInteger(), now)
                << what << " read at " << shown(reader[u"timestamp"_s].toInteger());
    };
    // Filled from both journals, so the set compared at the end holds ids of the daily log and the
    // staff journal together.
    QSet<qint64> ofToday;
    for (const QString &journal : {u"dailylog"_s, u"staffjournal"_s}) {
        for (const QJsonValue &entry : DemoState::of(server)->records(u"storelog/"_s + journal)) {
            const std::string what = "entry " + std::to_string(entry[u"id"_s].toInteger());
            const qint64 created = entry[u"createDate"_s].toInteger();
            EXPECT_LE(created, now) << what << " written at " << shown(created);
            readBefore(entry, what);
            for (const QJsonValue &reply : entry[u"replies"_s].toArray()) {
                const std::string replyWhat = "reply " + std::to_string(reply[u"id"_s].toInteger());
                EXPECT_LE(reply[u"timestamp"_s].toInteger(), now) << replyWhat;
                // With the check before it, this places a reply between the writing of its entry
                // and now.
                EXPECT_GE(reply[u"timestamp"_s].toInteger(), created) << replyWhat << " answers a later entry";
                readBefore(reply, replyWhat);
            }
            // The day is taken in the store's time zone: shortly after midnight another zone could
            // still have the day before and sort the entry wrongly.
            if (QDateTime::fromMSecsSinceEpoch(created, store).date() == serverToday())
                ofToday.insert(entry[u"id"_s].toInteger());
        }
    }
    // The two earlier hours skip this check, because not all of the morning's entries are due by
    // then; for them only the rule that nothing lies ahead is tested. 10:00 itself is included.
    if (GetParam() >= QTime(10, 0))
        EXPECT_EQ(ofToday, (QSet<qint64>{1701, 1702, 1706, 1801})) << "the morning's entries stand on the day";
}

// Twenty past midnight, before the store opens, the late morning and late at night.
INSTANTIATE_TEST_SUITE_P(Hours, DemoStoreLogsAtAnHour,
    testing::Values(QTime(0, 20), QTime(6, 45), QTime(10, 0), QTime(23, 50)),
    [](const testing::TestParamInfo<QTime> &info) { return info.param.toString(u"'at'HHmm"_s).toStdString(); });

} // namespace
