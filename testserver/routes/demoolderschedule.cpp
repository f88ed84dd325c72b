// The demo employee's third store, Bayside Corner, on the oldest schedule road (the other stores answer
// "emp4" with the caller's own shifts of the demo's book): "emp4/{start}/{end}/" of "/kv/rest/shift/" answers the asked range with the store's three day parts, its posted weeks, the
// employee's own shifts of the first four weeks and the shifts he may pick up; a pick-up or its cancel
// through "/kv/rest/trade/" is kept for the server's run, so the day shows it as requested after a reload,
// and so are the release and the swap of one of his own shifts, shown as released or swap requested (the swap
// with the coworker's shift it asks for), and their cancel; the swap is offered for coworkers' shifts of the
// week from his shift's day. From the second week on, his Saturday shift carries a coworker's swap offer he
// may accept or deny, and a coworker asks him on Tuesday to pick up her shift directly. The answer ends with the store's two broadcast messages.

#include "testserver/routes/demoroutes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/routes/tradeshiftbook.h"
#include "testserver/fixtures.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

const QString demoOlderPickupsList = u"olderSchedulePickups"_s;
const QString demoOlderReleasesList = u"olderScheduleReleases"_s;
/** Of his releases, those to one coworker: {"shiftId", "targetEmployeeId"}. */
const QString demoOlderReleasesToList = u"olderScheduleReleasesTo"_s;
const QString demoOlderSwapsList = u"olderScheduleSwaps"_s;
/** Which coworker's shift each swap he asked for wants: {"shift": his, "with": theirs}. */
const QString demoOlderSwapPartnersList = u"olderScheduleSwapPartners"_s;
const QString demoOlderOffersAcceptedList = u"olderScheduleSwapOffersAccepted"_s;
const QString demoOlderOffersDeniedList = u"olderScheduleSwapOffersDenied"_s;
const QString demoOlderRequestsAcceptedList = u"olderSchedulePickupRequestsAccepted"_s;
const QString demoOlderRequestsDeclinedList = u"olderSchedulePickupRequestsDeclined"_s;
constexpr int demoOlderScheduleDays = 28;
/** Bayside Corner: only its sessions get its weeks; the other stores keep the road's fixture schedule. */
constexpr std::int64_t demoOlderStoreId = 9400;

struct DemoOlderPart {
    const char *id;
    const char *label;
    int start;
    int end;
};

constexpr DemoOlderPart demoOlderParts[] = {
    {"31", "Morning", 6 * 60, 11 * 60},
    {"32", "Midday", 11 * 60, 16 * 60},
    {"33", "Evening", 16 * 60, 22 * 60},
};

/** One shift of the week pattern: on a weekday (Qt's 1 = Monday), in a day part, from and to minutes. */
struct DemoOlderShift {
    int weekday;
    int slot;
    const char *part;
    int startMinutes;
    int endMinutes;
    const char *job;
    const char *location;
    const char *ownerId; ///< "502": the demo employee; "": an open house shift; else a coworker's release
    const char *name;
};

constexpr DemoOlderShift demoOlderOwnShifts[] = {
    {1, 1, "31", 7 * 60, 13 * 60, "Cashier", "Till 1", "502", "Eric Chen"},
    {3, 1, "31", 8 * 60, 14 * 60, "Cashier", "Till 2", "502", "Eric Chen"},
    {5, 1, "33", 16 * 60, 21 * 60 + 30, "Stocker", "Aisle 4", "502", "Eric Chen"},
    {6, 1, "32", 11 * 60, 16 * 60, "Cashier", "Till 1", "502", "Eric Chen"},
};

// His shift at another of the demo's stores.
constexpr DemoOlderShift demoOlderSharedShift{7, 5, "31", 9 * 60, 13 * 60, "Cashier", "Till 4", "502", "Eric Chen"};

constexpr DemoOlderShift demoOlderOpenShifts[] = {
    {2, 2, "32", 11 * 60, 15 * 60, "Cashier", "Till 3", "", "House Shift"},
    {2, 3, "33", 17 * 60, 22 * 60, "Stocker", "Aisle 2", "517", "Maya Ortiz"},
    // Meets his Wednesday morning, so the pick-up warns of the overlap.
    {3, 4, "32", 12 * 60, 16 * 60, "Cashier", "Till 1", "", "House Shift"},
    {4, 5, "31", 6 * 60, 11 * 60, "Baker", "Bakery", "", "House Shift"},
    // Beside Thursday's open house shift: the store asks before a coworker's shift is taken instead.
    {4, 0, "31", 7 * 60, 11 * 60, "Cashier", "Till 2", "523", "Noah Kim"},
};

// Coworkers' shifts the demo employee may ask to swap one of his own for.
constexpr DemoOlderShift demoOlderSwapShifts[] = {
    {2, 6, "31", 7 * 60, 13 * 60, "Cashier", "Till 2", "517", "Maya Ortiz"},
    {4, 7, "33", 16 * 60, 21 * 60, "Cashier", "Till 3", "523", "Noah Kim"},
    {7, 8, "32", 11 * 60, 16 * 60, "Stocker", "Aisle 4", "517", "Maya Ortiz"},
};

qint64 demoOlderShiftId(const QDate &day, int slot)
{
    return 940000 + QDate(2020, 1, 1).daysTo(day) % 10000 * 10 + slot;
}

} // namespace

std::optional<QJsonObject> demoOlderScheduleConfig(const Request &request)
{
    const auto session = AuthDirectory::splitSessionUser(request.user);
    if (!session || qint64(session->second) != demoOlderStoreId)
        return std::nullopt;
    QJsonObject config
        = QJsonDocument::fromJson(fixture(u"demo/schedule-config.json"_s).value_or(QByteArray())).object();
    // The ids stay the demo's, so its jobs' default schedules and the bulk offers' schedules still name them.
    QJsonArray schedules = config[u"schedules"_s].toArray();
    for (QJsonValueRef entry : schedules) {
        QJsonObject schedule = entry.toObject();
        const qint64 id = schedule[u"id"_s].toInteger();
        if (id == 3 || id == 5)
            schedule[u"name"_s] = id == 3 ? u"Front"_s : u"Stock"_s;
        entry = schedule;
    }
    config[u"schedules"_s] = schedules;
    return config;
}

std::optional<QJsonArray> demoOlderEmployeeJobs(const Request &request)
{
    const auto session = AuthDirectory::splitSessionUser(request.user);
    const auto employee = request.queryValue(u"employeeId");
    if (!session || qint64(session->second) != demoOlderStoreId || !employee)
        return std::nullopt;
    QJsonArray own;
    for (const QJsonValue &job : fixtureArray(u"demo/employee-jobs.json"_s))
        if (QString::number(job.toObject().value(u"employeeId"_s).toInteger()) == *employee)
            own.append(job);
    return own;
}

/** His Wednesday shift carries a note too long for the card's two lines. */
void demoOlderAppendShiftNotes(QJsonArray &out, qint64 store, const QDate &start, const QDate &end)
{
    if (store != demoOlderStoreId)
        return;
    for (QDate day = start; day < end; day = day.addDays(1)) {
        if (day.dayOfWeek() != 3)
            continue;
        const qint64 id = demoOlderShiftId(day, 1);
        out.append(QJsonObject{{u"id"_s, id}, {u"shiftId"_s, id},
            {u"note"_s,
                u"Count the till with Sam before opening. The float comes in two bags today; sign both in "
                u"the safe book and leave the receipts with the shift lead. Check the price labels on the end "
                u"caps against this week's flyer, then take the coupon flyers to the front and restock the bags."_s}});
    }
}

namespace {

// A coworker's swap offer for his Saturday shift, and her shift she asks him to pick up on Tuesday.
constexpr int demoOlderOfferedSwapWeekday = 6;
constexpr int demoOlderOfferedSwapSlot = 1;
constexpr DemoOlderShift demoOlderPickupRequest{
    2, 9, "33", 16 * 60, 20 * 60, "Stocker", "Aisle 3", "517", "Maya Ortiz"};

/** The trade of a swap he asked for, and of the coworker's offer for his shift. */
qint64 demoOlderSwapTradeId(qint64 shiftId)
{
    return 9600000 + shiftId % 100000;
}
qint64 demoOlderOfferTradeId(qint64 shiftId)
{
    return 9500000 + shiftId % 100000;
}

qint64 demoOlderMidnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0), QTimeZone("America/New_York")).toMSecsSinceEpoch();
}

// `traded`: an open shift the employee asked to pick up, or one of his own he released; `swapped`: one
// of his own he offered in a swap.
QString demoOlderShiftXml(const DemoOlderShift &s, const QDate &day, bool traded, bool swapped = false,
    const QString &inner = {}, const QString &releasedTo = {}, const QString &partner = {})
{
    const bool house = *s.ownerId == '\0';
    const bool own = QLatin1String(s.ownerId) == "502"_L1;
    QString xml = u"<shift id=\"%1\" role=\"Front\" job=\"%2\" location=\"%3\" owner=\"%4\" ownerid=\"%5\" "
                  u"name=\"%6\" part=\"%7\" hours=\"%8\""_s.arg(QString::number(demoOlderShiftId(day, s.slot)),
                      QLatin1String(s.job), QLatin1String(s.location), house ? u"house"_s : QLatin1String(s.ownerId),
                      QLatin1String(s.ownerId), QLatin1String(s.name), QLatin1String(s.part),
                      QString::number((s.endMinutes - s.startMinutes) / 60.0));
    // His released shift, or a coworker's he may pick up, reads as released.
    const bool released = own ? traded : !house;
    if (swapped && own)
        xml += u" trade=\"requestedSwap\" tradeId=\"%1\""_s.arg(demoOlderSwapTradeId(demoOlderShiftId(day, s.slot)))
            + partner;
    else if (traded && !own)
        xml += u" trade=\"requestedPickup\""_s;
    else if (released && own && !releasedTo.isEmpty())
        xml += u" trade=\"releasedDirectly\" targetEmployee=\"%1\""_s.arg(releasedTo.toHtmlEscaped());
    else if (released)
        xml += u" trade=\"released\""_s;
    xml += u" timeoff=\"false\">"_s;
    xml += u"<date day=\"%1\" month=\"%2\" year=\"%3\" long=\"%4\"/>"_s.arg(day.day())
               .arg(day.month() - 1)
               .arg(day.year())
               .arg(demoOlderMidnight(day));
    xml += olderTimeXml(s.startMinutes, "start") + olderTimeXml(s.endMinutes, "end") + inner + u"</shift>"_s;
    return xml;
}

// The coworker's offer to swap her Thursday midday shift for his, pending or accepted.
QString demoOlderSwapOfferXml(qint64 trade, const QDate &day, bool accepted)
{
    const QDate theirs = day.addDays(-2);
    return u"<swap tradeId=\"%1\" owner=\"Noah Kim\" status=\"%2\" swapShiftPartId=\"32\" swapShiftDate=\"%3\" "
           u"swaprole=\"Front\" swapJob=\"Cashier\" swaplocation=\"Till 3\" swapShiftStartHour=\"11\" "
           u"swapShiftStartMinute=\"00\" swapShiftStartAmpm=\"am\" swapShiftEndHour=\"4\" swapShiftEndMinute=\"00\" "
           u"swapShiftEndAmpm=\"pm\"/>"_s.arg(trade)
               .arg(accepted ? u"accepted"_s : u"pending"_s, theirs.toString(u"MM/dd/yyyy"_s));
}

// The coworker's shift a swap he asked for wants, on his shift as the server sends it: of the week from
// his shift's day, as the swap list offered it; nothing when it is not one of those.
QString demoOlderSwapPartnerXml(qint64 with, const QDate &from)
{
    for (int d = 0; d < 7; ++d) {
        const QDate day = from.addDays(d);
        for (const DemoOlderShift &s : demoOlderSwapShifts) {
            if (s.weekday != day.dayOfWeek() || demoOlderShiftId(day, s.slot) != with)
                continue;
            const auto clock = [](int minutes, const char *which) {
                const int hour = minutes / 60 % 24;
                return u" swapShift%1Hour=\"%2\" swapShift%1Minute=\"%3\" swapShift%1Ampm=\"%4\""_s
                    .arg(QLatin1String(which))
                    .arg(hour % 12 == 0 ? 12 : hour % 12)
                    .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                    .arg(hour < 12 ? u"am"_s : u"pm"_s);
            };
            return u" swapShiftId=\"%1\" swapShiftOwner=\"%2\" swapShiftPartId=\"%3\" swapShiftDate=\"%4\" "
                   u"swaprole=\"Front\" swapJob=\"%5\" swaplocation=\"%6\""_s.arg(QString::number(with),
                       QLatin1String(s.name), QLatin1String(s.part), day.toString(u"MM/dd/yyyy"_s),
                       QLatin1String(s.job), QLatin1String(s.location))
                + clock(s.startMinutes, "Start") + clock(s.endMinutes, "End");
        }
    }
    return {};
}

/** What the demo employee did with the trades of his shifts this run, by id. */
struct DemoOlderTrades {
    QSet<qint64> pickedUp;
    QSet<qint64> released;
    QSet<qint64> swapped;
    QSet<qint64> offersAccepted;
    QSet<qint64> offersDenied;
    QSet<qint64> requestsAccepted;
    QSet<qint64> requestsDeclined;
    /** His shifts released through the release modal (the server's book of trades), to whom when to one coworker. */
    QMap<qint64, QString> releasedToCoworker;
    /** His shift of each swap he asked for to the coworker's it wants. */
    QHash<qint64, qint64> swapPartners;
    /** The store's bulk offers he took: his shifts now. */
    std::vector<DemoTakenBulkOffer> bulkTaken;
};

/** A job's name in the store's set-up; empty for a job it does not hold. */
QString demoOlderJobName(qint64 jobId)
{
    const auto config = fixture(u"demo/schedule-config.json"_s);
    const QJsonArray jobs = QJsonDocument::fromJson(config.value_or(QByteArray())).object()[u"jobs"_s].toArray();
    for (const QJsonValue &job : jobs)
        if (job[u"id"_s].toInteger(-1) == jobId)
            return job[u"name"_s].toString();
    return {};
}

QByteArray demoOlderSchedule(const QDate &from, const DemoOlderTrades &trades)
{
    // The store's weeks and what comes "from the second week on" count from the store's today, as a real
    // server's shifts stand on their own days: the app asks from the device's today, a day off when the
    // device stands far from the store.
    const QDate today = serverToday();
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<envelope><success>true</success>"_s;
    for (const DemoOlderPart &p : demoOlderParts)
        xml += u"<client-shift id=\"%1\"><label>%2</label><time hour=\"%3\" minute=\"%4\">start</time>"
               u"<time hour=\"%5\" minute=\"%6\">end</time></client-shift>"_s.arg(QLatin1String(p.id),
                   QLatin1String(p.label), QString::number(p.start / 60), QString::number(p.start % 60),
                   QString::number(p.end / 60), QString::number(p.end % 60));
    // The store's weeks start on Sunday; the first two are posted, the third only in part.
    const QDate firstSunday = today.addDays(-(today.dayOfWeek() % 7));
    for (int w = 0; w < 4; ++w) {
        const QDate start = firstSunday.addDays(qint64(7) * w);
        xml += u"<week start=\"%1\" end=\"%2\" netScheduledHours=\"%3\">"_s.arg(demoOlderMidnight(start))
                   .arg(demoOlderMidnight(start.addDays(7)) - 1)
                   .arg(w < 3 ? u"22.5"_s : u"0"_s);
        xml += u"<schedule name=\"Front\">%1</schedule><schedule name=\"Stock\">%2</schedule></week>"_s.arg(
            w < 3 ? u"posted"_s : u"not posted"_s, w < 2 ? u"posted"_s : u"not posted"_s);
    }
    xml += u"<employee-shifts>"_s;
    for (QDate day = from; day < from.addDays(demoOlderScheduleDays); day = day.addDays(1)) {
        const qint64 d = today.daysTo(day);
        for (const DemoOlderShift &s : demoOlderOwnShifts) {
            if (s.weekday != day.dayOfWeek())
                continue;
            const qint64 id = demoOlderShiftId(day, s.slot);
            QString offer;
            const qint64 trade = demoOlderOfferTradeId(id);
            if (d >= 7 && s.weekday == demoOlderOfferedSwapWeekday && s.slot == demoOlderOfferedSwapSlot
                && !trades.offersDenied.contains(trade) && !trades.released.contains(id)
                && !trades.releasedToCoworker.contains(id) && !trades.swapped.contains(id))
                offer = demoOlderSwapOfferXml(trade, day, trades.offersAccepted.contains(trade));
            const bool booked = trades.releasedToCoworker.contains(id);
            const auto partner = trades.swapPartners.constFind(id);
            xml += demoOlderShiftXml(s, day, trades.released.contains(id) || booked, trades.swapped.contains(id), offer,
                trades.releasedToCoworker.value(id),
                partner == trades.swapPartners.constEnd() ? QString() : demoOlderSwapPartnerXml(*partner, day));
        }
        // A bulk offer he took stands among his shifts, in the slot his own shifts of a day take.
        for (const DemoTakenBulkOffer &taken : trades.bulkTaken) {
            if (taken.day != day)
                continue;
            const QByteArray part = QByteArray::number(taken.dayPartId);
            const QByteArray job = demoOlderJobName(taken.jobId).toUtf8();
            const DemoOlderShift shift{day.dayOfWeek(), 1, part.constData(), taken.startMinutes, taken.endMinutes,
                job.constData(), "", "502", "Eric Chen"};
            xml += demoOlderShiftXml(shift, day, false);
        }
    }
    xml += u"</employee-shifts><available-shifts>"_s;
    for (QDate day = from; day < from.addDays(demoOlderScheduleDays); day = day.addDays(1)) {
        const qint64 d = today.daysTo(day);
        for (const DemoOlderShift &s : demoOlderOpenShifts)
            if (s.weekday == day.dayOfWeek())
                xml += demoOlderShiftXml(s, day, trades.pickedUp.contains(demoOlderShiftId(day, s.slot)));
        const qint64 request = demoOlderShiftId(day, demoOlderPickupRequest.slot);
        if (d >= 7 && demoOlderPickupRequest.weekday == day.dayOfWeek() && !trades.requestsDeclined.contains(request)) {
            QString shift = demoOlderShiftXml(demoOlderPickupRequest, day, false);
            shift.replace(u" trade=\"released\""_s,
                trades.requestsAccepted.contains(request) ? u" trade=\"acceptedDirectPickup\""_s
                                                          : u" trade=\"requestedDirectPickup\""_s);
            xml += shift;
        }
    }
    xml += u"</available-shifts><shared-shifts>"_s;
    // From the third week on he also works Sunday mornings at Harbour Point.
    for (QDate day = from; day < from.addDays(demoOlderScheduleDays); day = day.addDays(1)) {
        if (today.daysTo(day) < 14 || day.dayOfWeek() != demoOlderSharedShift.weekday)
            continue;
        QString shift = demoOlderShiftXml(demoOlderSharedShift, day, false);
        shift.replace(0, 6, u"<shift client-name=\"Harbour Point\" "_s);
        xml += shift;
    }
    xml += u"</shared-shifts>"_s;
    // The store's two messages, both posted since the demo's last-seen mark of a day ago.
    const qint64 now = serverNowMSecs();
    xml += u"<message time=\"%1\" type=\"0\" title=\"Next weeks are posted\">The next three weeks are up on the board; "
           u"swap requests are open until Friday.</message>"_s.arg(now - qint64(5) * 3600 * 1000);
    xml += u"<message time=\"%1\" type=\"1\" title=\"Freezer repair today\">Aisle 7 is closed until 3 pm while the "
           u"freezers are repaired.</message>"_s.arg(now - qint64(3600) * 1000);
    xml += u"</envelope>"_s;
    return xml.toUtf8();
}

// The open shifts the demo serves from `from`, by id.
bool isDemoOlderOpenShift(qint64 id, const QDate &from)
{
    for (int d = 0; d < demoOlderScheduleDays + 7; ++d) {
        const QDate day = from.addDays(d - 7);
        for (const DemoOlderShift &s : demoOlderOpenShifts)
            if (s.weekday == day.dayOfWeek() && demoOlderShiftId(day, s.slot) == id)
                return true;
    }
    return false;
}

// The demo employee's own shifts the demo serves from `from`, by id.
bool isDemoOlderOwnShift(qint64 id, const QDate &from)
{
    for (int d = 0; d < demoOlderScheduleDays + 7; ++d) {
        const QDate day = from.addDays(d - 7);
        for (const DemoOlderShift &s : demoOlderOwnShifts)
            if (s.weekday == day.dayOfWeek() && demoOlderShiftId(day, s.slot) == id)
                return true;
    }
    return false;
}

// The coworkers' shifts of the week from `day` one of the employee's shifts may be swapped with.
QByteArray demoOlderSwaps(const QDate &day)
{
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<envelope><success>true</success>"_s;
    for (int d = 0; d < 7; ++d) {
        const QDate date = day.addDays(d);
        for (const DemoOlderShift &s : demoOlderSwapShifts)
            if (s.weekday == date.dayOfWeek())
                xml += demoOlderShiftXml(s, date, false);
    }
    xml += u"</envelope>"_s;
    return xml.toUtf8();
}

// Who works a day part of the store's day and who is off then: the day's shifts of that part, the store's
// two regulars (one has released hers to a coworker by name) and three coworkers who are off.
QByteArray demoOlderWorkingNotWorking(const QDate &day, const QString &part)
{
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<envelope><success>true</success>"_s;
    const auto add = [&](std::span<const DemoOlderShift> shifts) {
        for (const DemoOlderShift &s : shifts)
            if (s.weekday == day.dayOfWeek() && QLatin1String(s.part) == part)
                xml += demoOlderShiftXml(s, day, false);
    };
    add(demoOlderOwnShifts);
    add(demoOlderOpenShifts);
    add(demoOlderSwapShifts);
    for (const DemoOlderPart &p : demoOlderParts) {
        if (QLatin1String(p.id) != part)
            continue;
        const DemoOlderShift maria{
            day.dayOfWeek(), 0, p.id, p.start, p.end, "Cashier", "Till 2", "501", "Maria Alvarez"};
        const DemoOlderShift priya{day.dayOfWeek(), 0, p.id, p.start, p.end, "Stocker", "Aisle 1", "503", "Priya Nair"};
        const auto regular = [&](const DemoOlderShift &s, qint64 id, const QString &trade) {
            QString shift = demoOlderShiftXml(s, day, false);
            shift.replace(u"id=\"%1\""_s.arg(demoOlderShiftId(day, 0)), u"id=\"%1\""_s.arg(id));
            shift.replace(u" trade=\"released\""_s, trade);
            return shift;
        };
        const qint64 base = 980000 + QDate(2020, 1, 1).daysTo(day) % 10000 * 10;
        xml += regular(maria, base + 1, QString());
        xml += regular(priya, base + 2, u" trade=\"releasedDirectly\" targetEmployee=\"Jonas Becker\""_s);
    }
    xml += u"<nonworking><employee id=\"504\"/><employee id=\"505\">Aisha</employee><employee id=\"506\"/>"
           u"</nonworking></envelope>"_s;
    return xml.toUtf8();
}

bool isDemoOlderSwapShift(qint64 id, const QDate &from)
{
    for (int d = 0; d < 7; ++d) {
        const QDate day = from.addDays(d);
        for (const DemoOlderShift &s : demoOlderSwapShifts)
            if (s.weekday == day.dayOfWeek() && demoOlderShiftId(day, s.slot) == id)
                return true;
    }
    return false;
}

QDate demoOlderPathDate(const QString &text)
{
    // Month and day without leading zeros, as the road writes them.
    if (text.startsWith(u'0') || text.contains(u".0"_s))
        return {};
    return QDate::fromString(text, u"M.d.yyyy"_s);
}

QSet<qint64> demoOlderIds(DemoState &state, const QString &list)
{
    QSet<qint64> ids;
    for (const QJsonValue &id : state.records(list))
        ids.insert(qint64(id.toDouble()));
    return ids;
}

// His shifts in a release the release modal sent (kept in the server's book of trades), with the name of
// the coworker it went to, or empty when it went to anyone.
QMap<qint64, QString> demoOlderBookReleases(const DemoState &state)
{
    QMap<qint64, QString> names;
    for (const QJsonValue &value : fixtureArray(u"demo/employees.json"_s)) {
        const QJsonObject employee = value.toObject();
        names.insert(employee.value(u"id"_s).toInteger(), employee.value(u"displayFullName"_s).toString());
    }
    return state.read([&](const DemoState::Lists &lists) {
        QMap<qint64, QString> released;
        const auto list = [&](QStringView name) {
            const auto found = lists.find(name.toString());
            return found == lists.end() ? QJsonArray() : found->second;
        };
        const QJsonArray sources = list(demoTradeSourcesList);
        const QJsonArray targets = list(demoTradeTargetsList);
        for (const QJsonValue &value : sources) {
            const QJsonObject source = value.toObject();
            if (source.value(u"clientId"_s).toInteger() != demoOlderStoreId)
                continue;
            const qint64 shift = source.value(u"sourceId"_s).toInteger();
            QString to;
            for (const QJsonValue &answer : targets)
                if (answer.toObject().value(u"tradeId"_s).toInteger() == source.value(u"id"_s).toInteger())
                    to = names.value(answer.toObject().value(u"targetId"_s).toInteger());
            released.insert(shift, to);
        }
        // The release sheet's to one coworker is kept beside his other releases.
        for (const QJsonValue &value : list(demoOlderReleasesToList)) {
            const QJsonObject release = value.toObject();
            released.insert(
                release.value(u"shiftId"_s).toInteger(), names.value(release.value(u"targetEmployeeId"_s).toInteger()));
        }
        return released;
    });
}

std::optional<Response> unlessDemoOlderSession(
    const AuthDirectory &dir, const Request &request, QByteArrayView contentType = "text/xml")
{
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    if (auto refused = unlessHeader(request, "Content-Type", contentType))
        return refused;
    return unlessUsersPod(dir, request);
}

} // namespace

std::optional<QJsonArray> demoOlderPossibleSwaps(qint64 store, qint64 shiftId)
{
    // His shifts' ids tell their day.
    const QDate day = QDate(2020, 1, 1).addDays((shiftId - 940000) / 10);
    if (store != demoOlderStoreId || shiftId < 940000 || !isDemoOlderOwnShift(shiftId, day))
        return std::nullopt;
    QJsonArray out;
    for (int d = 0; d < 7; ++d) {
        const QDate date = day.addDays(d);
        for (const DemoOlderShift &s : demoOlderSwapShifts) {
            if (s.weekday != date.dayOfWeek())
                continue;
            out.append(QJsonObject{{u"id"_s, demoOlderShiftId(date, s.slot)},
                {u"ownerId"_s, QByteArrayView(s.ownerId).toLongLong()}, {u"clientId"_s, qint64(demoOlderStoreId)},
                {u"startDate"_s, date.toString(Qt::ISODate)},
                {u"startTime"_s, QTime(s.startMinutes / 60, s.startMinutes % 60).toString(u"HH:mm"_s)},
                {u"duration"_s, s.endMinutes - s.startMinutes}, {u"dayPartId"_s, QByteArrayView(s.part).toInt()},
                {u"operationId"_s, 0}, {u"jobId"_s, 0}, {u"roleId"_s, 0}, {u"locationId"_s, 0}, {u"house"_s, false},
                {u"scheduled"_s, true}, {u"special"_s, false}, {u"temporary"_s, false}, {u"offered"_s, false},
                {u"outsideRegularSchedule"_s, false}, {u"outsideGoodFaithEstimates"_s, false}, {u"regHours"_s, 0},
                {u"ovtHours"_s, 0}, {u"regPay"_s, 0}, {u"ovtPay"_s, 0}, {u"rtrPay"_s, 0}, {u"minPay"_s, 0},
                {u"totalCost"_s, 0}});
        }
    }
    return out;
}

void registerDemoOlderSchedule(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    DemoState *state = &DemoState::ensure(server);
    TestServer *srv = &server;
    // His shifts around today go in the server's book, so the release modal's release of one is checked
    // and kept as the other stores' are, and lists the coworkers he may release it to.
    TradeShiftBook &book = TradeShiftBook::ensure(server);
    const QDate today = serverToday();
    for (int d = -14; d < demoOlderScheduleDays + 28; ++d) {
        const QDate day = today.addDays(d);
        for (const DemoOlderShift &s : demoOlderOwnShifts)
            if (s.weekday == day.dayOfWeek())
                book.addShift(demoOlderShiftId(day, s.slot),
                    TradeShiftBook::Shift{502, s.endMinutes - s.startMinutes, demoOlderStoreId});
    }
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s,
        [dir, state, srv](const Request &request) {
            if (auto refused = unlessDemoOlderSession(*dir, request))
                return *refused;
            const QDate start = demoOlderPathDate(request.param(u"start"_s));
            if (!start.isValid() || !demoOlderPathDate(request.param(u"end"_s)).isValid())
                return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
            const auto session = AuthDirectory::splitSessionUser(request.user);
            const qint64 store = session ? qint64(session->second) : 0;
            // The demo's other stores answer from the one book of shifts: the caller's own of the range.
            if (store == demoMarketId || store == demoHarbourPointId || store == demoOutletId)
                return Response::xml(demoOwnShiftsXml(
                    *state, store, demoCaller(request, *dir), start, demoOlderPathDate(request.param(u"end"_s))));
            if (store != demoOlderStoreId)
                return Response::xml(*fixture(u"schedule/employee-schedule.xml"_s));
            DemoOlderTrades trades{demoOlderIds(*state, demoOlderPickupsList),
                demoOlderIds(*state, demoOlderReleasesList), demoOlderIds(*state, demoOlderSwapsList),
                demoOlderIds(*state, demoOlderOffersAcceptedList), demoOlderIds(*state, demoOlderOffersDeniedList),
                demoOlderIds(*state, demoOlderRequestsAcceptedList),
                demoOlderIds(*state, demoOlderRequestsDeclinedList), demoOlderBookReleases(*state), {}, {}};
            for (const QJsonValue &pair : state->records(demoOlderSwapPartnersList))
                trades.swapPartners.insert(pair[u"shift"_s].toInteger(), pair[u"with"_s].toInteger());
            trades.bulkTaken = demoOlderTakenBulkOffers(*srv, start, demoOlderScheduleDays);
            return Response::xml(demoOlderSchedule(start, trades));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/shift/scheduleWorkingNotWorking/{date}/{part}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessDemoOlderSession(*dir, request))
                return *refused;
            const QDate date = demoOlderPathDate(request.param(u"date"_s));
            if (!date.isValid() || request.queryValue(u"version") != u"2"_s)
                return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
            const QString part = request.param(u"part"_s);
            const auto session = AuthDirectory::splitSessionUser(request.user);
            if (session && session->second == demoOlderStoreId) {
                if (std::ranges::none_of(
                        demoOlderParts, [&](const DemoOlderPart &p) { return QLatin1String(p.id) == part; }))
                    return xmlEnvelope(false, u"Unknown day part"_s);
                return Response::xml(demoOlderWorkingNotWorking(date, part));
            }
            // The other stores keep the road's own answer.
            if (part != u"3"_s && part != u"11"_s)
                return xmlEnvelope(false, u"Unknown day part"_s);
            return Response::xml(*fixture(u"schedule/working-not-working.xml"_s));
        },
        Access::Protected);
    const auto trade = [dir, state](const Request &request, bool pickUp) {
        if (auto refused = unlessDemoOlderSession(
                *dir, request, pickUp ? QByteArrayView("application/x-www-form-urlencoded") : "text/xml"))
            return *refused;
        const QDate date = demoOlderPathDate(request.param(u"date"_s));
        bool number = false;
        const qint64 id = request.param(u"shift"_s).toLongLong(&number);
        if (!date.isValid() || !number)
            return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
        for (const auto &item : request.formItems())
            if (item.first != u"reason"_s)
                return Response::error(400, u"BAD_FORM"_s, u"Unexpected form"_s);
        // The road's own fixture shifts keep their answer beside the demo's.
        if (id == 1234 || id == 1235)
            return xmlEnvelope(true);
        // The coworker's direct request: taken, or declined (a decline and a cancel of the taken one alike).
        if (id == demoOlderShiftId(date, demoOlderPickupRequest.slot)
            && date.dayOfWeek() == demoOlderPickupRequest.weekday) {
            state->change([&](DemoState::Lists &lists, auto) {
                QJsonArray &into = lists[pickUp ? demoOlderRequestsAcceptedList : demoOlderRequestsDeclinedList];
                if (!into.contains(double(id)))
                    into.append(double(id));
                return 0;
            });
            return xmlEnvelope(true);
        }
        if (!isDemoOlderOpenShift(id, date))
            return xmlEnvelope(false, u"This shift is no longer available."_s);
        state->change([&](DemoState::Lists &lists, auto) {
            QJsonArray &ids = lists[demoOlderPickupsList];
            for (qsizetype i = ids.size() - 1; i >= 0; --i)
                if (qint64(ids.at(i).toDouble()) == id)
                    ids.removeAt(i);
            if (pickUp)
                ids.append(double(id));
            return 0;
        });
        return xmlEnvelope(true);
    };
    server.addRoute(
        Method::Post, u"/kv/rest/trade/pickupShiftWithReason/{date}/{shift}/"_s,
        [trade](const Request &request) { return trade(request, true); }, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/trade/cancelPickup/{date}/{shift}/"_s,
        [trade](const Request &request) { return trade(request, false); }, Access::Protected);
    // A release of one of the demo employee's own shifts, to anyone, with one of the six reason codes.
    server.addRoute(
        Method::Post, u"/kv/rest/trade/releaseShiftWithReason/{date}/{shift}/{code}/"_s,
        [dir, state, srv = &server](const Request &request) {
            if (auto refused
                = unlessDemoOlderSession(*dir, request, QByteArrayView("application/x-www-form-urlencoded")))
                return *refused;
            const QDate date = demoOlderPathDate(request.param(u"date"_s));
            bool number = false;
            const qint64 id = request.param(u"shift"_s).toLongLong(&number);
            bool codeNumber = false;
            const int code = request.param(u"code"_s).toInt(&codeNumber);
            if (!date.isValid() || !number || !codeNumber || code < 0 || code > 5)
                return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
            std::optional<qint64> target;
            for (const auto &item : request.formItems()) {
                if (item.first != u"reason"_s && item.first != u"targetEmployeeId"_s)
                    return Response::error(400, u"BAD_FORM"_s, u"Unexpected form"_s);
                if (item.first == u"targetEmployeeId"_s) {
                    bool numeric = false;
                    target = item.second.toLongLong(&numeric);
                    if (!numeric)
                        return Response::error(400, u"BAD_FORM"_s, u"targetEmployeeId must be a number"_s);
                }
            }
            // The road's own fixture shifts keep their answer beside the demo's.
            if (id == 1234 || id == 1235)
                return xmlEnvelope(true);
            if (!isDemoOlderOwnShift(id, date))
                return xmlEnvelope(false, u"This shift is no longer available."_s);
            // Only a coworker who may take the shift is one it goes to.
            if (target) {
                const TradeShiftBook *book = TradeShiftBook::of(*srv);
                const auto coworkers = book ? book->coworkersFor(id) : std::nullopt;
                if (!coworkers || std::ranges::none_of(*coworkers, [&](const auto &c) { return c.first == *target; }))
                    return xmlEnvelope(false, u"This coworker cannot take the shift."_s);
            }
            const bool taken = state->change([&](DemoState::Lists &lists, auto) {
                QJsonArray &ids = lists[demoOlderReleasesList];
                if (ids.contains(double(id)))
                    return false;
                ids.append(double(id));
                if (target)
                    lists[demoOlderReleasesToList].append(
                        QJsonObject{{u"shiftId"_s, id}, {u"targetEmployeeId"_s, *target}});
                return true;
            });
            return taken ? xmlEnvelope(true) : xmlEnvelope(false, u"This shift is already released."_s);
        },
        Access::Protected);
    // The shifts one of his own may be swapped with, and the swap itself, kept for the run.
    server.addRoute(
        Method::Get, u"/kv/rest/trade/swaps/{date}/{shift}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessDemoOlderSession(*dir, request))
                return *refused;
            const QDate date = demoOlderPathDate(request.param(u"date"_s));
            bool number = false;
            const qint64 id = request.param(u"shift"_s).toLongLong(&number);
            if (!date.isValid() || !number)
                return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
            if (id == 1234 || id == 1235)
                return Response::xml(*fixture(u"trades/swaps.xml"_s));
            if (!isDemoOlderOwnShift(id, date))
                return xmlEnvelope(false, u"This shift is no longer available."_s);
            return Response::xml(demoOlderSwaps(date));
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/trade/swapWithReason/{date}/{shift}/{with}/{code}/"_s,
        [dir, state](const Request &request) {
            if (auto refused
                = unlessDemoOlderSession(*dir, request, QByteArrayView("application/x-www-form-urlencoded")))
                return *refused;
            const QDate date = demoOlderPathDate(request.param(u"date"_s));
            bool number = false;
            const qint64 id = request.param(u"shift"_s).toLongLong(&number);
            bool withNumber = false;
            const qint64 with = request.param(u"with"_s).toLongLong(&withNumber);
            bool codeNumber = false;
            const int code = request.param(u"code"_s).toInt(&codeNumber);
            if (!date.isValid() || !number || !withNumber || !codeNumber || code < 0 || code > 5)
                return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
            // The swap always names its reason, an empty one too.
            const auto items = request.formItems();
            if (items.size() != 1 || items.first().first != u"reason"_s)
                return Response::error(400, u"BAD_FORM"_s, u"Unexpected form"_s);
            if (id == 1234 || id == 1235)
                return xmlEnvelope(true);
            if (!isDemoOlderOwnShift(id, date) || !isDemoOlderSwapShift(with, date))
                return xmlEnvelope(false, u"This shift is no longer available."_s);
            const bool taken = state->change([&](DemoState::Lists &lists, auto) {
                QJsonArray &ids = lists[demoOlderSwapsList];
                if (ids.contains(double(id)))
                    return false;
                ids.append(double(id));
                // A later swap of the same shift wants its own partner.
                QJsonArray &partners = lists[demoOlderSwapPartnersList];
                for (qsizetype i = partners.size() - 1; i >= 0; --i)
                    if (partners.at(i)[u"shift"_s].toInteger() == id)
                        partners.removeAt(i);
                partners.append(QJsonObject{{u"shift"_s, id}, {u"with"_s, with}});
                return true;
            });
            return taken ? xmlEnvelope(true) : xmlEnvelope(false, u"A swap of this shift is already waiting."_s);
        },
        Access::Protected);
    // Cancels his release (by the shift), his swap request or the accepted swap offer (by their trade), or
    // denies the coworker's offer (by its trade).
    server.addRoute(
        Method::Get, u"/kv/rest/trade/cancelRelease/{date}/{shift}/"_s,
        [dir, state, srv = &server](const Request &request) {
            if (auto refused = unlessDemoOlderSession(*dir, request))
                return *refused;
            const QDate date = demoOlderPathDate(request.param(u"date"_s));
            bool number = false;
            const qint64 id = request.param(u"shift"_s).toLongLong(&number);
            if (!date.isValid() || !number)
                return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
            if (id == 1234 || id == 1235)
                return xmlEnvelope(true);
            const qint64 ownId = demoOlderShiftId(date, 1);
            if (isDemoOlderOwnShift(id, date) && !demoOlderIds(*state, demoOlderReleasesList).contains(id)
                && demoOlderBookReleases(*state).contains(id)) {
                TradeShiftBook *book = TradeShiftBook::of(*srv);
                const auto refused = book ? book->cancel(id, 502) : std::nullopt;
                return refused ? xmlEnvelope(false, u"This trade is no longer pending."_s) : xmlEnvelope(true);
            }
            const bool done = state->change([&](DemoState::Lists &lists, auto) {
                const auto drop = [&](const QString &list, qint64 value) {
                    QJsonArray &ids = lists[list];
                    for (qsizetype i = ids.size() - 1; i >= 0; --i)
                        if (qint64(ids.at(i).toDouble()) == value) {
                            ids.removeAt(i);
                            return true;
                        }
                    return false;
                };
                if (isDemoOlderOwnShift(id, date) && drop(demoOlderReleasesList, id)) {
                    QJsonArray &to = lists[demoOlderReleasesToList];
                    for (qsizetype i = to.size() - 1; i >= 0; --i)
                        if (to.at(i).toObject().value(u"shiftId"_s).toInteger() == id)
                            to.removeAt(i);
                    return true;
                }
                if (id == demoOlderSwapTradeId(ownId) && drop(demoOlderSwapsList, ownId))
                    return true;
                if (id == demoOlderOfferTradeId(ownId) && date.dayOfWeek() == demoOlderOfferedSwapWeekday) {
                    drop(demoOlderOffersAcceptedList, id);
                    lists[demoOlderOffersDeniedList].append(double(id));
                    return true;
                }
                return false;
            });
            return done ? xmlEnvelope(true) : xmlEnvelope(false, u"This trade is no longer pending."_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/trade/acceptSwap/{date}/{shift}/{trade}/"_s,
        [dir, state](const Request &request) {
            if (auto refused = unlessDemoOlderSession(*dir, request))
                return *refused;
            const QDate date = demoOlderPathDate(request.param(u"date"_s));
            bool number = false;
            const qint64 id = request.param(u"shift"_s).toLongLong(&number);
            bool tradeNumber = false;
            const qint64 trade = request.param(u"trade"_s).toLongLong(&tradeNumber);
            if (!date.isValid() || !number || !tradeNumber)
                return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
            if (id == 1234 || id == 1235)
                return xmlEnvelope(true);
            if (date.dayOfWeek() != demoOlderOfferedSwapWeekday
                || id != demoOlderShiftId(date, demoOlderOfferedSwapSlot) || trade != demoOlderOfferTradeId(id))
                return xmlEnvelope(false, u"This swap offer is no longer available."_s);
            state->change([&](DemoState::Lists &lists, auto) {
                QJsonArray &ids = lists[demoOlderOffersAcceptedList];
                if (!ids.contains(double(trade)))
                    ids.append(double(trade));
                return 0;
            });
            return xmlEnvelope(true);
        },
        Access::Protected);
    registerDemoOlderBulkOffers(server);
}

} // namespace kv::testserver
