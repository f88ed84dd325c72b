// Bayside Corner's bulk pre-approved offers: each week a Tuesday morning shift of three copies whose
// taking would put the demo employee into overtime, and two Thursday midday shifts. The offers are answered
// as a whole through their copies' ids; what is accepted or declined is kept for the server's run and left
// out of the next list. Other stores keep the default answers: no offers, every answer taken, no rule broken.

#include "testserver/routes/demoroutes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostate.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// Holds offer ids as JSON numbers. A taken offer's id goes into this list and into
// demoBulkTakenList, a declined one's into this list alone.
const QString demoBulkAnsweredList = u"olderScheduleBulkAnswered"_s;
/** Of the answered offers, those taken (picked up rather than declined). */
const QString demoBulkTakenList = u"olderScheduleBulkTaken"_s;
// The store number a session must carry for isDemoBulkSession; the routes give their default
// answers to other sessions.
constexpr std::int64_t demoBulkStoreId = 9400;
// The longest list one request gets, in days, and the base of the window in which an offer can be
// looked up by its id or its copies.
constexpr int demoBulkDays = 28;

/** One offer of the week pattern: weekday (Qt's 1 = Monday), slot, day part, server-zone start, minutes. */
struct DemoBulkOffer {
    int weekday;
    int slot;
    std::int64_t dayPartId;
    const char *startTime;
    int duration;
    std::int64_t jobId;
    std::int64_t roleId;
    std::int64_t locationId;
    int copies;
    bool overtime;
};

// The slot becomes the last digit of the offer's id, so it must stay a single digit and differ
// between offers of one weekday. The copy number is a digit as well, which limits copies to ten.
constexpr DemoBulkOffer demoBulkOffers[] = {
    {2, 1, 31, "06:00", 300, 12, 3, 11, 3, true},
    {4, 2, 32, "11:30", 240, 12, 3, 11, 2, false},
    {4, 3, 32, "12:00", 180, 13, 5, -1, 1, false},
};

// The id depends on the day and slot alone, so every request computes the same one and nothing has
// to be stored. Tuesday 2024-01-02 is 1462 days after 2020-01-01, so slot 1 gives 960000 + 14620 +
// 1 = 974621. The remainder is taken before the multiplication by ten, and ids repeat after 10000
// days.
std::int64_t demoBulkOfferId(const QDate &day, int slot)
{
    return 960000 + QDate(2020, 1, 1).daysTo(day) % 10000 * 10 + slot;
}

// Appends one digit per copy to the offer's id: 974621 with three copies gives 9746210, 9746211
// and 9746212, in this order. The listing and the lookup of an answer both build the ids here, so
// they agree.
QJsonArray demoBulkCopies(std::int64_t id, int copies)
{
    QJsonArray ids;
    for (int k = 0; k < copies; ++k)
        ids.append(double(id * 10 + k));
    return ids;
}

struct DemoBulkEntry {
    DemoBulkOffer offer;
    QDate day;
    std::int64_t id;
};

// The offers of the days from `from`, whether answered or not.
std::vector<DemoBulkEntry> demoBulkEntries(const QDate &from, int days)
{
    // Ordered by day and, within a day, by the pattern's rows. Zero or negative days give an empty
    // list.
    std::vector<DemoBulkEntry> out;
    for (int d = 0; d < days; ++d) {
        const QDate day = from.addDays(d);
        for (const DemoBulkOffer &offer : demoBulkOffers)
            if (offer.weekday == day.dayOfWeek())
                out.push_back({offer, day, demoBulkOfferId(day, offer.slot)});
    }
    return out;
}

// The offer whose copies are exactly `ids`, near the server's today; none for any other list.
std::optional<DemoBulkEntry> demoBulkOfferOfCopies(const QJsonArray &ids)
{
    // The window runs from seven days before today over 42 days, so to today plus 34. Arrays
    // compare element by element, so a subset of the copies or another order finds nothing.
    for (const DemoBulkEntry &entry : demoBulkEntries(serverToday().addDays(-7), demoBulkDays + 14))
        if (demoBulkCopies(entry.id, entry.offer.copies) == ids)
            return entry;
    return std::nullopt;
}

QSet<std::int64_t> demoBulkIds(const DemoState &state, const QString &list)
{
    // Records come back as JSON doubles, which hold ids of this size exactly, and are turned into
    // the integers that DemoBulkEntry uses.
    QSet<std::int64_t> ids;
    for (const QJsonValue &id : state.records(list))
        ids.insert(std::int64_t(id.toDouble()));
    return ids;
}

QSet<std::int64_t> demoBulkAnswered(const DemoState &state)
{
    return demoBulkIds(state, demoBulkAnsweredList);
}

bool isDemoBulkSession(const Request &request)
{
    // A user that cannot be split into name and store counts as another store's.
    const auto session = AuthDirectory::splitSessionUser(request.user);
    return session && session->second == demoBulkStoreId;
}

QJsonObject demoBulkOfferJson(const DemoBulkEntry &entry)
{
    const DemoBulkOffer &o = entry.offer;
    // The cost is for one copy and uses whole hours, since the integer division comes first: 300
    // minutes give 5 * 1625 = 8125, while a duration of 90 would count as one hour.
    return QJsonObject{{u"id"_s, double(entry.id)}, {u"startDate"_s, entry.day.toString(Qt::ISODate)},
        {u"startTime"_s, QLatin1String(o.startTime)}, {u"duration"_s, o.duration}, {u"jobId"_s, double(o.jobId)},
        {u"roleId"_s, double(o.roleId)}, {u"locationId"_s, double(o.locationId)}, {u"dayPartId"_s, double(o.dayPartId)},
        {u"totalCost"_s, o.duration / 60 * 1625}, {u"duplicateShiftIds"_s, demoBulkCopies(entry.id, o.copies)}};
}

} // namespace

void registerDemoOlderBulkOffers(TestServer &server)
{
    // The handlers keep this pointer, so the state has to live as long as the routes do.
    DemoState *state = &DemoState::ensure(server);
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/offers/bulk"_s,
        [state](const Request &request) {
            // Checked before the dates, so another store gets an empty list even for a malformed
            // range.
            if (!isDemoBulkSession(request))
                return Response::rawJson("[]");
            // A missing parameter becomes an empty string, which parses to an invalid date and
            // ends in the 400 below.
            const QDate start = QDate::fromString(request.queryValue(u"start").value_or(QString()), Qt::ISODate);
            const QDate end = QDate::fromString(request.queryValue(u"end").value_or(QString()), Qt::ISODate);
            if (!start.isValid() || !end.isValid() || end < start)
                return Response::error(400, u"BAD_RANGE"_s, u"Unexpected date range"_s);
            const QSet<std::int64_t> answered = demoBulkAnswered(*state);
            QJsonArray offers;
            // Both end days count, so equal dates give one day. The cap is applied in 64 bits
            // before narrowing, so a very long range cannot overflow the int.
            const int days = int(std::min<qint64>(start.daysTo(end) + 1, demoBulkDays));
            for (const DemoBulkEntry &entry : demoBulkEntries(start, days))
                if (!answered.contains(entry.id))
                    offers.append(demoBulkOfferJson(entry));
            return Response::json(offers);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/offers/bulk/violations"_s,
        [](const Request &request) {
            // Stays false for a missing or non-numeric id, which is refused whatever the store.
            bool number = false;
            const std::int64_t id = request.queryValue(u"shiftId").value_or(QString()).toLongLong(&number);
            if (!number)
                return Response::error(400, u"BAD_QUERY"_s, u"Unexpected shift id"_s);
            // Compared with the offer's own id, not a copy's. An id that matches no offer in the
            // window is answered with no violation instead of an error.
            bool overtime = false;
            if (isDemoBulkSession(request))
                for (const DemoBulkEntry &entry : demoBulkEntries(serverToday().addDays(-7), demoBulkDays + 14))
                    overtime = overtime || (entry.id == id && entry.offer.overtime);
            return Response::json(QJsonObject{{u"rtrViolated"_s, false}, {u"overtimeViolated"_s, overtime}});
        },
        Access::Protected);
    // Shared by the pickup and decline routes, which differ in the take flag alone. Each route's
    // handler holds its own copy of this lambda.
    const auto answer = [state](const Request &request, bool take) {
        if (!isDemoBulkSession(request))
            return Response::empty();
        // Text that is not JSON gives a null document, which is no array and so ends in the 404
        // like an unknown list of copies.
        const QJsonDocument body = QJsonDocument::fromJson(request.body);
        const auto entry = body.isArray() ? demoBulkOfferOfCopies(body.array()) : std::nullopt;
        if (!entry)
            return Response::error(404, u"OFFER_NOT_FOUND"_s, u"No such offer"_s);
        // The test for an earlier answer and the append work on the same lists in one change.
        // False means the offer was already answered, by pickup or decline, and becomes the 409;
        // an answer is therefore final.
        const bool taken = state->change([&](DemoState::Lists &lists, auto) {
            QJsonArray &ids = lists[demoBulkAnsweredList];
            if (ids.contains(double(entry->id)))
                return false;
            ids.append(double(entry->id));
            // A taken offer is his shift from now on.
            if (take)
                lists[demoBulkTakenList].append(double(entry->id));
            return true;
        });
        return taken ? Response::empty() : Response::error(409, u"OFFER_ANSWERED"_s, u"The offer was answered"_s);
    };
    server.addRoute(
        Method::Post, u"/kv/rest/offers/bulk-pickup"_s,
        [answer](const Request &request) { return answer(request, true); }, Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/offers/bulk/decline"_s,
        [answer](const Request &request) { return answer(request, false); }, Access::Protected);
}

std::vector<DemoTakenBulkOffer> demoOlderTakenBulkOffers(TestServer &server, const QDate &from, int days)
{
    // Declined offers are absent from this list and so never turn into shifts.
    const QSet<std::int64_t> taken = demoBulkIds(DemoState::ensure(server), demoBulkTakenList);
    std::vector<DemoTakenBulkOffer> out;
    for (const DemoBulkEntry &entry : demoBulkEntries(from, days)) {
        if (!taken.contains(entry.id))
            continue;
        // Times become minutes from midnight: 11:30 with 240 minutes gives 690 to 930. A taken
        // offer yields one entry, however many copies it had.
        const QTime start = QTime::fromString(QLatin1String(entry.offer.startTime), u"HH:mm"_s);
        const int startMinutes = start.hour() * 60 + start.minute();
        out.push_back(
            {entry.day, entry.offer.dayPartId, startMinutes, startMinutes + entry.offer.duration, entry.offer.jobId});
    }
    return out;
}

} // namespace kv::testserver
