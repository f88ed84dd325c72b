/*
 * Registers the test server's routes for auto requests, punch edits, shift views and shift trades,
 * each behind the session check of unlessSchedulingSession. A handler checks the headers first,
 * then the shape of path, form or body, then whether the record named is a known one, and the
 * first check that fails gives the answer. On the XML routes a misshapen call gets an HTTP 400,
 * while a well-formed call for an unknown record gets a negative xmlEnvelope. Reads answer with
 * fixtures. The handlers store nothing between calls; only trade decisions are first offered to
 * decideDemoOlderTrade.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderapprovals.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The session headers of the older road with the call's content type, and no version of any kind.
std::optional<Response> unlessSchedulingSession(
    const AuthDirectory &dir, const Request &request, QByteArrayView contentType = "text/xml")
{
    // The checks run from here down, and a request that breaks several is answered for the first
    // one. An empty result means the call may go on, so callers return the refusal only when there
    // is one.
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    // The default content type applies to calls without a body too, so GET and DELETE routes also
    // have to pass this check.
    if (auto refused = unlessHeader(request, "Content-Type", contentType))
        return refused;
    return unlessUsersPod(dir, request);
}

// "M.d.yyyy", month and day without leading zeros.
bool isSchedulingPathDate(const QString &text)
{
    // Tested on the text itself, so that the result does not hang on how lenient the date parser
    // is: "07.4.2025" stops at its first character and "7.04.2025" at ".0", while "10.4.2025"
    // passes because its zero follows a digit.
    if (text.startsWith(u'0') || text.contains(u".0"_s))
        return false;
    // The month comes first, so "2.30.2025" is refused as a day that does not exist.
    return QDate::fromString(text, u"M.d.yyyy"_s).isValid();
}

Response schedulingBadPath()
{
    return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
}

// A form that holds only the named fields, each at most once; an empty body is no form at all.
bool holdsOnlyFields(const Request &request, const QSet<QString> &allowed)
{
    QSet<QString> seen;
    for (const auto &item : request.formItems()) {
        // A field with an empty value fails as well, so a caller with no reason to give has to
        // leave the field out. Swaps differ here and use holdsTheReason.
        if (!allowed.contains(item.first) || seen.contains(item.first) || item.second.isEmpty())
            return false;
        seen.insert(item.first);
    }
    // An empty body passes. A body that has bytes but yields no form items does not.
    return request.body.isEmpty() || !seen.isEmpty();
}

// A swap's form: its one "reason", which may be empty.
bool holdsTheReason(const Request &request)
{
    const QList<QueryItem> items = request.formItems();
    // The exact count also refuses a repeated "reason", which would give two items.
    return items.size() == 1 && items.first().first == u"reason"_s;
}

// The auto request document: every element the server reads, in one "autoTradeBean".
std::optional<QHash<QString, QString>> autoRequestFields(const QByteArray &body)
{
    QXmlStreamReader reader(body);
    QHash<QString, QString> fields;
    if (!reader.readNextStartElement() || reader.name() != u"autoTradeBean"_s)
        return std::nullopt;
    // readElementText reads up to the child's end tag, so the next round starts at its sibling.
    // The reader's name is the same at the end tag, hence the order in which the two arguments are
    // evaluated does not matter. An element that occurs twice keeps its last text and counts once.
    while (reader.readNextStartElement())
        fields.insert(reader.name().toString(), reader.readElementText());
    // The loop ends the same way at the root's end tag and at an XML error, so only this test
    // tells them apart. An element nested in a field is such an error, because readElementText
    // accepts plain text only.
    if (reader.hasError())
        return std::nullopt;
    return fields;
}

bool isKnownShiftId(const QString &id)
{
    // Compared as text, so "01234" is unknown. Auto requests, shift actions and the swap list
    // share this check.
    return id == u"1234"_s || id == u"1235"_s;
}

} // namespace

void registerAutoRequestRoutes(TestServer &server)
{
    // The handlers copy this pointer and run after the function has returned, so the directory has
    // to live as long as the routes.
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/autorequests/"_s;
    server.addRoute(
        Method::Get, base,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request))
                return *refused;
            return Response::xml(*fixture(u"autorequests/list.xml"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request))
                return *refused;
            const auto fields = autoRequestFields(request.body);
            static const QStringList names{u"tradeId"_s, u"pickup"_s, u"date"_s, u"shiftId"_s,
                u"usingTimeRestriction"_s, u"timeRestriction"_s, u"allSchedules"_s, u"allJobs"_s, u"allLocations"_s,
                u"allEmployees"_s, u"bufferHours"_s};
            // Equal size here, together with the loop below that finds each name, proves that the
            // fields are exactly these eleven. An extra element fails on the size even when no
            // name is missing.
            if (!fields || fields->size() != names.size())
                return Response::error(400, u"BAD_BODY"_s, u"Expected one autoTradeBean"_s);
            for (const QString &name : names)
                if (!fields->contains(name))
                    return Response::error(400, u"BAD_BODY"_s, u"Missing "_s + name);
            // The body writes dates with leading zeros and slashes, "07/04/2025", where the paths
            // of the other routes want "7.4.2025".
            if (!QDate::fromString(fields->value(u"date"_s), u"MM/dd/yyyy"_s).isValid())
                return Response::error(400, u"BAD_BODY"_s, u"Expected the date as MM/dd/yyyy"_s);
            bool hours = false;
            // toInt sets the flag while the left side is evaluated, so the right side already sees
            // the result. "-1" fails on the left, "abc" gives 0 and fails on the right, and "0"
            // passes.
            if (fields->value(u"bufferHours"_s).toInt(&hours) < 0 || !hours)
                return xmlEnvelope(false, u"The buffer must be whole hours"_s);
            // A release needs one of the employee's shifts; a pick-up may name none.
            if (fields->value(u"pickup"_s) == u"false"_s && !isKnownShiftId(fields->value(u"shiftId"_s)))
                return xmlEnvelope(false);
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, base + u"{id}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request))
                return *refused;
            // Deleting removes nothing from the list, so the same id can be deleted again with the
            // same success.
            if (request.param(u"id"_s) != u"42"_s && request.param(u"id"_s) != u"43"_s)
                return xmlEnvelope(false, u"The auto request no longer exists."_s);
            return xmlEnvelope(true);
        },
        Access::Protected);
}

void registerPunchEditRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/new/userpunch/"_s;
    server.addRoute(
        Method::Get, base + u"punchedits"_s,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request))
                return *refused;
            // The directory's users without punch edits get no content.
            const auto session = AuthDirectory::splitSessionUser(request.user);
            // A user name that cannot be split skips this test and gets the fixture.
            if (session && session->first != u"ann.ng"_s)
                return Response::empty(204);
            return Response::fixture(u"punch/punch-edits.json"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"punchedit"_s,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request, "application/json"))
                return *refused;
            // Malformed JSON or an array gives an empty object here, which the size test below
            // turns into a 400.
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            const QJsonValue id = body.value(u"punchEditId"_s);
            const QJsonValue option = body.value(u"option"_s);
            if (body.size() != 2 || !id.isDouble() || !option.isDouble())
                return Response::error(400, u"BAD_BODY"_s, u"Expected punchEditId and option"_s);
            // Read as sent: a 64-bit id must arrive whole, never as a rounded or exponent number.
            static const QRegularExpression idText(uR"("punchEditId"\s*:\s*(-?\d+)\s*[,}])"_s);
            const QRegularExpressionMatch sentId = idText.match(QString::fromUtf8(request.body));
            // The digits must be followed by a comma or a closing brace, so 3e9 and 3000000001.0
            // are both refused although they parse as JSON numbers.
            if (!sentId.hasMatch())
                return Response::error(400, u"BAD_BODY"_s, u"Expected punchEditId as a whole number"_s);
            // This id is above 2147483647, the largest signed 32-bit value. A client that squeezed
            // it into 32 bits would send -1294967295, which matches the pattern and ends here as a
            // 404.
            if (sentId.captured(1) != u"3000000001"_s)
                return Response::error(404, u"NOT_FOUND"_s, u"No such punch edit"_s);
            // toInt gives 0 for a number that is not whole, so 1.5 is refused along with 0 and 3.
            if (option.toInt() < 1 || option.toInt() > 2)
                return Response::error(422, u"BAD_OPTION"_s, u"Unknown answer"_s);
            return Response::empty(200);
        },
        Access::Protected);
}

void registerOlderShiftRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/shift/"_s;
    server.addRoute(
        Method::Get, base + u"emp4/{start}/{end}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request))
                return *refused;
            // Each date is checked by itself and the two are not compared. Any valid pair gets the
            // same fixture.
            if (!isSchedulingPathDate(request.param(u"start"_s)) || !isSchedulingPathDate(request.param(u"end"_s)))
                return schedulingBadPath();
            return Response::xml(*fixture(u"schedule/employee-schedule.xml"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"roster/{date}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request))
                return *refused;
            if (!isSchedulingPathDate(request.param(u"date"_s)))
                return schedulingBadPath();
            return Response::xml(*fixture(u"schedule/roster-day.xml"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"scheduleWorkingNotWorking/{date}/{part}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request))
                return *refused;
            // This version is a query item, not the "Version" header that the session check
            // refuses. A missing or different value is answered like a bad date.
            if (!isSchedulingPathDate(request.param(u"date"_s)) || request.queryValue(u"version") != u"2"_s)
                return schedulingBadPath();
            if (request.param(u"part"_s) != u"3"_s && request.param(u"part"_s) != u"11"_s)
                return xmlEnvelope(false, u"Unknown day part"_s);
            return Response::xml(*fixture(u"schedule/working-not-working.xml"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"clientRoles/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request))
                return *refused;
            return Response::xml(*fixture(u"schedule/roles.xml"_s));
        },
        Access::Protected);
}

void registerOlderTradeRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/trade/"_s;
    // The view points at a string literal, which lives as long as the program, so handlers may
    // keep copies of it.
    const QByteArrayView form = "application/x-www-form-urlencoded";
    const QSet<QString> reasonOnly{u"reason"_s};

    // Shift actions by date and shift: the employee's shifts of the fixture are 1234 and 1235.
    const auto shiftAction = [&server, dir, base](Method method, const QString &action, int extraIds,
                                 QByteArrayView contentType, QSet<QString> fields) {
        // Two extra ids turn the swap pattern into "swapWithReason/{date}/{shift}/{id0}/{id1}/"
        // after the base. The handler rebuilds the names id0 and id1 to read them, so both loops
        // must number them alike.
        QString pattern = base + action + u"/{date}/{shift}/"_s;
        for (int i = 0; i < extraIds; ++i)
            pattern += u"{id"_s + QString::number(i) + u"}/"_s;
        // The handler copies the action, fields and counts because the arguments of this call are
        // gone by the time a request arrives. The reference to the server is used only while
        // registering.
        server.addRoute(
            method, pattern,
            [dir, action, contentType, fields, extraIds](const Request &request) {
                if (auto refused = unlessSchedulingSession(*dir, request, contentType))
                    return *refused;
                if (!isSchedulingPathDate(request.param(u"date"_s)))
                    return schedulingBadPath();
                // A swap must send its reason, even an empty one. For the other actions an empty
                // field set switches the form check off, and the body is not looked at.
                const bool formHolds = action == u"swapWithReason"_s
                    ? holdsTheReason(request)
                    : fields.isEmpty() || holdsOnlyFields(request, fields);
                if (!formHolds)
                    return Response::error(400, u"BAD_FORM"_s, u"Unexpected form"_s);
                // The extra ids only have to be numbers. Whether they name anything is not
                // checked.
                for (int i = 0; i < extraIds; ++i) {
                    bool number = false;
                    (void)request.param(u"id"_s + QString::number(i)).toLongLong(&number);
                    if (!number)
                        return schedulingBadPath();
                }
                // Comes after the shape checks, so a bad date gets a 400 even when the shift is
                // unknown too.
                if (!isKnownShiftId(request.param(u"shift"_s)))
                    return xmlEnvelope(false, u"This shift is no longer available."_s);
                return xmlEnvelope(true);
            },
            Access::Protected);
    };
    // Actions that carry a reason are posted as forms; cancelling and accepting are GETs with the
    // XML content type and no fields.
    shiftAction(Method::Post, u"pickupShiftWithReason"_s, 0, form, reasonOnly);
    shiftAction(Method::Get, u"cancelPickup"_s, 0, "text/xml", {});
    // Both fields are optional, since holdsOnlyFields limits what may be sent and requires
    // nothing.
    shiftAction(Method::Post, u"releaseShiftWithReason"_s, 1, form, {u"reason"_s, u"targetEmployeeId"_s});
    shiftAction(Method::Get, u"cancelRelease"_s, 0, "text/xml", {});
    shiftAction(Method::Post, u"swapWithReason"_s, 2, form, reasonOnly);
    shiftAction(Method::Get, u"acceptSwap"_s, 1, "text/xml", {});
    server.addRoute(
        Method::Get, base + u"swaps/{date}/{shift}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessSchedulingSession(*dir, request))
                return *refused;
            if (!isSchedulingPathDate(request.param(u"date"_s)))
                return schedulingBadPath();
            if (!isKnownShiftId(request.param(u"shift"_s)))
                return xmlEnvelope(false, u"This shift is no longer available."_s);
            return Response::xml(*fixture(u"trades/swaps.xml"_s));
        },
        Access::Protected);
    for (const QString &decision : {u"approveWithReason"_s, u"denyWithReason"_s}) {
        // The last path segment is fixed text and not a parameter. The decision is reduced to a
        // flag at registration, so the handler keeps no reference to the loop's string.
        server.addRoute(
            Method::Post, base + decision + u"/{trade}/{employee}/1.1.2009/"_s,
            [dir, form, reasonOnly, srv = &server, approve = decision == u"approveWithReason"_s](
                const Request &request) {
                if (auto refused = unlessSchedulingSession(*dir, request, form))
                    return *refused;
                if (!holdsOnlyFields(request, reasonOnly))
                    return Response::error(400, u"BAD_FORM"_s, u"Expected a reason or no body"_s);
                // Has to come before the test for trade 77, which would otherwise refuse the
                // trades this call decides. An empty result passes the request on to that test.
                if (auto demo = decideDemoOlderTrade(
                        *srv, request, request.param(u"trade"_s), request.param(u"employee"_s), approve))
                    return *demo;
                if (request.param(u"trade"_s) != u"77"_s)
                    return xmlEnvelope(false, u"The trade no longer exists."_s);
                return xmlEnvelope(true);
            },
            Access::Protected);
    }
}

} // namespace kv::testserver
