// The demo's shifts as one book: the records seeded for the run and the reads and hand-overs every demo
// route shares.
#include "testserver/routes/demoshifts.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/olderroad.h"
#include "testserver/request.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

constexpr qint64 bookEmployeeId = 502;
/** The employee permission that shows the store's hidden peers and their shifts. */
constexpr int bookHiddenPeersPermission = 400;
/** The schedules of the Market: the front of store and the café are posted, the stockroom not yet. */
constexpr qint64 bookFrontSchedule = 3;
constexpr qint64 bookCafeSchedule = 4;
constexpr qint64 bookStockroomSchedule = 5;

struct BookShiftTemplate {
    int day; ///< the pattern's day: days after a Monday, placed in the store's weeks by demoShiftDay
    int slot; ///< tells the shifts of one day apart in their ids
    qint64 owner; ///< 0: an open (house) shift
    const char *start;
    int minutes;
    qint64 job;
    qint64 store = demoMarketId;
};

/** A day part of the demo's schedule configuration: its id and its span in minutes of the day. */
struct BookDayPart {
    int id;
    int start;
    int end;
};

/** The store's day parts (demo/schedule-config.json): Morning, Midday, Evening. */
constexpr BookDayPart bookDayParts[] = {{1, 5 * 60, 11 * 60}, {2, 11 * 60, 16 * 60}, {3, 16 * 60, 23 * 60}};

/**
 * The day part the store gives a shift, as the schedule's own rule finds it: the first that holds the shift,
 * else the one it meets most (the first on a tie). A shift the form saves unchanged thereby keeps its part.
 */
int bookDayPartOf(const QString &start, int minutes)
{
    const QTime at = QTime::fromString(start, u"HH:mm"_s);
    const int from = at.hour() * 60 + at.minute();
    const int to = from + minutes;
    for (const BookDayPart &part : bookDayParts)
        if (part.start <= from && part.end >= to)
            return part.id;
    int best = 0;
    int chosen = bookDayParts[0].id;
    for (const BookDayPart &part : bookDayParts) {
        const bool meets = (part.start < from && part.end >= from) || (part.start >= from && part.end <= to)
            || (part.start <= to && part.end > to);
        if (!meets)
            continue;
        const int overlap = part.end < to || part.start < from ? part.end - from : to - part.start;
        if (overlap > best) {
            best = overlap;
            chosen = part.id;
        }
    }
    return chosen;
}

QJsonObject bookShiftRecord(qint64 id, qint64 owner, const QDate &day, const QString &start, int minutes, qint64 job,
    qint64 schedule, qint64 store, qint64 centsPerHour)
{
    const double hours = minutes / 60.0;
    const qint64 pay = qRound64(hours * double(centsPerHour));
    return QJsonObject{
        {u"operationId"_s, 0},
        {u"id"_s, id},
        {u"ownerId"_s, owner},
        {u"startDate"_s, day.toString(Qt::ISODate)},
        {u"startTime"_s, start},
        {u"duration"_s, minutes},
        {u"jobId"_s, job},
        {u"roleId"_s, schedule},
        {u"locationId"_s, 11},
        {u"house"_s, owner == 0},
        {u"scheduled"_s, true},
        {u"dayPartId"_s, bookDayPartOf(start, minutes)},
        {u"regHours"_s, hours},
        {u"ovtHours"_s, 0},
        {u"regPay"_s, pay},
        {u"ovtPay"_s, 0},
        {u"rtrPay"_s, 0},
        {u"minPay"_s, 0},
        {u"clientId"_s, store},
        {u"special"_s, false},
        {u"totalCost"_s, pay},
        {u"temporary"_s, false},
        {u"offered"_s, false},
        {u"outsideRegularSchedule"_s, false},
        {u"outsideGoodFaithEstimates"_s, false},
    };
}

QJsonObject bookPatternShift(const BookShiftTemplate &t)
{
    const qint64 id = t.store == demoOutletId                        ? demoOutletShiftId(t.day, t.slot)
        : t.store == demoHarbourPointId && t.owner != bookEmployeeId ? demoHarbourPointShiftId(t.day, t.slot)
                                                                     : demoShiftId(t.day, t.slot);
    return bookShiftRecord(id, t.owner, demoShiftDay(t.day), QString::fromLatin1(t.start), t.minutes, t.job,
        bookFrontSchedule, t.store, 1625);
}

// The Market's four weeks from its current one: Eric's and the manager's own shifts, coworkers' shifts and
// open shifts, in a pattern that repeats each week; Harbour Point's and the Outlet's after them. No employee's
// shifts of one day overlap.
std::vector<BookShiftTemplate> bookMarketPattern()
{
    std::vector<BookShiftTemplate> shifts;
    for (int week = 0; week < 4; ++week) {
        const int w = week * 7;
        // Eric (502), cashier.
        shifts.push_back({w + 0, 1, bookEmployeeId, "09:00", 480, 12});
        shifts.push_back({w + 2, 1, bookEmployeeId, "12:00", 360, 12});
        shifts.push_back({w + 4, 1, bookEmployeeId, "16:00", 300, 12});
        if (week % 2 == 0)
            shifts.push_back({w + 5, 1, bookEmployeeId, "10:00", 480, 12});
        // Maria (501), the manager, leads the day shift on Tuesdays and Thursdays: her own week has shifts too.
        shifts.push_back({w + 1, 6, 501, "08:00", 480, 11});
        shifts.push_back({w + 3, 6, 501, "08:00", 480, 11});
        // Coworkers.
        shifts.push_back({w + 0, 2, 503, "06:00", 480, 13});
        shifts.push_back({w + 1, 2, 503, "14:00", 420, 12});
        shifts.push_back({w + 3, 2, 504, "07:00", 480, 14});
        shifts.push_back({w + 4, 2, 505, "09:00", 360, 12});
        shifts.push_back({w + 5, 2, 504, "12:00", 420, 14});
        shifts.push_back({w + 6, 2, 505, "10:00", 360, 12});
        shifts.push_back({w + 0, 3, 504, "16:00", 360, 14});
        shifts.push_back({w + 2, 2, 508, "07:00", 300, 12});
        shifts.push_back({w + 2, 3, 507, "17:00", 300, 14});
        // The hidden peer stocks shelves early on the days Eric works.
        shifts.push_back({w + 0, 4, demoHiddenPeerId, "05:00", 360, 13});
        shifts.push_back({w + 2, 4, demoHiddenPeerId, "05:00", 360, 13});
        // Open shifts of the cashier job.
        shifts.push_back({w + 1, 3, 0, "17:00", 240, 12});
        if (week < 2)
            shifts.push_back({w + 6, 3, 0, "08:00", 300, 12});
    }
    // A coworker's second-week Friday shift, released to the store: Eric may pick it up.
    shifts.push_back({11, 5, 505, "15:00", 300, 12});
    // Three coworkers' shifts of the second-week Saturday, two in the morning and one at noon, released to the
    // store: Eric may pick up any of them.
    shifts.push_back({12, 3, 503, "07:00", 240, 12});
    shifts.push_back({12, 4, 507, "09:00", 120, 12});
    shifts.push_back({12, 5, 508, "12:00", 180, 12});
    // Eric also works a Thursday evening at the harbour store each week, which keeps its own clock, beside
    // two coworkers and its open shifts of the cashier job.
    for (int week = 0; week < 4; ++week) {
        const int w = week * 7;
        shifts.push_back({w + 3, 4, bookEmployeeId, "18:00", 240, 12, demoHarbourPointId});
        shifts.push_back({w + 3, 1, 503, "16:00", 360, 12, demoHarbourPointId});
        shifts.push_back({w + 5, 1, 505, "09:00", 300, 12, demoHarbourPointId});
        shifts.push_back({w + 3, 2, 0, "12:00", 240, 12, demoHarbourPointId});
        if (week < 2)
            shifts.push_back({w + 5, 2, 0, "14:00", 300, 12, demoHarbourPointId});
    }
    // The Outlet's shifts its own inbox trades: Aisha's release and her swap for Jonas's shift.
    shifts.push_back({9, 1, 505, "12:00", 360, 12, demoOutletId});
    shifts.push_back({14, 1, 505, "09:00", 480, 12, demoOutletId});
    shifts.push_back({16, 2, 504, "07:00", 480, 14, demoOutletId});
    return shifts;
}

struct BookRosterAddition {
    qint64 id;
    qint64 owner; ///< 0: a house shift
    const char *start;
    int minutes;
    qint64 job;
    qint64 schedule;
};

/** The roster shift with a note, and its note. */
constexpr qint64 bookRosterNotedShiftId = 890002;
const QString bookRosterNote = u"Cover the espresso bar until the lunch rush ends. The new grinder arrives at noon: "
                               u"check the delivery against the order sheet and keep the old one until the "
                               u"technician has been."_s;

// The manager's roster of the run's first day holds more: two more schedules (the stockroom's not yet posted),
// a house shift, a minor's shift and a shift with a note, each clear of its employee's pattern shifts of any
// weekday.
QJsonArray bookRosterAdditions(const QDate &day)
{
    static constexpr BookRosterAddition additions[] = {
        {890001, 505, "05:00", 240, 14, bookCafeSchedule},
        {bookRosterNotedShiftId, 507, "11:30", 300, 14, bookCafeSchedule},
        {890003, 0, "12:00", 240, 12, bookFrontSchedule},
        {890004, 505, "16:30", 360, 11, bookFrontSchedule},
        // Sam is the store's minor.
        {890005, 508, "16:00", 240, 13, bookStockroomSchedule},
        {890006, demoHiddenPeerId, "17:00", 300, 13, bookStockroomSchedule},
    };
    QJsonArray out;
    for (const BookRosterAddition &a : additions) {
        QJsonObject shift = bookShiftRecord(
            a.id, a.owner, day, QString::fromLatin1(a.start), a.minutes, a.job, a.schedule, demoMarketId, 1650);
        if (a.id == bookRosterNotedShiftId)
            shift.insert(u"shiftNote"_s, bookRosterNote);
        out.append(shift);
    }
    return out;
}

/** The open shifts' offers are numbered from here, in the order of the pattern. */
constexpr qint64 bookFirstOfferId = 8801;

QJsonObject bookOffer(qint64 id, qint64 shiftId, qint64 store)
{
    return QJsonObject{{u"id"_s, id}, {u"clientId"_s, store}, {u"shiftId"_s, shiftId},
        {u"reason"_s, u"Short on the evening rush"_s}, {u"reasonType"_s, u"VOLUNTARY"_s}, {u"createdBy"_s, 501},
        {u"active"_s, true}, {u"otherEmployeeOffersCount"_s, 1}};
}

} // namespace

void seedDemoShifts(DemoState &state)
{
    if (state.holds(demoShiftsList.toString()))
        return;
    QJsonArray shifts;
    QJsonArray offers;
    qint64 offerId = bookFirstOfferId;
    for (const BookShiftTemplate &t : bookMarketPattern()) {
        const QJsonObject shift = bookPatternShift(t);
        shifts.append(shift);
        // Every open shift of the pattern is offered to its store's employees while its day lasts.
        if (t.owner == 0)
            offers.append(bookOffer(offerId++, shift.value(u"id"_s).toInteger(), t.store));
    }
    for (const QJsonValue &shift : bookRosterAdditions(demoToday()))
        shifts.append(shift);
    state.seed(demoShiftsList.toString(), shifts);
    state.seed(demoOffersList.toString(), offers);
}

void seedLargeDemoShifts(DemoState &state, const QList<qint64> &coworkers)
{
    QJsonArray added;
    // Every coworker works a morning each day and some an evening, clear of their morning: with 392 of them the
    // store's today holds 600 shifts (208 evenings) and the week 4,000 (1,256 evenings: 175 on five other days, 173
    // on the sixth).
    int otherDays = 0;
    for (int day = 0; day < 7; ++day) {
        const QDate date = demoWeekStart().addDays(day);
        const int eveningsPerDay = date == demoToday() ? 208 : (otherDays++ < 5 ? 175 : 173);
        for (qsizetype i = 0; i < coworkers.size(); ++i) {
            const qint64 owner = coworkers.at(i);
            const qint64 job = 11 + i % 4;
            const QString morning = u"%1:00"_s.arg(5 + i % 4, 2, 10, QLatin1Char('0'));
            added.append(bookShiftRecord(7000000 + qint64(day) * 1000 + i * 2, owner, date, morning,
                240 + int(i % 3) * 60, job, bookFrontSchedule, demoMarketId, 1600));
            if (i < eveningsPerDay)
                added.append(bookShiftRecord(7000000 + qint64(day) * 1000 + i * 2 + 1, owner, date,
                    u"%1:30"_s.arg(16 + i % 2), 240, job, bookFrontSchedule, demoMarketId, 1600));
        }
    }
    // The demo employee's weeks after the book's four, on his pattern, to the 22nd.
    for (int week = 4; week < 22; ++week) {
        const int w = week * 7;
        for (const auto &[day, start, minutes] : {std::tuple(0, "09:00", 480), std::tuple(2, "12:00", 360),
                 std::tuple(4, "16:00", 300), std::tuple(5, "10:00", 480)}) {
            if (day == 5 && week % 2 == 1)
                continue;
            added.append(bookShiftRecord(7100000 + qint64(w + day) * 10, bookEmployeeId, demoShiftDay(w + day),
                QString::fromLatin1(start), minutes, 12, bookFrontSchedule, demoMarketId, 1625));
        }
    }
    state.change([&added](DemoState::Lists &lists, const auto &) {
        QJsonArray &shifts = lists[demoShiftsList.toString()];
        for (const QJsonValue &shift : std::as_const(added))
            shifts.append(shift);
        return 0;
    });
}

QDate demoShiftDate(const QJsonObject &shift)
{
    return QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
}

std::optional<QJsonObject> demoShiftIn(const DemoState::Lists &lists, qint64 id)
{
    const auto it = lists.find(demoShiftsList.toString());
    if (it == lists.end())
        return std::nullopt;
    for (const QJsonValue &value : it->second)
        if (value[u"id"_s].toInteger() == id)
            return value.toObject();
    return std::nullopt;
}

std::optional<QJsonObject> demoShiftOf(const DemoState &state, qint64 id)
{
    return state.read([id](const DemoState::Lists &lists) { return demoShiftIn(lists, id); });
}

bool demoHandShiftOver(DemoState::Lists &lists, qint64 shiftId, qint64 ownerId)
{
    QJsonArray &shifts = lists[demoShiftsList.toString()];
    for (QJsonValueRef value : shifts) {
        QJsonObject shift = value.toObject();
        if (shift.value(u"id"_s).toInteger() != shiftId)
            continue;
        shift.insert(u"ownerId"_s, ownerId);
        shift.insert(u"house"_s, ownerId == 0);
        shift.insert(u"offered"_s, false);
        value = shift;
        return true;
    }
    return false;
}

bool demoShiftOffered(const DemoState::Lists &lists, const QJsonObject &shift, qint64 employee, const QDate &today)
{
    // An open shift of a day gone by can no longer be taken.
    if (shift.value(u"ownerId"_s).toInteger() != 0 || demoShiftDate(shift) < today)
        return false;
    const auto listOf = [&lists](QStringView name) {
        const auto it = lists.find(name.toString());
        return it == lists.end() ? QJsonArray() : it->second;
    };
    const QJsonArray taken = listOf(demoTakenOffersList);
    const QJsonArray declined = listOf(demoDeclinedOffersList);
    const qint64 shiftId = shift.value(u"id"_s).toInteger();
    for (const QJsonValue &offer : listOf(demoOffersList)) {
        const qint64 offerId = offer[u"id"_s].toInteger();
        if (offer[u"shiftId"_s].toInteger() != shiftId || taken.contains(QJsonValue(offerId)))
            continue;
        const bool turnedDown = std::ranges::any_of(declined, [&](const QJsonValue &answer) {
            return answer[u"offerId"_s].toInteger() == offerId && answer[u"employeeId"_s].toInteger() == employee;
        });
        if (!turnedDown)
            return true;
    }
    return false;
}

bool demoShiftPosted(const DemoState::Lists &lists, const QJsonObject &shift)
{
    const qint64 schedule = shift.value(u"roleId"_s).toInteger();
    if (shift.value(u"clientId"_s).toInteger() != demoMarketId || schedule != bookStockroomSchedule)
        return true;
    const auto it = lists.find(demoPostedSchedulesList.toString());
    if (it == lists.end())
        return false;
    const QString week = demoWeekStartOf(demoShiftDate(shift)).toString(Qt::ISODate);
    return std::ranges::any_of(it->second, [&](const QJsonValue &posted) {
        return posted[u"weekStart"_s].toString() == week && posted[u"roleId"_s].toInteger() == schedule;
    });
}

namespace {

QString bookXmlEscaped(QString text)
{
    return text.toHtmlEscaped();
}

} // namespace

QByteArray demoOwnShiftsXml(
    const DemoState &state, qint64 store, qint64 employee, const QDate &first, const QDate &last)
{
    const QJsonObject config
        = QJsonDocument::fromJson(fixture(u"demo/schedule-config.json"_s).value_or(QByteArray())).object();
    QHash<qint64, QString> schedules;
    for (const QJsonValue &schedule : config.value(u"schedules"_s).toArray())
        schedules.insert(schedule[u"id"_s].toInteger(), schedule[u"name"_s].toString());
    QHash<qint64, QJsonObject> jobs;
    for (const QJsonValue &job : config.value(u"jobs"_s).toArray())
        jobs.insert(job[u"id"_s].toInteger(), job.toObject());
    QString name;
    for (const QJsonValue &person : fixtureArray(u"demo/employees.json"_s))
        if (person[u"id"_s].toInteger() == employee)
            name = person[u"displayFullName"_s].toString();

    // The older road's four day parts, as the employee's weekly availability names them.
    struct OlderPart {
        int id;
        const char *label;
        int start;
        int end;
    };
    static constexpr OlderPart olderParts[]
        = {{11, "Morning", 6, 11}, {12, "Midday", 11, 16}, {13, "Evening", 16, 22}, {14, "Overnight", 22, 6}};
    const auto olderPartOf = [](int hour) {
        for (const OlderPart &part : olderParts)
            if (part.start < part.end && hour >= part.start && hour < part.end)
                return part.id;
        return olderParts[3].id;
    };
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<envelope><success>true</success>"_s;
    for (const OlderPart &part : olderParts)
        xml += u"<client-shift id=\"%1\"><label>%2</label><time hour=\"%3\" minute=\"0\">start</time>"
               u"<time hour=\"%4\" minute=\"0\">end</time></client-shift>"_s.arg(QString::number(part.id),
                   QLatin1String(part.label), QString::number(part.start), QString::number(part.end));
    xml += u"<employee-shifts>"_s;
    const QTimeZone zone("America/New_York");
    state.read([&](const DemoState::Lists &lists) {
        const auto shifts = lists.find(demoShiftsList.toString());
        if (shifts == lists.end())
            return 0;
        for (const QJsonValue &value : shifts->second) {
            const QJsonObject shift = value.toObject();
            const QDate day = demoShiftDate(shift);
            if (shift.value(u"ownerId"_s).toInteger() != employee || shift.value(u"clientId"_s).toInteger() != store
                || day < first || day > last || !demoShiftPosted(lists, shift))
                continue;
            const QTime start = QTime::fromString(shift.value(u"startTime"_s).toString(), u"HH:mm"_s);
            const int from = start.hour() * 60 + start.minute();
            const int minutes = int(shift.value(u"duration"_s).toInteger());
            const QJsonObject job = jobs.value(shift.value(u"jobId"_s).toInteger());
            QString location;
            for (const QJsonValue &place : job.value(u"locationList"_s).toArray())
                if (place[u"id"_s].toInteger() == shift.value(u"locationId"_s).toInteger())
                    location = place[u"name"_s].toString();
            // A shift in a trade says which, as the older road writes it ("released", "requestedSwap", ...).
            const QString trade = shift.value(u"olderTrade"_s).toString();
            xml += u"<shift id=\"%1\" role=\"%2\" job=\"%3\" location=\"%4\" owner=\"%5\" ownerid=\"%5\" name=\"%6\" "
                   u"part=\"%7\" hours=\"%8\"%9 timeoff=\"false\">"_s.arg(
                       QString::number(shift.value(u"id"_s).toInteger()),
                       bookXmlEscaped(schedules.value(shift.value(u"roleId"_s).toInteger())),
                       bookXmlEscaped(job.value(u"name"_s).toString()), bookXmlEscaped(location),
                       QString::number(employee), bookXmlEscaped(name), QString::number(olderPartOf(start.hour())),
                       QString::number(minutes / 60.0),
                       trade.isEmpty() ? QString() : u" trade=\"%1\""_s.arg(bookXmlEscaped(trade)));
            xml += u"<date day=\"%1\" month=\"%2\" year=\"%3\" long=\"%4\"/>"_s.arg(day.day())
                       .arg(day.month() - 1)
                       .arg(day.year())
                       .arg(QDateTime(day, QTime(0, 0), zone).toMSecsSinceEpoch());
            xml += olderTimeXml(from, "start") + olderTimeXml(from + minutes, "end") + u"</shift>"_s;
        }
        return 0;
    });
    xml += u"</employee-shifts></envelope>"_s;
    return xml.toUtf8();
}

qint64 demoSessionStore(const Request &request)
{
    const auto session = AuthDirectory::splitSessionUser(request.user);
    return session ? qint64(session->second) : 0;
}

qint64 demoCaller(const Request &request, const AuthDirectory &directory)
{
    const auto user = directory.sessionUser(request.user);
    return user ? qint64(user->userId) : -1;
}

bool demoSeesHiddenPeers(const Request &request, const AuthDirectory &directory)
{
    const auto user = directory.sessionUser(request.user);
    if (!user)
        return false;
    const auto bytes = fixture(user->profileFixture);
    if (!bytes)
        return false;
    const QJsonArray permissions = QJsonDocument::fromJson(*bytes)
                                       .object()
                                       .value(u"employeeInfo"_s)
                                       .toObject()
                                       .value(u"employeePermissions"_s)
                                       .toArray();
    return permissions.contains(QJsonValue(bookHiddenPeersPermission));
}

} // namespace kv::testserver
