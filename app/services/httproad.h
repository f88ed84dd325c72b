#pragma once

#include "mobilecore/network/redirectrule.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/network/requestdescription.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <exception>
#include <optional>

class QNetworkAccessManager;

namespace kv {

/** The error domain of failed transfers; the codes are the platform's URL error codes. */
inline constexpr const char *urlTransferErrorDomain = "URLTransferErrorDomain";

/** The platform's URL error codes the older roads report. */
enum class URLTransferError : int {
    unknown = -1,
    cancelled = -999,
    timedOut = -1001,
    cannotFindHost = -1003,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    notConnectedToInternet = -1009,
    /** Also a redirect the request may not follow. */
    badServerResponse = -1011,
    /** The answer is larger than the road accepts. */
    dataLengthExceedsMaximum = -1103,
    secureConnectionFailed = -1200,
};

/** The limits every transfer of the older roads keeps. */
struct HttpRoadSettings {
    /** The older services' own time-out (whole transfer). */
    std::chrono::milliseconds timeout{30000};
    /** The platform's usual time-out, for requests made with the default settings (images, pages). */
    std::chrono::milliseconds defaultTimeout{60000};
    /** Larger answers are refused: the transfer stops there. */
    qint64 maximumBodySize = qint64{16} * 1024 * 1024;
    /** Redirects one request may follow (same origin only, as for every call to the server). */
    int maximumRedirects = 5;
};

/** Header names compared without case: sets `name`, replacing a field of any spelling of it. */
void setHeaderField(HttpHeaders &headers, const QString &name, const QString &value);
/** The value of `name` in any spelling; none when absent. */
[[nodiscard]] std::optional<QString> headerField(const HttpHeaders &headers, const QString &name);

/** One request of an older road, ready to go. */
struct RoadRequest {
    QUrl url;
    HttpMethod method = HttpMethod::get;
    HttpHeaders headers;
    QByteArray body;
    /** When set, the body is this file's content, read while it is sent (in place of `body`). */
    QString bodyFile{};
    /** The older services' time-out, or the platform's usual one. */
    bool platformDefaultTimeout = false;
    /** The redirect rule of every call to the server: none for a call that carries credentials. */
    RedirectRule redirects = RedirectRule::sameOrigin;
    /** The address carries a credential: it never reaches a log or an error text. */
    bool addressHoldsSecret = false;
};

/** The HTTP part of an answer. */
struct RoadResponse {
    int statusCode = 0;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;

    /** The first header of that name (without case); empty when absent. */
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] bool isSuccess() const { return http::isSuccess(statusCode); }
};

/** What an older service hands its caller: the body, the HTTP response and the error, each possibly absent. */
struct RawAnswer {
    std::optional<QByteArray> data;
    std::optional<RoadResponse> response;
    std::exception_ptr error;
};

/**
 * Sends the requests of the older roads over the app's network manager, under the transfer rules of
 * every call to the server (guardedTransfer): the time-out covers the whole transfer, answers past the
 * size limit (the road's or the manager's, the lower) are cut off with an error, redirects are followed
 * only within the same origin (and not at all where the request says so), and a failure below HTTP
 * becomes an error of the URL transfer domain with the platform's code. Never logs headers or bodies;
 * an address that holds a credential is logged and reported by its origin only.
 */
class HttpRoad {
public:
    explicit HttpRoad(QNetworkAccessManager *network, HttpRoadSettings settings = {});

    [[nodiscard]] QCoro::Task<RawAnswer> send(RoadRequest request) const;
    [[nodiscard]] const HttpRoadSettings &settings() const { return m_settings; }

private:
    QPointer<QNetworkAccessManager> m_network;
    HttpRoadSettings m_settings;
};

/** An error of the URL transfer domain. */
[[nodiscard]] std::exception_ptr urlTransferError(URLTransferError code, const QString &description);

} // namespace kv
