/*
 * Checks employees' trade requests on shifts (release, pick-up, cancel, swap and swap acceptance)
 * and hands those that pass to the server's TradeShiftBook. Each handler looks up the shift or
 * trade by the id in the path, first in the fixtures and then in the book. It compares the shift's
 * owner with the session's user where the request depends on it, and checks the reason or body
 * where one is needed. The last step goes through tradeWriteKept, which answers with the book's
 * refusal or an empty JSON object. Without a book the checks alone decide.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/tradeshiftbook.h"
#include "testserver/testserver.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdlib>
#include <optional>
#include <utility>
#include <variant>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// One shift of the store as the trade writes see it.
struct TradeWriteShift {
    qint64 ownerId = 0;
    qint64 minutes = 0;
};

// A shift of the fixtures' posted shifts or of the server's book (the demo store's).
std::optional<TradeWriteShift> tradeWriteShift(TestServer &server, const QString &id)
{
    // The fixtures are searched first, so a fixture shift wins over a booked one with the same id.
    for (const QJsonValue &value : fixtureArray(u"schedule/posted-shifts.json"_s)) {
        const QJsonObject shift = value.toObject();
        if (QString::number(shift.value(u"id"_s).toInteger()) == id)
            return TradeWriteShift{shift.value(u"ownerId"_s).toInteger(), shift.value(u"duration"_s).toInteger()};
    }
    bool numeric = false;
    const qint64 number = id.toLongLong(&numeric);
    // The book looks shifts up by number, so an id that is not a number, or a server without a
    // book, ends in no shift.
    const TradeShiftBook *book = TradeShiftBook::of(server);
    const auto booked = numeric && book ? book->shift(number) : std::nullopt;
    if (!booked)
        return std::nullopt;
    return TradeWriteShift{booked->ownerId, booked->minutes};
}

// The coworker's shift a pending swap asks for; none for an unknown trade.
std::optional<qint64> tradeWriteSwapTarget(TestServer &server, qint64 tradeId)
{
    for (const QJsonValue &value : fixtureArray(u"trades/targets.json"_s)) {
        const QJsonObject target = value.toObject();
        if (target.value(u"tradeId"_s).toInteger() == tradeId)
            return target.value(u"targetId"_s).toInteger();
    }
    // As with shifts, the book is asked only after the fixtures had no match.
    const TradeShiftBook *book = TradeShiftBook::of(server);
    return book ? book->swapTargetShift(tradeId) : std::nullopt;
}

// The employee id of the token's user; none when the account is unknown.
std::optional<qint64> tradeWriteCaller(TestServer &server, const Request &request)
{
    // Without a directory there is no caller either; the handlers read a missing caller as
    // employee -1.
    const AuthDirectory *directory = AuthDirectory::of(server);
    const auto user = directory ? directory->sessionUser(request.user) : std::nullopt;
    if (!user)
        return std::nullopt;
    return user->userId;
}

bool isTradeWriteNumber(const QString &text)
{
    // Empty text, letters and numbers beyond 64 bits all fail here, so later toLongLong calls on a
    // checked id need no flag of their own.
    bool ok = false;
    (void)text.toLongLong(&ok);
    return ok;
}

// The JSON object body with a text "reason"; none for anything else.
std::optional<QJsonObject> tradeWriteReasonBody(const Request &request)
{
    // A body that does not parse gives a null document, which fails isObject() just as an array
    // does. An empty reason passes, since only the type is checked.
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    if (!doc.isObject() || !doc.object().value(u"reason"_s).isString())
        return std::nullopt;
    return doc.object();
}

Response tradeWriteDone()
{
    return Response::json(QJsonObject());
}

// The write as the server's book keeps it (the demo store's shifts), or its refusal there; a shift of the
// fixtures is only checked.
template <class Keep> Response tradeWriteKept(TestServer &server, Keep &&keep)
{
    TradeShiftBook *book = TradeShiftBook::of(server);
    if (!book)
        return tradeWriteDone();
    // The callback returns nothing when the book took the write and a Response when it refused, so
    // a refusal reaches the client as the book worded it.
    const std::optional<Response> refusal = std::forward<Keep>(keep)(*book);
    return refusal ? *refusal : tradeWriteDone();
}

// The caller's own shift, or why it cannot be traded by them.
std::variant<TradeWriteShift, Response> ownShiftOf(TestServer &server, const Request &request, const QString &id)
{
    // The checks go from form to existence to ownership: "abc" gets 400, an unknown number 404 and
    // a coworker's shift 403.
    if (!isTradeWriteNumber(id))
        return Response::error(400, u"BAD_SHIFT"_s, u"The shift id must be a number"_s);
    const auto shift = tradeWriteShift(server, id);
    if (!shift)
        return Response::error(404, u"NO_SHIFT"_s, u"No such shift"_s);
    if (shift->ownerId != tradeWriteCaller(server, request).value_or(-1))
        return Response::error(403, u"NOT_OWNER"_s, u"Only the shift's owner can trade it"_s);
    return *shift;
}

} // namespace

void registerShiftTradeWriteRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    // The handlers run long after this function has returned, so they capture a pointer by value;
    // the server must outlive its routes.
    TestServer *srv = &server;

    server.addRoute(
        Method::Post, u"/kv/rest/shifts/{shiftId}/release"_s,
        [srv](const Request &request) {
            // The variant holds either the shift or a finished refusal, so the refusal has to be
            // ruled out before the shift is used.
            const auto own = ownShiftOf(*srv, request, request.param(u"shiftId"_s));
            if (const auto *refusal = std::get_if<Response>(&own))
                return *refusal;
            const auto body = tradeWriteReasonBody(request);
            if (!body)
                return Response::error(400, u"BAD_REASON"_s, u"A release needs a reason"_s);
            // This route releases the whole shift to nobody in particular: offset 0 and no target
            // employee.
            return tradeWriteKept(*srv, [&](TradeShiftBook &book) {
                return book.release(request.param(u"shiftId"_s).toLongLong(),
                    tradeWriteCaller(*srv, request).value_or(-1), 0, body->value(u"reason"_s).toString(), std::nullopt);
            });
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/{shiftId}/release/{offset}"_s,
        [srv](const Request &request) {
            const auto own = ownShiftOf(*srv, request, request.param(u"shiftId"_s));
            if (const auto *refusal = std::get_if<Response>(&own))
                return *refusal;
            bool numeric = false;
            // For a shift of 480 minutes, offsets from -479 to 479 pass, while 480 and -480 are
            // refused. The sign is kept and reaches the book unchanged.
            const qint64 offset = request.param(u"offset"_s).toLongLong(&numeric);
            // A part is shorter than the shift; 0 stands for the whole of it.
            if (!numeric || std::llabs(offset) >= std::get<TradeWriteShift>(own).minutes)
                return Response::error(400, u"BAD_OFFSET"_s, u"The offset does not fit the shift"_s);
            const auto body = tradeWriteReasonBody(request);
            if (!body)
                return Response::error(400, u"BAD_REASON"_s, u"A release needs a reason"_s);
            // A missing or null target means the release is not aimed at one coworker; a number
            // names the coworker, and another type, such as the text "502", is refused.
            const QJsonValue target = body->value(u"targetEmployeeId"_s);
            if (!target.isUndefined() && !target.isNull() && !target.isDouble())
                return Response::error(400, u"BAD_TARGET"_s, u"targetEmployeeId must be a number"_s);
            const std::optional<qint64> employee
                = target.isDouble() ? std::optional<qint64>(target.toInteger()) : std::nullopt;
            return tradeWriteKept(*srv, [&](TradeShiftBook &book) {
                return book.release(request.param(u"shiftId"_s).toLongLong(),
                    tradeWriteCaller(*srv, request).value_or(-1), offset, body->value(u"reason"_s).toString(),
                    employee);
            });
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/{shiftId}/pickup"_s,
        [srv](const Request &request) {
            const QString id = request.param(u"shiftId"_s);
            // An id that is not a number skips the lookup and gets the same 404 as an unknown one,
            // unlike the release routes, which answer 400.
            const auto shift = isTradeWriteNumber(id) ? tradeWriteShift(*srv, id) : std::nullopt;
            if (!shift)
                return Response::error(404, u"NO_SHIFT"_s, u"No such shift"_s);
            // The ownership test is the reverse of ownShiftOf: here the owner is the one who is
            // turned away.
            if (shift->ownerId == tradeWriteCaller(*srv, request).value_or(-1))
                return Response::error(409, u"OWN_SHIFT"_s, u"You already work this shift"_s);
            const auto body = tradeWriteReasonBody(request);
            if (!body)
                return Response::error(400, u"BAD_REASON"_s, u"A pick-up needs a reason"_s);
            return tradeWriteKept(*srv, [&](TradeShiftBook &book) {
                return book.pickup(
                    id.toLongLong(), tradeWriteCaller(*srv, request).value_or(-1), body->value(u"reason"_s).toString());
            });
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s,
        [srv](const Request &request) {
            const QString id = request.param(u"shiftId"_s);
            if (!isTradeWriteNumber(id) || !tradeWriteShift(*srv, id))
                return Response::error(404, u"NO_SHIFT"_s, u"No such shift"_s);
            // The handler itself checks only that the shift exists; the caller's id goes to the
            // book along with the shift's.
            return tradeWriteKept(*srv, [&](TradeShiftBook &book) {
                return book.cancel(id.toLongLong(), tradeWriteCaller(*srv, request).value_or(-1));
            });
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/{shiftId}/swap"_s,
        [srv](const Request &request) {
            const auto own = ownShiftOf(*srv, request, request.param(u"shiftId"_s));
            if (const auto *refusal = std::get_if<Response>(&own))
                return *refusal;
            // The swap takes its other shift and its reason from the query, not from the body. A
            // missing swapShiftId becomes empty text, which fails the number check and ends in
            // 400.
            const QString other = request.queryValue(u"swapShiftId").value_or(QString());
            const auto theirs = isTradeWriteNumber(other) ? tradeWriteShift(*srv, other) : std::nullopt;
            // Comparing owners, not shift ids, rules out the shift itself as well as another shift
            // of the same employee.
            if (!theirs || theirs->ownerId == std::get<TradeWriteShift>(own).ownerId)
                return Response::error(400, u"BAD_SWAP"_s, u"Swap with a coworker's shift"_s);
            const auto reason = request.queryValue(u"reason");
            if (!reason)
                return Response::error(400, u"BAD_REASON"_s, u"A swap needs a reason"_s);
            return tradeWriteKept(*srv, [&](TradeShiftBook &book) {
                return book.swap(request.param(u"shiftId"_s).toLongLong(), other.toLongLong(),
                    std::get<TradeWriteShift>(own).ownerId, *reason);
            });
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/swap/{tradeId}/accept"_s,
        [srv](const Request &request) {
            const QString tradeId = request.param(u"tradeId"_s);
            // The body is a bare number such as 77, so it is wrapped in brackets to be parsed as
            // an array and compared with the one-element array of the path's id. An empty body,
            // broken JSON or "77,78" gives a different array and is refused.
            if (!isTradeWriteNumber(tradeId)
                || QJsonDocument::fromJson("[" + request.body + "]").array() != QJsonArray{tradeId.toLongLong()})
                return Response::error(400, u"BAD_TRADE"_s, u"The body must be the trade id"_s);
            const auto targetShift = tradeWriteSwapTarget(*srv, tradeId.toLongLong());
            if (!targetShift)
                return Response::error(404, u"NO_TRADE"_s, u"No such trade"_s);
            // Only the employee whose shift the swap asks for may answer it.
            const auto shift = tradeWriteShift(*srv, QString::number(*targetShift));
            // The caller is looked up once, because the same id is needed for the check below and
            // for the book.
            const qint64 caller = tradeWriteCaller(*srv, request).value_or(-1);
            if (!shift || shift->ownerId != caller)
                return Response::error(403, u"NOT_TARGET"_s, u"This swap was not asked of you"_s);
            // The lambda captures by reference, which works because tradeWriteKept calls it before
            // the handler returns.
            return tradeWriteKept(
                *srv, [&](TradeShiftBook &book) { return book.acceptSwap(tradeId.toLongLong(), caller); });
        },
        Access::Protected);
}

} // namespace kv::testserver
