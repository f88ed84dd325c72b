/*
 * Requests travel two ways here. The preload calls go through the inherited send(), while images
 * and mobile pages get a RoadRequest of their own, sent over an HttpRoad built from the context's
 * network and settings. Addresses are checked by validAddress() first, and a failed check becomes
 * a finished answer holding an error, so callers await logoPath() and mlurvanePath() the same way
 * in both cases.
 */
#include "services/kvpreloadservice.h"

#include "authorization/kvauthorization.h"
#include "mobilecore/network/domainerror.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

// Wraps a finished answer in a task for callers that are not coroutines themselves. The parameter
// is taken by value so that it lives in the coroutine's own frame.
QCoro::Task<RawAnswer> preloadAnswerNow(RawAnswer answer)
{
    co_return answer;
}

RawAnswer noAddressAnswer()
{
    RawAnswer answer;
    // The error is stored in the answer, not thrown, so the caller finds it where it looks for a
    // failed transfer.
    answer.error = std::make_exception_ptr(
        DomainError(QString::fromLatin1(urlTransferErrorDomain), int(URLTransferError::badServerResponse),
            ErrorUserInfo{QStringLiteral("The address is not valid."), {}, nullptr}));
    return answer;
}

std::optional<QUrl> validAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    // QUrl also counts a relative reference such as "/kv/a.png" as valid, so scheme and host are
    // tested too. This is what yields no address when the server address is empty.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

KVPreloadService::KVPreloadService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVPreloadService::preloads() const
{
    return send({.path = QStringLiteral("/kv/rest/preload/employee/v2")});
}

QCoro::Task<RawAnswer> KVPreloadService::markPreloadAsViewed(std::int64_t preloadId) const
{
    return send({.path = QStringLiteral("/kv/rest/preload/employee/viewed/") + QString::number(preloadId)});
}

std::optional<RoadRequest> KVPreloadService::requestForLogoPath(const QString &path) const
{
    const auto server = validAddress(m_context.serverURL ? m_context.serverURL() : QString());
    // The path must bring its own leading slash: "/a.png" gives "/kv/a.png", but "a.png" would
    // give "/kva.png".
    const QUrl relative(QStringLiteral("/kv") + path, QUrl::StrictMode);
    if (!server || !relative.isValid())
        return std::nullopt;
    RoadRequest request;
    // The reference starts with "/", so resolving replaces any path of the server address: with a
    // server path "/app", "/a.png" ends at "/kv/a.png". urlForLogoPath() concatenates instead and
    // ends at "/app/kv/a.png".
    request.url = server->resolved(relative);
    request.platformDefaultTimeout = true;
    // Images are not authorised: the server knows the client by its pod alone.
    if (m_context.authorization)
        if (const auto pod = m_context.authorization->clientPod())
            request.headers.insert(QStringLiteral("Client-Pod"), *pod);
    return request;
}

QCoro::Task<RawAnswer> KVPreloadService::logoPath(const QString &path) const
{
    auto request = requestForLogoPath(path);
    if (!request)
        return preloadAnswerNow(noAddressAnswer());
    const HttpRoad road(m_context.network, m_context.settings);
    return road.send(std::move(*request));
}

std::optional<QUrl> KVPreloadService::urlForLogoPath(const QString &path) const
{
    return validAddress((m_context.serverURL ? m_context.serverURL() : QString()) + QStringLiteral("/kv") + path);
}

std::optional<QUrl> KVPreloadService::urlForMobileLurvanePath(const QString &path) const
{
    return validAddress(
        (m_context.serverURL ? m_context.serverURL() : QString()) + QStringLiteral("/kv/jsp/preload/mlurvane/") + path);
}

QCoro::Task<RawAnswer> KVPreloadService::mlurvanePath(const QString &path) const
{
    const auto base = validAddress(
        (m_context.serverURL ? m_context.serverURL() : QString()) + QStringLiteral("/kv/jsp/preload/mlurvane/"));
    const QUrl relative(path, QUrl::StrictMode);
    if (!base || !relative.isValid())
        return preloadAnswerNow(noAddressAnswer());
    RoadRequest request;
    // The base's closing slash matters: without it, resolving would drop "mlurvane". "a.jsp" lands
    // below the base, while "/a.jsp" replaces its whole path. An empty path is not a valid QUrl
    // and has already ended in the error answer.
    request.url = base->resolved(relative);
    request.platformDefaultTimeout = true;
    const HttpRoad road(m_context.network, m_context.settings);
    return road.send(std::move(request));
}

std::optional<QUrl> KVPreloadService::urlForIPlanexPath(const QString &path) const
{
    return validAddress(
        (m_context.serverURL ? m_context.serverURL() : QString()) + QStringLiteral("/kv/jsp/preload/iPlanex/") + path);
}

} // namespace kv
