#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demomessages.h"
#include "testserver/routes/olderapprovals.h"

#include "testserver/fixtures.h"
#include "testserver/routes/approvaldetailroutes.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/demostorelogs.h"
#include "testserver/routes/preferencebook.h"
#include "testserver/routes/rosterstore.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/todobook.h"
#include "testserver/routes/tradeshiftbook.h"
#include "testserver/routes/demostaffphotos.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv::testserver {

QDate demoToday()
{
    return serverToday();
}

int demoStoreWeekStart()
{
    // Both demo profiles are of the one store; the employee's is read once.
    static const int weekStart = [] {
        const auto bytes = fixture(u"demo/employee-profile.json"_s);
        const int day = bytes ? QJsonDocument::fromJson(*bytes).object().value(u"weekStart"_s).toInt() : 0;
        return day >= 1 && day <= 7 ? day : 2;
    }();
    return weekStart;
}

QDate demoWeekStartOf(const QDate &day)
{
    // The store counts weekdays from Sunday (1), Qt from Monday (1).
    const int firstDay = demoStoreWeekStart() == 1 ? 7 : demoStoreWeekStart() - 1;
    return day.addDays(-((day.dayOfWeek() - firstDay + 7) % 7));
}

QDate demoWeekStart()
{
    return demoWeekStartOf(demoToday());
}

QDate demoShiftDay(int day)
{
    const QDate weekStart = demoWeekStart();
    const int weekday = day % 7 + 1; // Qt's, from the pattern's Monday
    return weekStart.addDays(qint64(day / 7) * 7 + (weekday - weekStart.dayOfWeek() + 7) % 7);
}

namespace {

constexpr qint64 demoEmployeeId = 502;

/** 00:00 of `day` in the store's zone, as the server writes an instant. */
QString demoStoreMidnight(QDate day)
{
    return QDateTime(day, QTime(0, 0), QTimeZone("America/New_York")).toString(Qt::ISODateWithMs);
}

/** The day a range bound names ("yyyy-MM-dd", or a date-time whose day is taken). */
QDate demoDayOf(const std::optional<QString> &text)
{
    return text ? QDate::fromString(text->left(10), Qt::ISODate) : QDate();
}

/** Whose shifts a read lists: those of the employee asked for (everyone when none), or the caller's own. */
enum class DemoOwners { askedFor, requester, any };
/** Which stores' shifts a read lists: the session's own, or the caller's at the other stores. */
enum class DemoStores { session, others };
/** Whether a read lists the shifts of a schedule not yet posted: only the manager's roster does. */
enum class DemoPosting { postedOnly, all };

struct DemoRead {
    DemoOwners owners = DemoOwners::askedFor;
    DemoStores stores = DemoStores::session;
    DemoPosting posting = DemoPosting::postedOnly;
};

/** A shift's place in the book, with what a range read asks of it before it reads the record. */
struct DemoShiftSlot {
    qsizetype at;
    qint64 id;
    qint64 store;
    qint64 owner;
    QDate day;
};

/** A read's own narrowing of its range's shifts, told by what the index keeps of each. */
using DemoKeep = std::function<bool(const DemoState::Lists &, const DemoShiftSlot &)>;

/**
 * The book's shifts by day, each day's in the book's order, so a read of a range reads only that range's
 * shifts. Made from the book on its first read; a write of the book drops it and the next read makes it again.
 */
class DemoShiftIndex {
public:
    explicit DemoShiftIndex(const QJsonArray &shifts) : m_encoded(std::size_t(shifts.size()))
    {
        for (qsizetype at = 0; at < shifts.size(); ++at) {
            const QJsonObject shift = shifts.at(at).toObject();
            const QDate day = demoShiftDate(shift);
            m_days[day].push_back({at, shift.value(u"id"_s).toInteger(), shift.value(u"clientId"_s).toInteger(),
                shift.value(u"ownerId"_s).toInteger(), day});
        }
    }

    /** The shifts from `start` up to `end` (not included) that `wanted` keeps, in the book's order. */
    template <class Wanted>
    [[nodiscard]] std::vector<DemoShiftSlot> inRange(const QDate &start, const QDate &end, Wanted &&wanted) const
    {
        std::vector<DemoShiftSlot> found;
        if (!(start < end))
            return found;
        const auto last = m_days.lower_bound(end);
        bool severalDays = false;
        for (auto day = m_days.lower_bound(start); day != last; ++day) {
            severalDays = severalDays || !found.empty();
            for (const DemoShiftSlot &slot : day->second)
                if (wanted(slot))
                    found.push_back(slot);
        }
        if (severalDays)
            std::ranges::sort(found, {}, &DemoShiftSlot::at);
        return found;
    }

    /**
     * The shift standing at `at` as the range routes write it, saying whether it is offered to the caller. Most
     * are not: those are written once and kept, as a roster's week of thousands is asked again and again.
     */
    [[nodiscard]] QByteArray encoded(const QJsonArray &shifts, qsizetype at, bool offered) const
    {
        const auto encode = [&] {
            QJsonObject shift = shifts.at(at).toObject();
            shift.insert(u"offered"_s, offered);
            return QJsonDocument(shift).toJson(QJsonDocument::Compact);
        };
        if (offered)
            return encode();
        QByteArray &kept = m_encoded[std::size_t(at)];
        if (kept.isNull())
            kept = encode();
        return kept;
    }

private:
    // A shift whose date does not read stands under the invalid date, before every day, as the walk skipped it.
    std::map<QDate, std::vector<DemoShiftSlot>> m_days;
    // Read under the state's lock, as the index is.
    mutable std::vector<QByteArray> m_encoded;
};

/** Reads the book and its index under the state's lock; `read` is not called when the book was never seeded. */
template <class Read, class None> auto readDemoShifts(const DemoState &state, Read &&read, None &&none)
{
    return state.readIndexed([&](const DemoState::Lists &lists, DemoState::Indexes &indexes) {
        const QString name = demoShiftsList.toString();
        const auto shifts = lists.find(name);
        if (shifts == lists.end())
            return none();
        std::shared_ptr<void> &held = indexes[name];
        if (!held)
            held = std::make_shared<DemoShiftIndex>(shifts->second);
        return read(lists, shifts->second, std::as_const(*std::static_pointer_cast<DemoShiftIndex>(held)));
    });
}

/** The shifts of the book in the request's range, as the caller may see them; `keep` narrows them further. */
Response demoShiftsInRange(const Request &request, const DemoState &state, const AuthDirectory &directory,
    DemoRead read, const DemoKeep &keep = {})
{
    const QDate start = demoDayOf(request.queryValue(u"start"));
    const QDate end = demoDayOf(request.queryValue(u"end"));
    if (!start.isValid() || !end.isValid())
        return Response::error(400, u"BAD_RANGE"_s, u"start and end must be dates"_s);
    const bool hidePeer = !demoSeesHiddenPeers(request, directory);
    const auto employee = request.queryValue(u"employeeId");
    const bool everyone = !employee || *employee == u"0"_s || *employee == u"-1"_s;
    const bool mustOwn = read.owners == DemoOwners::requester || (read.owners == DemoOwners::askedFor && !everyone);
    const qint64 store = demoSessionStore(request);
    const qint64 caller = demoCaller(request, directory);
    const QDate today = demoToday();
    const QString asked = employee.value_or(QString());
    return Response::rawJson(readDemoShifts(
        state,
        [&](const DemoState::Lists &lists, const QJsonArray &shifts, const DemoShiftIndex &index) {
            // Written as the array of the shifts would be, each shift's record once.
            QByteArray out = "[";
            // The range ends before its end, as the server's does: a day's range ends at the next midnight.
            const auto slots = index.inRange(start, end, [&](const DemoShiftSlot &slot) {
                return (slot.store == store) == (read.stores == DemoStores::session)
                    && !(mustOwn && QString::number(slot.owner) != asked)
                    && !(hidePeer && slot.owner == demoHiddenPeerId) && !(keep && !keep(lists, slot));
            });
            for (const DemoShiftSlot &slot : slots) {
                const QJsonObject shift = shifts.at(slot.at).toObject();
                if (read.posting == DemoPosting::postedOnly && !demoShiftPosted(lists, shift))
                    continue;
                if (out.size() > 1)
                    out += ',';
                out += index.encoded(shifts, slot.at, demoShiftOffered(lists, shift, caller, today));
            }
            out += ']';
            return out;
        },
        [] { return QByteArray("[]"); }));
}

/** The pending release and swap of Eric's, and the two swaps coworkers ask of him (days of the pattern). */
constexpr int releasedDay = 9;
constexpr int swappedDay = 14;
constexpr int swapTargetDay = 17;
/**
 * Two coworkers ask Eric to swap his second-week Monday shift for one of theirs: the first a Saturday
 * when Eric already works (the screen warns of the overlap), the second the Tuesday after.
 */
constexpr int askedDay = 7;
constexpr qint64 demoSwapRequestShifts[]{demoShiftId(19, 2), demoShiftId(8, 2)};
constexpr qint64 demoSwapRequestOwners[]{504, 503};
/**
 * At Harbour Point, which runs the classic schedule, a coworker asks Eric to swap his second-week Thursday
 * evening there for her Saturday morning.
 */
constexpr qint64 demoHarbourSwapAskedShift = demoShiftId(10, 4);
constexpr qint64 demoHarbourSwapOfferedShift = demoHarbourPointShiftId(12, 1);
constexpr qint64 demoHarbourSwapOwner = 505;
/** A coworker's second-week Friday shift, released to the store: Eric may pick it up. */
constexpr qint64 demoPossiblePickupShift = demoShiftId(11, 5);
constexpr qint64 demoPossiblePickupOwner = 505;

QJsonObject demoTradeSource(
    qint64 id, qint64 owner, qint64 shiftId, qint64 minutes, qint64 type, const QString &reason, qint64 secondsAgo)
{
    return QJsonObject{{u"id"_s, id}, {u"clientId"_s, demoMarketId}, {u"ownerId"_s, owner}, {u"sourceId"_s, shiftId},
        {u"tradeDurationMinutes"_s, minutes}, {u"type"_s, type}, {u"reason"_s, reason},
        {u"timeStamp"_s, double(serverNowSecs() - secondsAgo)}};
}

QJsonObject demoTradeTarget(qint64 id, qint64 tradeId, qint64 targetId, qint64 owner, bool swap, qint64 accepted,
    const QString &reason, qint64 secondsAgo)
{
    return QJsonObject{{u"id"_s, id}, {u"tradeId"_s, tradeId}, {u"targetId"_s, targetId}, {u"decision"_s, 0},
        {u"targetType"_s, swap ? 1 : 0}, {u"accepted"_s, accepted}, {u"ownerId"_s, owner},
        {u"clientId"_s, demoMarketId}, {u"reason"_s, reason}, {u"timeStamp"_s, double(serverNowSecs() - secondsAgo)}};
}

/** `record` as a trade of `store`'s. */
QJsonObject demoAtStore(QJsonObject record, qint64 store)
{
    record.insert(u"clientId"_s, store);
    return record;
}

// The trades the run starts with: Eric's release taken by a coworker, his swap taken by another, coworkers'
// releases he may pick up (one on a Friday, three on the Saturday after it), two coworkers asking him to
// swap the same shift, and one asking him for a swap at Harbour Point.
QJsonArray demoTradeSources()
{
    return {
        demoTradeSource(9501, demoEmployeeId, demoShiftId(releasedDay, 1), 0, 0, u"Doctor's appointment"_s, 7200),
        demoTradeSource(9502, demoEmployeeId, demoShiftId(swappedDay, 1), 480, 1, u"Family visit"_s, 3600),
        demoTradeSource(9503, demoPossiblePickupOwner, demoPossiblePickupShift, 0, 1, u"Exam week"_s, 9000),
        demoTradeSource(9506, 503, demoShiftId(12, 3), 0, 1, u"Dentist"_s, 8000),
        demoTradeSource(9507, 507, demoShiftId(12, 4), 0, 1, u"Moving house"_s, 7800),
        demoTradeSource(9508, 508, demoShiftId(12, 5), 0, 1, u"School trip"_s, 7600),
        demoTradeSource(
            9504, demoSwapRequestOwners[0], demoSwapRequestShifts[0], 420, 1, u"Family wedding on Saturday"_s, 4800),
        demoTradeSource(
            9505, demoSwapRequestOwners[1], demoSwapRequestShifts[1], 420, 1, u"Class moved to Tuesday"_s, 4200),
        demoAtStore(demoTradeSource(9509, demoHarbourSwapOwner, demoHarbourSwapOfferedShift, 300, 1,
                        u"Sister's graduation on Saturday"_s, 3900),
            demoHarbourPointId),
    };
}

QJsonArray demoTradeTargets()
{
    const QString notAnswered = demoSwapNotAnswered.toString();
    return {
        demoTradeTarget(9601, 9501, 503, 503, false, 0, QString(), 5400),
        demoTradeTarget(9602, 9502, demoShiftId(swapTargetDay, 2), 504, true, 1, QString(), 1800),
        demoTradeTarget(9603, 9504, demoShiftId(askedDay, 1), demoEmployeeId, true, 0, notAnswered, 4800),
        demoTradeTarget(9604, 9505, demoShiftId(askedDay, 1), demoEmployeeId, true, 0, notAnswered, 4200),
        demoAtStore(demoTradeTarget(9605, 9509, demoHarbourSwapAskedShift, demoEmployeeId, true, 0, notAnswered, 3900),
            demoHarbourPointId),
    };
}

constexpr qint64 demoHour = 3600;
constexpr qint64 demoDay = 24 * demoHour;

QString demoIsoInstant(qint64 secondsAgo)
{
    return serverNow().addSecs(-secondsAgo).toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
}

/**
 * A date-time as the app writes a store's: with its offset, or without one for the store's own clock. Read so
 * and never in the zone of the process the server runs in, which stands in for the device's.
 */
QDateTime demoStoreDateTime(const QString &text, const QTimeZone &store)
{
    const QDateTime read = QDateTime::fromString(text, Qt::ISODate);
    if (read.isValid() && read.timeSpec() != Qt::LocalTime)
        return read;
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.mid(11), Qt::ISODate);
    return day.isValid() && time.isValid() ? QDateTime(day, time, store) : QDateTime();
}

/**
 * The session store's employees with no shift that meets the span from `start` up to `end` (store
 * date-times); the hidden peer only for those who may see them.
 */
Response demoNonWorking(const Request &request, const DemoState &state, const AuthDirectory &directory)
{
    const QTimeZone zone("America/New_York");
    const QDateTime start = demoStoreDateTime(request.param(u"start"_s), zone);
    const QDateTime end = demoStoreDateTime(request.param(u"end"_s), zone);
    if (!start.isValid() || !end.isValid() || end <= start)
        return Response::error(400, u"BAD_RANGE"_s, u"start and end must be date-times, start first"_s);
    const qint64 store = demoSessionStore(request);
    QSet<qint64> working;
    // Whoever has a shift that meets the span works then: a day part asks for its hours, a day for its 24.
    for (const QJsonValue &value : state.records(demoShiftsList.toString())) {
        const QJsonObject shift = value.toObject();
        if (shift.value(u"clientId"_s).toInteger() != store)
            continue;
        const QDateTime from(
            demoShiftDate(shift), QTime::fromString(shift.value(u"startTime"_s).toString(), u"HH:mm"_s), zone);
        const QDateTime to = from.addSecs(shift.value(u"duration"_s).toInteger() * 60);
        if (from < end && to > start)
            working.insert(shift.value(u"ownerId"_s).toInteger());
    }
    const bool hidePeer = !demoSeesHiddenPeers(request, directory);
    QJsonArray out;
    for (const QJsonValue &value : fixtureArray(u"demo/employees.json"_s)) {
        const qint64 id = value.toObject().value(u"id"_s).toInteger();
        if (!working.contains(id) && !(hidePeer && id == demoHiddenPeerId))
            out.append(id);
    }
    return Response::json(out);
}

/** The shifts in the run's trades: each trade's own shift and each coworker's shift a swap asks for. */
QSet<qint64> demoTradedShiftIds(const DemoState::Lists &lists)
{
    QSet<qint64> ids;
    if (const auto sources = lists.find(demoTradeSourcesList.toString()); sources != lists.end())
        for (const QJsonValue &value : sources->second)
            ids.insert(value[u"sourceId"_s].toInteger());
    if (const auto targets = lists.find(demoTradeTargetsList.toString()); targets != lists.end())
        for (const QJsonValue &value : targets->second)
            if (value[u"targetType"_s].toInt() == 1)
                ids.insert(value[u"targetId"_s].toInteger());
    return ids;
}

/** Coworkers' released shifts that wait for someone to pick them up: not asked for yet, and not a swap. */
QSet<qint64> demoOpenReleases(const DemoState::Lists &lists, qint64 caller)
{
    const auto listOf = [&lists](QStringView name) {
        const auto it = lists.find(name.toString());
        return it == lists.end() ? QJsonArray() : it->second;
    };
    const QJsonArray targets = listOf(demoTradeTargetsList);
    QSet<qint64> open;
    for (const QJsonValue &value : listOf(demoTradeSourcesList)) {
        const QJsonObject source = value.toObject();
        const qint64 owner = source.value(u"ownerId"_s).toInteger();
        if (owner == caller || owner == -1)
            continue;
        const bool answered = std::ranges::any_of(targets, [&](const QJsonValue &t) {
            return t[u"tradeId"_s].toInteger() == source.value(u"id"_s).toInteger()
                && (t[u"targetType"_s].toInt() == 1 || t[u"decision"_s].toInt() == 0);
        });
        if (!answered)
            open.insert(source.value(u"sourceId"_s).toInteger());
    }
    return open;
}

/**
 * The coworkers' shifts of the same job a shift may be swapped with: of the same store, from today on, not
 * in a trade already, and the hidden peer's only for those who may see them.
 */
Response demoPossibleSwaps(const Request &request, const DemoState &state, const AuthDirectory &directory)
{
    const qint64 shiftId = request.param(u"shiftId"_s).toLongLong();
    if (auto older = demoOlderPossibleSwaps(demoSessionStore(request), shiftId))
        return Response::json(*older);
    const bool hidePeer = !demoSeesHiddenPeers(request, directory);
    const QDate today = demoToday();
    return Response::json(state.read([&](const DemoState::Lists &lists) {
        QJsonArray out;
        const auto mine = demoShiftIn(lists, shiftId);
        if (!mine)
            return out;
        const QSet<qint64> traded = demoTradedShiftIds(lists);
        const qint64 owner = mine->value(u"ownerId"_s).toInteger();
        for (const QJsonValue &value : lists.at(demoShiftsList.toString())) {
            const QJsonObject shift = value.toObject();
            const qint64 theirs = shift.value(u"ownerId"_s).toInteger();
            if (theirs == 0 || theirs == owner || shift.value(u"jobId"_s) != mine->value(u"jobId"_s)
                || shift.value(u"clientId"_s) != mine->value(u"clientId"_s) || demoShiftDate(shift) < today
                || traded.contains(shift.value(u"id"_s).toInteger()) || (hidePeer && theirs == demoHiddenPeerId)
                || !demoShiftPosted(lists, shift))
                continue;
            out.append(shift);
        }
        return out;
    }));
}

/**
 * The offers waiting for the caller at the session's store: of its open shifts ahead, neither taken nor
 * turned down by them.
 */
Response demoOffersFor(const Request &request, const DemoState &state, const AuthDirectory &directory)
{
    const qint64 caller = demoCaller(request, directory);
    const qint64 store = demoSessionStore(request);
    const QDate today = demoToday();
    return Response::json(state.read([&](const DemoState::Lists &lists) {
        QJsonArray out;
        const auto offers = lists.find(demoOffersList.toString());
        if (offers == lists.end())
            return out;
        for (const QJsonValue &offer : offers->second) {
            const auto shift = demoShiftIn(lists, offer[u"shiftId"_s].toInteger());
            if (!shift || shift->value(u"clientId"_s).toInteger() != store
                || !demoShiftOffered(lists, *shift, caller, today))
                continue;
            // One offer per shift is listed: the first still open to the caller.
            if (std::ranges::any_of(out, [&](const QJsonValue &o) { return o[u"shiftId"_s] == offer[u"shiftId"_s]; }))
                continue;
            out.append(offer);
        }
        return out;
    }));
}

/**
 * An answer to one of the demo's offers, by its own id: an accepted offer hands its open shift to the
 * employee who took it, as an approved trade hands a shift over; a declined one is no longer offered to
 * them.
 */
Response demoAnswerOffer(const Request &request, DemoState &state, const AuthDirectory &directory, bool accept)
{
    bool whole = false;
    const qint64 id = request.param(u"offerId"_s).toLongLong(&whole);
    const qint64 caller = demoCaller(request, directory);
    const qint64 store = demoSessionStore(request);
    enum class Outcome { unknown, gone, done };
    const Outcome outcome = state.change([&](DemoState::Lists &lists, auto) {
        std::optional<QJsonObject> offer;
        // An offer is answered at the store that made it.
        for (const QJsonValue &value : lists[demoOffersList.toString()])
            if (whole && value[u"id"_s].toInteger() == id && value[u"clientId"_s].toInteger() == store)
                offer = value.toObject();
        if (!offer)
            return Outcome::unknown;
        const auto shift = demoShiftIn(lists, offer->value(u"shiftId"_s).toInteger());
        QJsonArray &taken = lists[demoTakenOffersList.toString()];
        if (!shift || taken.contains(QJsonValue(id)) || shift->value(u"ownerId"_s).toInteger() != 0)
            return Outcome::gone;
        if (accept) {
            taken.append(id);
            demoHandShiftOver(lists, shift->value(u"id"_s).toInteger(), caller);
        } else {
            lists[demoDeclinedOffersList.toString()].append(QJsonObject{{u"offerId"_s, id}, {u"employeeId"_s, caller}});
        }
        return Outcome::done;
    });
    if (outcome == Outcome::unknown)
        return Response::error(404, u"OFFER_NOT_FOUND"_s, u"No such offer"_s);
    if (outcome == Outcome::gone)
        return Response::error(404, u"OFFER_NOT_FOUND"_s, u"This offer was already taken"_s);
    return Response::empty();
}

/** The week's hours of each employee with shifts in it at the session's store, from the book's shifts. */
Response demoWeekHours(const Request &request, const DemoState &state)
{
    const QDate day = demoDayOf(request.queryValue(u"dateInWeek"));
    if (!day.isValid())
        return Response::error(400, u"BAD_REQUEST"_s, u"dateInWeek must be yyyy-MM-dd"_s);
    const QDate first = demoWeekStartOf(day);
    const qint64 store = demoSessionStore(request);
    const QDateTime now = serverNow();
    const QTimeZone zone("America/New_York");
    struct Hours {
        double actual = 0;
        double scheduled = 0;
        QList<qint64> roles;
        QList<qint64> jobs;
    };
    std::map<qint64, Hours> byEmployee;
    std::map<std::tuple<QDate, QString, qint64>, bool> overBy;
    // The week's shifts only, from the book's index; the record read once it is known to count.
    const auto week = readDemoShifts(
        state,
        [&](const DemoState::Lists &, const QJsonArray &shifts, const DemoShiftIndex &index) {
            std::vector<std::pair<DemoShiftSlot, QJsonObject>> found;
            for (const DemoShiftSlot &slot : index.inRange(
                     first, first.addDays(7), [&](const DemoShiftSlot &s) { return s.owner != 0 && s.store == store; }))
                found.emplace_back(slot, shifts.at(slot.at).toObject());
            return found;
        },
        [] { return std::vector<std::pair<DemoShiftSlot, QJsonObject>>(); });
    for (const auto &[slot, shift] : week) {
        const QDate date = slot.day;
        Hours &hours = byEmployee[slot.owner];
        const double worked = shift.value(u"duration"_s).toDouble() / 60.0;
        hours.scheduled += worked;
        // Worked once the shift is over; the rest of the week is still to come. A large store's week of
        // thousands of shifts has few distinct days, starts and lengths, so each is worked out in the zone once.
        const QString startTime = shift.value(u"startTime"_s).toString();
        const qint64 minutes = shift.value(u"duration"_s).toInteger();
        const auto [over, fresh] = overBy.try_emplace({date, startTime, minutes}, false);
        if (fresh)
            over->second = QDateTime(date, QTime::fromString(startTime, u"HH:mm"_s), zone).addSecs(minutes * 60) <= now;
        if (over->second)
            hours.actual += worked;
        for (const auto &[key, list] : {std::pair(u"roleId"_s, &hours.roles), std::pair(u"jobId"_s, &hours.jobs)})
            if (!list->contains(shift.value(key).toInteger()))
                list->append(shift.value(key).toInteger());
    }
    QHash<qint64, QString> names;
    for (const QJsonValue &employee : fixtureArray(u"demo/employees.json"_s))
        names.insert(employee[u"id"_s].toInteger(), employee[u"displayFullName"_s].toString());
    QJsonArray out;
    for (const auto &[employee, hours] : byEmployee) {
        QJsonArray roles;
        QJsonArray jobs;
        for (const qint64 role : hours.roles)
            roles.append(role);
        for (const qint64 job : hours.jobs)
            jobs.append(job);
        out.append(
            QJsonObject{{u"employeeId"_s, employee}, {u"employeeName"_s, names.value(employee)}, {u"roleIds"_s, roles},
                {u"jobIds"_s, jobs}, {u"actualHours"_s, hours.actual}, {u"scheduledHours"_s, hours.scheduled},
                {u"remainingHours"_s, hours.scheduled - hours.actual}, {u"projectedHours"_s, hours.scheduled}});
    }
    return Response::json(out);
}

/** The notes of the session store's shifts from `start` up to `end`, as the notes routes send them. */
QJsonArray demoShiftNotes(const DemoState &state, qint64 store, const QDate &start, const QDate &end)
{
    QJsonArray out = readDemoShifts(
        state,
        [&](const DemoState::Lists &, const QJsonArray &shifts, const DemoShiftIndex &index) {
            QJsonArray notes;
            for (const DemoShiftSlot &slot :
                index.inRange(start, end, [&](const DemoShiftSlot &s) { return s.store == store; })) {
                const QJsonObject shift = shifts.at(slot.at).toObject();
                const QString note = shift.value(u"shiftNote"_s).toString();
                if (note.isEmpty())
                    continue;
                // A shift keeps one note, so the note takes the shift's id.
                notes.append(QJsonObject{
                    {u"id"_s, shift.value(u"id"_s)}, {u"shiftId"_s, shift.value(u"id"_s)}, {u"note"_s, note}});
            }
            return notes;
        },
        [] { return QJsonArray(); });
    demoOlderAppendShiftNotes(out, store, start, end);
    return out;
}

void registerDemoSchedule(TestServer &server)
{
    using Access = TestServer::Access;
    AuthDirectory *directory = &AuthDirectory::ensure(server);
    DemoState *state = &DemoState::ensure(server);
    seedDemoShifts(*state);
    state->seed(demoTradeSourcesList.toString(), demoTradeSources());
    state->seed(demoTradeTargetsList.toString(), demoTradeTargets());

    // The session store's posted shifts; the manager's roster also lists those of a schedule not yet posted.
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/posted"_s,
        [directory, state](const Request &request) { return demoShiftsInRange(request, *state, *directory, {}); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/pending-shifts"_s,
        [directory, state](const Request &request) {
            return demoShiftsInRange(
                request, *state, *directory, {DemoOwners::askedFor, DemoStores::session, DemoPosting::all});
        },
        Access::Protected);
    // The caller's own shifts at the demo's other stores.
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/posted/other-stores"_s,
        [directory, state](const Request &request) {
            return demoShiftsInRange(request, *state, *directory, {DemoOwners::requester, DemoStores::others});
        },
        Access::Protected);
    // Coworkers' released shifts Eric may pick up, while nobody has asked for them.
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/possible-pickups"_s,
        [state, directory](const Request &request) {
            const qint64 caller = demoCaller(request, *directory);
            // Worked out once a read, not once a shift: a large store's book has thousands of both.
            std::optional<QSet<qint64>> open;
            return demoShiftsInRange(request, *state, *directory, {DemoOwners::any, DemoStores::session},
                [caller, &open](const DemoState::Lists &lists, const DemoShiftSlot &shift) {
                    if (shift.owner == 0)
                        return false;
                    if (!open)
                        open = demoOpenReleases(lists, caller);
                    return open->contains(shift.id);
                });
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/{shiftId}/possible-swaps"_s,
        [state, directory](const Request &request) { return demoPossibleSwaps(request, *state, *directory); },
        Access::Protected);
    // Offers of the open shifts ahead, open and by period alike. Every offer keeps its id for the run.
    const auto offers
        = [state, directory](const Request &request) { return demoOffersFor(request, *state, *directory); };
    server.addRoute(Method::Get, u"/kv/rest/offers"_s, offers, Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/offers/all"_s, offers, Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/offers/{offerId}/accept"_s,
        [state, directory](const Request &request) { return demoAnswerOffer(request, *state, *directory, true); },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/offers/{offerId}/reject"_s,
        [state, directory](const Request &request) { return demoAnswerOffer(request, *state, *directory, false); },
        Access::Protected);
    // The session store's trades as the run has kept them, with the shifts they involve.
    const auto storeTrades = [state](QStringView list) {
        return [state, list = list.toString()](const Request &request) {
            const qint64 store = demoSessionStore(request);
            QJsonArray out;
            for (const QJsonValue &trade : state->records(list))
                if (trade[u"clientId"_s].toInteger() == store)
                    out.append(trade);
            return Response::json(out);
        };
    };
    server.addRoute(Method::Get, u"/kv/rest/trades/sources"_s, storeTrades(demoTradeSourcesList), Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/trades/targets"_s, storeTrades(demoTradeTargetsList), Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/trades/shifts"_s,
        [state](const Request &request) {
            const qint64 store = demoSessionStore(request);
            return Response::json(state->read([store](const DemoState::Lists &lists) {
                const QSet<qint64> traded = demoTradedShiftIds(lists);
                QJsonArray shifts;
                for (const QJsonValue &shift : lists.at(demoShiftsList.toString()))
                    if (traded.contains(shift[u"id"_s].toInteger()) && shift[u"clientId"_s].toInteger() == store)
                        shifts.append(shift);
                return shifts;
            }));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        [state, directory](const Request &request) { return demoNonWorking(request, *state, *directory); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/employee/hidden-peers"_s,
        [](const Request &) { return Response::json(QJsonArray{demoHiddenPeerId}); }, Access::Protected);
    // The week's hours and the shifts' notes follow from the book, whoever changed it.
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/week-hours-report"_s,
        [state](const Request &request) { return demoWeekHours(request, *state); }, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/shift-notes"_s,
        [state](const Request &request) {
            const QDate day = demoDayOf(request.queryValue(u"dateInWeek"));
            if (!day.isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"dateInWeek must be yyyy-MM-dd"_s);
            const QDate first = demoWeekStartOf(day);
            return Response::json(demoShiftNotes(*state, demoSessionStore(request), first, first.addDays(7)));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shifts/shift-notes-by-range"_s,
        [state](const Request &request) {
            const QDate start = demoDayOf(request.queryValue(u"startDate"));
            const QDate end = demoDayOf(request.queryValue(u"endDate"));
            if (!start.isValid() || !end.isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"startDate and endDate must be dates"_s);
            // The range's last day is its own.
            return Response::json(demoShiftNotes(*state, demoSessionStore(request), start, end.addDays(1)));
        },
        Access::Protected);
    // Approved time off: the whole Friday of the third week, from the store's midnight to the next, written
    // as the server writes instants (milliseconds and the store's offset).
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/range/by-employee"_s,
        [](const Request &request) {
            const QDate start = demoDayOf(request.queryValue(u"start"));
            const QDate end = demoDayOf(request.queryValue(u"end"));
            if (!start.isValid() || !end.isValid() || end < start)
                return Response::error(400, u"BAD_RANGE"_s, u"start and end must be dates in order"_s);
            const QDate off = demoShiftDay(18);
            if (off < start || off > end)
                return Response::json(QJsonArray());
            return Response::json(QJsonArray{QJsonObject{{u"id"_s, 9701}, {u"startDateTime"_s, demoStoreMidnight(off)},
                {u"endDateTime"_s, demoStoreMidnight(off.addDays(1))}, {u"requestType"_s, 1}}});
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/dayparts/current-employee"_s,
        [](const Request &) { return Response::json(QJsonArray()); }, Access::Protected);

    // Two store messages: one seen yesterday, one posted this morning and still unread.
    registerBroadcastMessageRoutes(server,
        QJsonArray{
            QJsonObject{{u"id"_s, 61}, {u"msgContent"_s, u"The holiday hours are up on the board by the break room."_s},
                {u"msgName"_s, u"Holiday hours"_s}, {u"msgType"_s, 0}, {u"clientId"_s, demoMarketId},
                {u"createdDate"_s, demoIsoInstant(2 * demoDay)}, {u"posterId"_s, 501}, {u"expirationDate"_s, u""_s},
                {u"msgActiveId"_s, 1}},
            QJsonObject{{u"id"_s, 62},
                {u"msgContent"_s, u"A delivery comes in at 7:00 tomorrow. The morning shift helps unload it."_s},
                {u"msgName"_s, u"Early delivery tomorrow"_s}, {u"msgType"_s, 1}, {u"clientId"_s, demoMarketId},
                {u"createdDate"_s, demoIsoInstant(3 * demoHour)}, {u"posterId"_s, 501}, {u"expirationDate"_s, u""_s},
                {u"msgActiveId"_s, 1}}},
        demoIsoInstant(demoDay));
}

} // namespace

void registerDemoRoutes(TestServer &server)
{
    // The demo store's accounts; their passwords are the demo's settings.
    AuthDirectory &directory = AuthDirectory::ensure(server);
    for (const QJsonValue &entry : fixtureArray(u"demo/accounts.json"_s)) {
        AuthUser user = AuthUser::fromJson(entry.toObject());
        if (!user.username.isEmpty() && !user.password.isEmpty())
            directory.addUser(std::move(user));
    }

    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/client/employees"_s,
        [](const Request &request) {
            // The demo store keeps no former employees.
            if (request.queryValue(u"active") == u"false"_s)
                return Response::json(QJsonArray());
            return Response::fixture(u"demo/employees.json"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/client/employee-jobs"_s,
        [](const Request &request) {
            if (auto older = demoOlderEmployeeJobs(request))
                return Response::json(*older);
            return Response::fixture(u"demo/employee-jobs.json"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/client/schedule-config"_s,
        [](const Request &request) {
            if (auto older = demoOlderScheduleConfig(request))
                return Response::json(*older);
            return Response::fixture(u"demo/schedule-config.json"_s);
        },
        Access::Protected);

    registerDemoSchedule(server);
    addDemoTradeShifts(server);
    registerDemoRosterRoutes(server);
    registerDemoOlderRoster(server);
    registerDemoOlderSchedule(server);
    registerDemoPopUps(server);
    registerDemoTimeOff(server);
    registerDemoTaskLists(server);
    registerDemoStoreLogs(server);
    registerDemoApprovalInbox(server);
    registerDemoOlderApprovals(server);
    registerDemoApprovalDetails(server);
    registerDemoProfile(server);
    registerDemoLibrary(server);
    registerDemoReports(server);
    registerDemoMessages(server);
    registerDemoStaffPhotos(server);
    registerDemoToDos(server);
    registerDemoEvents(server);
    registerDemoAutoRequests(server);
    // The demo users' notification preferences, as the settings show and change them.
    PreferenceBook::ensure(server).seed(fixtureArray(u"demo/preferences.json"_s));
    if (demoStoreSize() == DemoStoreSize::large)
        seedLargeDemoStore(server);

    // Signing out ends the access token the request carries.
    TestServer *srv = &server;
    server.addRoute(Method::Get, u"/kv/rest/auth/logout/"_s, [srv](const Request &request) {
        const QString token = QString::fromUtf8(request.header("Authorization"));
        if (!token.isEmpty())
            srv->tokens().revokeToken(token);
        return Response::empty();
    });
}

} // namespace kv::testserver
