/*
 * Builds each trade call as a path under one base from an action name, ids and mostly a day, and
 * hands it to the base class to send; nothing is kept between calls. Calls that can carry a reason
 * go through postForm, which writes the fields as a form body, while the others put everything in
 * the path.
 */
#include "services/kvtradeservices.h"

#include "foundation/utils.h"
#include "services/kvrequestservice.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QStringList>

namespace kv {

namespace {

// Joins the segments as they are, so each must already be fit for a path. The closing slash is
// part of every address: "approveWithReason", "5", "9", "1.1.2009" give
// "/kv/rest/trade/approveWithReason/5/9/1.1.2009/".
QString tradePath(QStringList segments)
{
    return KVTradeServices::basePath + segments.join(QLatin1Char('/')) + QLatin1Char('/');
}

QString tradeId(std::int64_t id)
{
    return QString::number(id);
}

// A null and an empty reason both give an empty map, which postForm turns into a request without a
// body.
QMap<QString, QString> tradeReason(const QString &reason)
{
    if (reason.isEmpty())
        return {};
    return {{QStringLiteral("reason"), reason}};
}

} // namespace

KVTradeServices::KVTradeServices(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVTradeServices::postForm(QString path, QMap<QString, QString> fields) const
{
    Call call{.method = HttpMethod::post,
        .path = std::move(path),
        .headers = {{QStringLiteral("Content-type"), QStringLiteral("application/x-www-form-urlencoded")}}};
    // Without fields the body stays unset, though the form content type is still sent.
    if (!fields.isEmpty())
        call.body = Utils::buildBodyString(fields).toUtf8();
    return send(std::move(call));
}

QCoro::Task<RawAnswer> KVTradeServices::pickupShift(QString reason, QDate date, std::int64_t shiftId) const
{
    return postForm(
        tradePath({QStringLiteral("pickupShiftWithReason"), KVRequestService::pathDate(date), tradeId(shiftId)}),
        tradeReason(reason));
}

QCoro::Task<RawAnswer> KVTradeServices::cancelPickup(QDate date, std::int64_t shiftId) const
{
    // No method is named here, so the call goes out with the default of Call; the day and the
    // shift together name the pick-up to cancel.
    return send(
        {.path = tradePath({QStringLiteral("cancelPickup"), KVRequestService::pathDate(date), tradeId(shiftId)})});
}

QCoro::Task<RawAnswer> KVTradeServices::releaseShift(QString reason, QDate date, std::int64_t shiftId,
    std::int64_t reasonCode, std::optional<std::int64_t> targetEmployeeId) const
{
    QMap<QString, QString> fields = tradeReason(reason);
    // Tests whether a target was given, not its value, so an id of 0 would be sent too. With no
    // reason and target 12, "targetEmployeeId" is the only field.
    if (targetEmployeeId)
        fields.insert(QStringLiteral("targetEmployeeId"), tradeId(*targetEmployeeId));
    return postForm(tradePath({QStringLiteral("releaseShiftWithReason"), KVRequestService::pathDate(date),
                        tradeId(shiftId), tradeId(reasonCode)}),
        std::move(fields));
}

QCoro::Task<RawAnswer> KVTradeServices::cancelRelease(QDate date, std::int64_t shiftId) const
{
    return send(
        {.path = tradePath({QStringLiteral("cancelRelease"), KVRequestService::pathDate(date), tradeId(shiftId)})});
}

QCoro::Task<RawAnswer> KVTradeServices::swaps(QDate date, std::int64_t shiftId) const
{
    return send({.path = tradePath({QStringLiteral("swaps"), KVRequestService::pathDate(date), tradeId(shiftId)})});
}

QCoro::Task<RawAnswer> KVTradeServices::swapShift(
    QDate date, std::int64_t shiftId, std::int64_t swapShiftId, std::int64_t reasonCode, QString reason) const
{
    // A swap always names its reason, an empty one too: only pick-ups and releases leave it out.
    return postForm(tradePath({QStringLiteral("swapWithReason"), KVRequestService::pathDate(date), tradeId(shiftId),
                        tradeId(swapShiftId), tradeId(reasonCode)}),
        {{QStringLiteral("reason"), reason}});
}

// The last parameter is called tradeIdValue because the name tradeId would hide the helper used in
// the path. The shift comes before the trade in the address.
QCoro::Task<RawAnswer> KVTradeServices::acceptSwap(QDate date, std::int64_t shiftId, std::int64_t tradeIdValue) const
{
    return send({.path = tradePath({QStringLiteral("acceptSwap"), KVRequestService::pathDate(date), tradeId(shiftId),
                     tradeId(tradeIdValue)})});
}

QCoro::Task<RawAnswer> KVTradeServices::approveTrade(
    QString reason, std::int64_t tradeIdValue, std::int64_t employeeId) const
{
    // The trade comes before the employee. Both ids are plain integers, so swapping them would
    // compile unnoticed.
    return postForm(tradePath({QStringLiteral("approveWithReason"), tradeId(tradeIdValue), tradeId(employeeId),
                        QStringLiteral("1.1.2009")}),
        tradeReason(reason));
}

QCoro::Task<RawAnswer> KVTradeServices::denyTrade(
    QString reason, std::int64_t tradeIdValue, std::int64_t employeeId) const
{
    // Same segments and form as approveTrade apart from the action name, so a change to the shared
    // layout belongs in both.
    return postForm(tradePath({QStringLiteral("denyWithReason"), tradeId(tradeIdValue), tradeId(employeeId),
                        QStringLiteral("1.1.2009")}),
        tradeReason(reason));
}

} // namespace kv
