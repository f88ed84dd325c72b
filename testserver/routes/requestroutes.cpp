/*
 * Registers the test server's routes for requests and time off: listing, adding, updating,
 * deleting, and approving or denying. Each handler first calls unlessRequestSession, then checks
 * the shape of path or form, and then looks for the id among the known ones. Misshapen dates and
 * forms get an HTTP 400, while an unknown id, request type or shift mask gets a negative
 * xmlEnvelope. Nothing is stored, so an accepted change does not show up in the lists, which come
 * from fixtures.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QDate>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The store's client shifts: a shift mask has one character for each.
constexpr qsizetype requestStoreShiftCount = 4;

// The session headers of the older road with the call's content type, and no version of any kind.
std::optional<Response> unlessRequestSession(
    const AuthDirectory &dir, const Request &request, QByteArrayView contentType = "text/xml")
{
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    // The update and decision routes pass the form type here. The two add routes are posts as well
    // but keep the XML default, as their data is all in the path.
    if (auto refused = unlessHeader(request, "Content-Type", contentType))
        return refused;
    return unlessUsersPod(dir, request);
}

bool isRequestPathDate(const QString &text)
{
    // Month and day without leading zeros.
    if (text.startsWith(u'0') || text.contains(u".0"_s))
        return false;
    // The text test above has already refused "07.4.2025" and "7.04.2025"; this one refuses
    // impossible days such as "2.30.2025".
    return QDate::fromString(text, u"M.d.yyyy"_s).isValid();
}

bool isShiftMask(const QString &mask)
{
    // With four shifts, "0100" is a valid mask, "010" is too short and "0120" has a wrong
    // character.
    if (mask.size() != requestStoreShiftCount)
        return false;
    for (const QChar c : mask)
        if (c != u'0' && c != u'1')
            return false;
    // "0000" is well formed but picks no shift, so it is refused too.
    return mask.contains(u'1');
}

std::optional<QString> requestFormValue(const Request &request, const QString &name)
{
    // The first item of that name wins. An item with an empty value still counts as found, so
    // callers that test only the result accept an empty reason and refuse a missing one.
    for (const auto &item : request.formItems())
        if (item.first == name)
            return item.second;
    return std::nullopt;
}

Response badRequestPath()
{
    return Response::error(400, u"BAD_PATH"_s, u"Unexpected request path"_s);
}

const QSet<QString> &knownRequestIds()
{
    // Single requests and time-off sets have separate ids: 401 is unknown to the time-off routes,
    // and 501 to the request routes.
    static const QSet<QString> ids{u"401"_s, u"402"_s};
    return ids;
}

const QSet<QString> &knownTimeOffSetIds()
{
    static const QSet<QString> ids{u"501"_s, u"502"_s};
    return ids;
}

} // namespace

void registerRequestRoutes(TestServer &server)
{
    // Handlers hold this pointer and run long after registration, so the directory must outlive
    // the routes.
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/request/"_s;
    const QByteArrayView form = "application/x-www-form-urlencoded";

    server.addRoute(
        Method::Get, base + u"get/{start}/{end}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessRequestSession(*dir, request))
                return *refused;
            // Both dates must be valid, but a start after the end is not refused.
            if (!isRequestPathDate(request.param(u"start"_s)) || !isRequestPathDate(request.param(u"end"_s)))
                return badRequestPath();
            return Response::xml(*fixture(u"requests/requests.xml"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"getTimeOff/{start}/{end}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessRequestSession(*dir, request))
                return *refused;
            if (!isRequestPathDate(request.param(u"start"_s)) || !isRequestPathDate(request.param(u"end"_s)))
                return badRequestPath();
            return Response::xml(*fixture(u"requests/timeoff.xml"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"add/{start}/{end}/{kind}/{mask}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessRequestSession(*dir, request))
                return *refused;
            if (!isRequestPathDate(request.param(u"start"_s)) || !isRequestPathDate(request.param(u"end"_s)))
                return badRequestPath();
            const QString kind = request.param(u"kind"_s);
            if (kind != u"0"_s && kind != u"1"_s)
                return xmlEnvelope(false, u"Unknown request type"_s);
            // A mask of the wrong length gets the same message as one that picks no shift.
            if (!isShiftMask(request.param(u"mask"_s)))
                return xmlEnvelope(false, u"Choose at least one shift"_s);
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"addTimeOff/{start}/{end}/{mask}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessRequestSession(*dir, request))
                return *refused;
            if (!isRequestPathDate(request.param(u"start"_s)) || !isRequestPathDate(request.param(u"end"_s)))
                return badRequestPath();
            if (!isShiftMask(request.param(u"mask"_s)))
                return xmlEnvelope(false, u"Choose at least one shift"_s);
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"delete/{id}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessRequestSession(*dir, request))
                return *refused;
            // The id stays known after a delete, so repeating the call succeeds again.
            if (!knownRequestIds().contains(request.param(u"id"_s)))
                return xmlEnvelope(false, u"The request no longer exists."_s);
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"update/"_s,
        [dir, form](const Request &request) {
            if (auto refused = unlessRequestSession(*dir, request, form))
                return *refused;
            const auto start = requestFormValue(request, u"start"_s);
            const auto end = requestFormValue(request, u"end"_s);
            const auto id = requestFormValue(request, u"requestId"_s);
            // The order matters: the presence tests come first, so the dates are dereferenced only
            // when they were sent. The reason merely has to be present.
            if (!start || !end || !id || !requestFormValue(request, u"reason"_s) || !isRequestPathDate(*start)
                || !isRequestPathDate(*end))
                return Response::error(400, u"BAD_FORM"_s, u"Expected start, end, requestId and reason"_s);
            if (!knownRequestIds().contains(*id))
                return xmlEnvelope(false, u"The request no longer exists."_s);
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"updateTimeoffSet/{id}/"_s,
        [dir, form](const Request &request) {
            if (auto refused = unlessRequestSession(*dir, request, form))
                return *refused;
            // A reason is required here, unlike in the decisions below, where the body may be
            // empty.
            if (!requestFormValue(request, u"reason"_s))
                return Response::error(400, u"BAD_FORM"_s, u"Expected a reason"_s);
            if (!knownTimeOffSetIds().contains(request.param(u"id"_s)))
                return xmlEnvelope(false, u"The request no longer exists."_s);
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"deleteTimeOffSet/{id}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessRequestSession(*dir, request))
                return *refused;
            if (!knownTimeOffSetIds().contains(request.param(u"id"_s)))
                return xmlEnvelope(false, u"The request no longer exists."_s);
            return xmlEnvelope(true);
        },
        Access::Protected);
    for (const QString &decision : {u"approve"_s, u"deny"_s}) {
        // Both decisions get the same handler and differ only in their path, so the answer does
        // not tell which one was made.
        server.addRoute(
            Method::Post, base + decision + u"/{employee}/{set}"_s,
            [dir, form](const Request &request) {
                if (auto refused = unlessRequestSession(*dir, request, form))
                    return *refused;
                // A decision without a reason has no body at all.
                if (!request.body.isEmpty() && !requestFormValue(request, u"reason"_s))
                    return Response::error(400, u"BAD_FORM"_s, u"Expected a reason or no body"_s);
                // Employee and set must both match: "23/501" is accepted, while "23/401" and
                // "24/501" are answered as requests that no longer exist.
                if (request.param(u"employee"_s) != u"23"_s || !knownTimeOffSetIds().contains(request.param(u"set"_s)))
                    return xmlEnvelope(false, u"The request no longer exists."_s);
                return xmlEnvelope(true);
            },
            Access::Protected);
    }
}

} // namespace kv::testserver
