// The demo store's day on the older roster road: "roster/{date}/" of "/kv/rest/shift/" answers every asked
// day with the same pattern of day parts and shifts, dated that day, as the server's XML writes them, and
// the Outlet's shifts the demo's book holds that day (whose trades its inbox decides); and the store's
// schedules ("clientRoles/").

#include "testserver/routes/demoroutes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include <vector>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

struct OlderRosterDemoShift {
    int id;
    const char *role;
    const char *job;
    const char *location;
    const char *ownerId; ///< empty: an open (house) shift
    const char *name;
    const char *part;
    int startMinutes; ///< from the day's midnight
    int endMinutes;
    const char *trade;
    bool timeoff;
};

// The owners 17, 18 and 19 are in the store's contact book; 503 and 504 are not.
constexpr OlderRosterDemoShift olderRosterDemoShifts[] = {
    {7701, "Front", "Cashier", "Till 1", "17", "Ann Lee", "11", 6 * 60 + 30, 12 * 60, "", false},
    {7702, "Front", "Cashier", "Till 2", "503", "Chris Dunn", "11", 7 * 60, 11 * 60 + 30, "released", false},
    {7703, "Kitchen", "Cook", "", "19", "Bo Park", "11", 8 * 60, 14 * 60, "", false},
    {7704, "Front", "Cashier", "", "", "House Shift", "12", 12 * 60, 16 * 60, "", false},
    {7705, "Front", "Cashier", "Till 1", "17", "Ann Lee", "13", 17 * 60, 21 * 60, "", false},
    {7706, "Kitchen", "Cook", "", "18", "Ann Berg", "13", 16 * 60, 23 * 60 + 45, "", true},
    // The night baker and the late cook keep the day running from early to late.
    {7707, "Kitchen", "Baker", "", "504", "Dee Ruiz", "11", 30, 6 * 60, "", false},
};

/** A shift of the book on the road's day. */
struct OlderRosterDemoBookShift {
    QString id;
    QString job;
    QString ownerId; ///< empty: an open (house) shift
    QString name;
    QString part;
    int startMinutes;
    int endMinutes;
};

struct OlderRosterDemoPart {
    const char *id;
    const char *label;
    int start;
    int end;
};

constexpr OlderRosterDemoPart olderRosterDemoParts[] = {
    {"11", "Morning", 5 * 60, 11 * 60 + 30},
    {"12", "Midday", 11 * 60 + 30, 16 * 60},
    {"13", "Evening", 16 * 60, 23 * 60},
};

/** The older road's day part of a start at `minutes` after midnight. */
const char *olderRosterDemoPartOf(int minutes)
{
    for (const OlderRosterDemoPart &p : olderRosterDemoParts)
        if (minutes >= p.start && minutes < p.end)
            return p.id;
    return olderRosterDemoParts[0].id;
}

/** The Outlet's shifts of the book on `day`, as the pattern's: they change hands when their trades are approved. */
std::vector<OlderRosterDemoBookShift> olderRosterDemoBookShifts(const DemoState *state, const QDate &day)
{
    std::vector<OlderRosterDemoBookShift> out;
    if (!state)
        return out;
    QHash<qint64, QString> names;
    for (const QJsonValue &employee : fixtureArray(u"demo/employees.json"_s))
        names.insert(employee[u"id"_s].toInteger(), employee[u"displayFullName"_s].toString());
    const QHash<qint64, QString> jobs{{11, u"Shift Lead"_s}, {12, u"Cashier"_s}, {13, u"Stock"_s}, {14, u"Barista"_s}};
    for (const QJsonValue &value : state->records(demoShiftsList.toString())) {
        const QJsonObject shift = value.toObject();
        if (shift.value(u"clientId"_s).toInteger() != demoOutletId || demoShiftDate(shift) != day)
            continue;
        const QTime start = QTime::fromString(shift.value(u"startTime"_s).toString(), u"HH:mm"_s);
        const int from = start.hour() * 60 + start.minute();
        const qint64 owner = shift.value(u"ownerId"_s).toInteger();
        out.push_back(
            {QString::number(shift.value(u"id"_s).toInteger()), jobs.value(shift.value(u"jobId"_s).toInteger()),
                owner == 0 ? QString() : QString::number(owner), owner == 0 ? u"House Shift"_s : names.value(owner),
                QLatin1String(olderRosterDemoPartOf(from)), from, from + int(shift.value(u"duration"_s).toInteger())});
    }
    return out;
}

QByteArray olderRosterDemoDay(const QDate &day, const DemoState *state)
{
    const qint64 midnight = QDateTime(day, QTime(0, 0), QTimeZone("America/New_York")).toMSecsSinceEpoch();
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<envelope><success>true</success>"_s;
    for (const OlderRosterDemoPart &p : olderRosterDemoParts)
        xml += u"<client-shift id=\"%1\"><label>%2</label><time hour=\"%3\" minute=\"%4\">start</time>"
               u"<time hour=\"%5\" minute=\"%6\">end</time></client-shift>"_s.arg(QLatin1String(p.id),
                   QLatin1String(p.label), QString::number(p.start / 60), QString::number(p.start % 60),
                   QString::number(p.end / 60), QString::number(p.end % 60));
    for (const OlderRosterDemoShift &s : olderRosterDemoShifts) {
        const bool house = *s.ownerId == '\0';
        const double hours = (s.endMinutes - s.startMinutes) / 60.0;
        xml += u"<shift id=\"%1\" role=\"%2\" job=\"%3\" location=\"%4\" owner=\"%5\" ownerid=\"%6\" name=\"%7\" "
               u"part=\"%8\" hours=\"%9\""_s.arg(QString::number(s.id), QLatin1String(s.role), QLatin1String(s.job),
                   QLatin1String(s.location), house ? u"house"_s : QLatin1String(s.ownerId), QLatin1String(s.ownerId),
                   QLatin1String(s.name), QLatin1String(s.part), QString::number(hours));
        if (*s.trade != '\0')
            xml += u" trade=\""_s + QLatin1String(s.trade) + u'"';
        xml += s.timeoff ? u" timeoff=\"true\">"_s : u" timeoff=\"false\">"_s;
        xml += u"<date day=\"%1\" month=\"%2\" year=\"%3\" long=\"%4\"/>"_s.arg(day.day())
                   .arg(day.month() - 1)
                   .arg(day.year())
                   .arg(midnight);
        xml += olderTimeXml(s.startMinutes, "start") + olderTimeXml(s.endMinutes, "end");
        xml += u"</shift>"_s;
    }
    for (const OlderRosterDemoBookShift &s : olderRosterDemoBookShifts(state, day)) {
        const QString owner = s.ownerId.isEmpty() ? u"house"_s : s.ownerId;
        xml += u"<shift id=\"%1\" role=\"Front\" job=\"%2\" location=\"\" owner=\"%3\" ownerid=\"%4\" name=\"%5\" "
               u"part=\"%6\" hours=\"%7\" timeoff=\"false\">"_s.arg(s.id, s.job, owner, s.ownerId, s.name, s.part,
                   QString::number((s.endMinutes - s.startMinutes) / 60.0));
        xml += u"<date day=\"%1\" month=\"%2\" year=\"%3\" long=\"%4\"/>"_s.arg(day.day())
                   .arg(day.month() - 1)
                   .arg(day.year())
                   .arg(midnight);
        xml += olderTimeXml(s.startMinutes, "start") + olderTimeXml(s.endMinutes, "end");
        xml += u"</shift>"_s;
    }
    xml += u"</envelope>"_s;
    return xml.toUtf8();
}

} // namespace

void registerDemoOlderRoster(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    DemoState *state = &DemoState::ensure(server);
    server.addRoute(
        Method::Get, u"/kv/rest/shift/roster/{date}/"_s,
        [dir, state](const Request &request) {
            if (auto refused = unlessWithout(request, "Version"))
                return *refused;
            if (auto refused = unlessHeader(request, "Content-Type", "text/xml"))
                return *refused;
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            const QString text = request.param(u"date"_s);
            const QDate day = QDate::fromString(text, u"M.d.yyyy"_s);
            // Month and day without leading zeros, as the road writes them.
            if (!day.isValid() || text.startsWith(u'0') || text.contains(u".0"_s))
                return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
            return Response::xml(olderRosterDemoDay(day, state));
        },
        TestServer::Access::Protected);
    // The store's schedules as the road writes them: the name as the element's text, disabled as an attribute.
    server.addRoute(
        Method::Get, u"/kv/rest/shift/clientRoles/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            return Response::xml(
                QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<envelope><success>true</success>"
                                  "<role disabled=\"false\">Front</role><role disabled=\"false\">Kitchen</role>"
                                  "<role disabled=\"true\">Seasonal</role></envelope>"));
        },
        TestServer::Access::Protected);
}

} // namespace kv::testserver
