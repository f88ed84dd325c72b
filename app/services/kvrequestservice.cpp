/*
 * Builds the calls for requests off and time-off sets, from asking and listing to approving,
 * changing and deleting, and passes them to the inherited send(). Dates take the form of
 * pathDate() and shifts the form of shiftMask(), a string the caller makes first and hands to
 * add() or addTimeOff(). A reason travels in the body, as a form field in some calls and as bare
 * text in others, so the two styles must not be mixed up.
 */
#include "services/kvrequestservice.h"

#include "foundation/utils.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QUrl>

namespace kv {

namespace {

HttpHeaders olderRequestFormContent()
{
    return {{QStringLiteral("Content-type"), QStringLiteral("application/x-www-form-urlencoded")}};
}

QString olderRequestId(std::int64_t id)
{
    return QString::number(id);
}

// A mask from outside stays one path segment whatever it holds.
QString olderRequestSegment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QByteArray olderRequestForm(const QMap<QString, QString> &fields)
{
    return Utils::buildBodyString(fields).toUtf8();
}

} // namespace

KVRequestService::KVRequestService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

// Month, day and year without padding, except that the year has at least four digits: 5 March 2024
// is "3.5.2024". An invalid QDate has zero for all three parts and gives "0.0.0000".
// KVReportsService writes its dates with this too, so a change here reaches the reports.
QString KVRequestService::pathDate(QDate date)
{
    return QString::number(date.month()) + QLatin1Char('.') + QString::number(date.day()) + QLatin1Char('.')
        + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

QString KVRequestService::shiftMask(
    const std::vector<std::int64_t> &storeShiftIds, const std::set<std::int64_t> &chosen)
{
    QString mask;
    mask.reserve(static_cast<qsizetype>(storeShiftIds.size()));
    // The position carries the meaning, so storeShiftIds must be in the order the server expects.
    // Shifts 11, 12, 13 with 12 chosen give "010". A chosen id that the store does not list leaves
    // no trace, and an empty store list gives an empty mask.
    for (const std::int64_t id : storeShiftIds)
        mask += chosen.contains(id) ? QLatin1Char('1') : QLatin1Char('0');
    return mask;
}

QCoro::Task<RawAnswer> KVRequestService::approve(
    std::int64_t employeeId, std::int64_t requestSetId, QString reason) const
{
    Call call{.method = HttpMethod::post,
        .path = basePath + QStringLiteral("approve/") + olderRequestId(employeeId) + QLatin1Char('/')
            + olderRequestId(requestSetId),
        .headers = olderRequestFormContent()};
    // With an empty reason the body stays unset, though the form header is still sent;
    // updateTimeOffSet() differs and sends the field even when it is empty.
    if (!reason.isEmpty())
        call.body = olderRequestForm({{QStringLiteral("reason"), reason}});
    return send(std::move(call));
}

QCoro::Task<RawAnswer> KVRequestService::deny(std::int64_t employeeId, std::int64_t requestSetId, QString reason) const
{
    // Same layout as approve(), employee before request set; both ids are plain integers, so
    // swapping them would compile unnoticed.
    Call call{.method = HttpMethod::post,
        .path = basePath + QStringLiteral("deny/") + olderRequestId(employeeId) + QLatin1Char('/')
            + olderRequestId(requestSetId),
        .headers = olderRequestFormContent()};
    if (!reason.isEmpty())
        call.body = olderRequestForm({{QStringLiteral("reason"), reason}});
    return send(std::move(call));
}

QCoro::Task<RawAnswer> KVRequestService::add(
    QDate start, QDate end, OlderRequestKind kind, QString shiftMask, QString reason) const
{
    // Any kind other than requestOff is sent as "1", so a new enumerator would need its own code
    // here.
    const QString code = kind == OlderRequestKind::requestOff ? QStringLiteral("0") : QStringLiteral("1");
    // The reason is the whole body as UTF-8 text, without a field name or a form header. A request
    // off from 5 to 7 March 2024 with mask "010" ends in "add/3.5.2024/3.7.2024/0/010/".
    return send({.method = HttpMethod::post,
        .path = basePath + QStringLiteral("add/") + pathDate(start) + QLatin1Char('/') + pathDate(end)
            + QLatin1Char('/') + code + QLatin1Char('/') + olderRequestSegment(shiftMask) + QLatin1Char('/'),
        .body = reason.toUtf8()});
}

QCoro::Task<RawAnswer> KVRequestService::deleteRequest(std::int64_t requestId) const
{
    return send({.path = basePath + QStringLiteral("delete/") + olderRequestId(requestId) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVRequestService::get(QDate start, QDate end) const
{
    return send({.path
        = basePath + QStringLiteral("get/") + pathDate(start) + QLatin1Char('/') + pathDate(end) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVRequestService::updateRequest(std::int64_t requestId, QString reason, QDate today) const
{
    // The start and end fields are a window of one year from the given day, not dates of the
    // request itself. addYears() falls back to the last day of February: 29 February 2024 gives
    // "2.29.2024" and "2.28.2025".
    return send({.method = HttpMethod::post,
        .path = basePath + QStringLiteral("update/"),
        .headers = olderRequestFormContent(),
        .body = olderRequestForm(
            {{QStringLiteral("start"), pathDate(today)}, {QStringLiteral("end"), pathDate(today.addYears(1))},
                {QStringLiteral("requestId"), olderRequestId(requestId)}, {QStringLiteral("reason"), reason}})});
}

QCoro::Task<RawAnswer> KVRequestService::getTimeOff(QDate start, QDate end) const
{
    // No slash closes this path, whereas get() ends with one.
    return send(
        {.path = basePath + QStringLiteral("getTimeOff/") + pathDate(start) + QLatin1Char('/') + pathDate(end)});
}

QCoro::Task<RawAnswer> KVRequestService::addTimeOff(QDate start, QDate end, QString shiftMask, QString reason) const
{
    // Laid out like add() but without the kind code, so the mask follows the end date directly.
    return send({.method = HttpMethod::post,
        .path = basePath + QStringLiteral("addTimeOff/") + pathDate(start) + QLatin1Char('/') + pathDate(end)
            + QLatin1Char('/') + olderRequestSegment(shiftMask) + QLatin1Char('/'),
        .body = reason.toUtf8()});
}

QCoro::Task<RawAnswer> KVRequestService::updateTimeOffSet(std::int64_t requestSetId, QString reason) const
{
    // The path is spelled "Timeoff" here and "TimeOff" in the neighbouring calls; it goes out
    // exactly as written.
    return send({.method = HttpMethod::post,
        .path = basePath + QStringLiteral("updateTimeoffSet/") + olderRequestId(requestSetId) + QLatin1Char('/'),
        .headers = olderRequestFormContent(),
        .body = olderRequestForm({{QStringLiteral("reason"), reason}})});
}

QCoro::Task<RawAnswer> KVRequestService::deleteTimeOffSet(std::int64_t requestSetId) const
{
    return send({.path = basePath + QStringLiteral("deleteTimeOffSet/") + olderRequestId(requestSetId)});
}

} // namespace kv
