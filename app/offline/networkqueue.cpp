/*
 * Turns a request into a row that can be stored and a row back into a request. makeNetworkQueue()
 * writes the headers as a JSON map without the authorization, and asURLRequest() reads that map
 * and puts in the session's current one. The two have to agree on each field's form: the URL as
 * encoded text, the method by name, an empty body as none. What cannot be converted is thrown as
 * an OutgoingURLRequestError, which the replay takes as a reason to set the row aside.
 */
#include "offline/networkqueue.h"

#include "dto/coding/json.h"
#include "dto/util/stringhelpers.h"

#include <QUuid>

#include <map>

namespace kv {

namespace {

using StoredHeaders = std::map<QString, QString>;

constexpr auto authorizationField = u"Authorization";
constexpr auto clientPodField = u"Client-Pod";

// HTTP field names ignore case but the stored map does not, so "authorization" has to be
// recognised here as well.
bool sameFieldName(const QString &a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Gives 36 characters, upper-case hex digits with four hyphens and no braces. Ids are text, so the
// fixed case matters when they are compared.
QString newOperationUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

NetworkMultipart NetworkMultipart::make(
    QByteArray data, QString name, std::optional<QString> fileName, std::optional<QString> mimeType)
{
    NetworkMultipart part;
    part.data = std::move(data);
    part.name = std::move(name);
    part.fileName = std::move(fileName);
    part.mimeType = std::move(mimeType);
    return part;
}

const HttpHeaders &offlineHeader()
{
    static const HttpHeaders header{{QStringLiteral("OfflineData"), QStringLiteral("true")}};
    return header;
}

OutgoingURLRequestError OutgoingURLRequestError::invalid(std::optional<QString> urlString)
{
    OutgoingURLRequestError error(Kind::invalid,
        urlString ? QByteArrayLiteral("The stored URL is not one: ") + urlString->toUtf8()
                  : QByteArrayLiteral("The request has no URL"));
    // Moved only now, since the message above is built from it.
    error.m_urlString = std::move(urlString);
    return error;
}

OutgoingURLRequestError OutgoingURLRequestError::responseError(int code)
{
    OutgoingURLRequestError error(Kind::responseError, "The server answered " + QByteArray::number(code));
    error.m_code = code;
    return error;
}

OutgoingURLRequestError OutgoingURLRequestError::invalidHTTPMethod()
{
    return {Kind::invalidHTTPMethod, "The request has no HTTP method"};
}

OutgoingURLRequestError OutgoingURLRequestError::invalidClientDetails()
{
    return {Kind::invalidClientDetails, "The request has no user or client id"};
}

OutgoingURLRequestError OutgoingURLRequestError::lifeCycleError()
{
    return {Kind::lifeCycleError, "The stored request could not be sent"};
}

// A non-empty key among the stored headers wins. Otherwise the id and the sequence form it: id
// "AB" with sequence 7 gives "AB.7" on each attempt, while a copy stored with sequence 8 gets
// "AB.8" and counts as a new write.
QString idempotencyKeyOf(const NetworkQueue &row)
{
    if (row.httpHeaders) {
        try {
            for (const auto &[name, value] : json::decode<StoredHeaders>(*row.httpHeaders)) {
                if (sameFieldName(name, idempotencyKeyField) && !value.isEmpty())
                    return value;
            }
        } catch (const json::DecodingError &) {
            // Damaged headers: the key below still names this copy.
        }
    }
    return row.operationId + u'.' + QString::number(row.storeSequence);
}

NetworkQueue makeNetworkQueue(const UrlRequest &request, const NetworkQueueContext &context, const QDateTime &now)
{
    NetworkQueue row;
    if (context.operationId)
        row.operationId = *context.operationId;
    // An empty URL or a missing user or company id is refused before anything is filled in, so a
    // row that could not be replayed is not returned.
    if (request.url.isEmpty())
        throw OutgoingURLRequestError::invalid(std::nullopt);
    if (context.employeeId == notFoundMarker || context.companyId == notFoundMarker)
        throw OutgoingURLRequestError::invalidClientDetails();

    row.created = now.toUTC();
    row.urlString = request.url.toString(QUrl::FullyEncoded);
    row.httpMethod = QString::fromLatin1(httpMethodName(request.method));
    // An empty body is left unset; asURLRequest() turns an unset one back into an empty body.
    if (!request.body.isEmpty())
        row.requestData = request.body;
    row.companyId = context.companyId;
    row.employeeId = context.employeeId;
    row.kvAppModuleId = std::int64_t(appModuleRawValue(context.moduleId));
    row.assosiatedObjectId = context.assosiatedObjectId;
    row.outgoingMetaAction = context.outgoingMetaAction;
    row.outgoingCompletionMessage = context.outgoingCompletionMessage;

    // A request without headers gets no offline mark either, and asURLRequest() later returns it
    // without headers and without asking for a logout.
    if (request.headers) {
        StoredHeaders stored;
        for (auto it = request.headers->cbegin(); it != request.headers->cend(); ++it) {
            // The token is a secret and expires: the replay sends the session's current one.
            if (!sameFieldName(it.key(), authorizationField))
                stored[it.key()] = it.value();
        }
        // Added last, so the offline mark replaces a header of the same name from the request.
        for (auto it = offlineHeader().cbegin(); it != offlineHeader().cend(); ++it)
            stored[it.key()] = it.value();
        row.httpHeaders = json::encode(stored);
    }
    row.multipartsData = context.multipartsData;
    return row;
}

std::optional<QUrl> decodeURL(const NetworkQueue &row)
{
    if (!canBeRepresentedAsUrl(row.urlString))
        return std::nullopt;
    return QUrl(row.urlString, QUrl::StrictMode);
}

// Knows four methods. Another name, such as PATCH, gives nothing, which the replay and
// asURLRequest() turn into an `invalid` error.
std::optional<HttpMethod> httpMethodFromName(const QString &name)
{
    const QString upper = name.toUpper();
    for (const HttpMethod method : {HttpMethod::get, HttpMethod::post, HttpMethod::put, HttpMethod::delete_}) {
        if (upper == QLatin1String(httpMethodName(method)))
            return method;
    }
    return std::nullopt;
}

RebuiltRequest asURLRequest(const NetworkQueue &row, const HttpHeaders &sessionHeaders)
{
    const auto url = decodeURL(row);
    const auto method = httpMethodFromName(row.httpMethod);
    if (!url || !method)
        throw OutgoingURLRequestError::invalid(row.urlString);

    RebuiltRequest rebuilt;
    rebuilt.request.url = *url;
    rebuilt.request.method = *method;
    rebuilt.request.body = row.requestData.value_or(QByteArray());
    if (!row.httpHeaders)
        return rebuilt;

    StoredHeaders stored;
    // The session must bring an authorization, and the stored headers must be readable. If either
    // fails, the request comes back with no headers and `logoutRequired` set, and the caller
    // decides whether to send it.
    bool usable = sessionHeaders.contains(QString::fromUtf16(authorizationField));
    if (usable) {
        try {
            stored = json::decode<StoredHeaders>(*row.httpHeaders);
        } catch (const json::DecodingError &) {
            usable = false;
        }
    }
    if (!usable) {
        rebuilt.logoutRequired = true;
        return rebuilt;
    }
    HttpHeaders headers;
    for (const auto &[name, value] : stored) {
        // Skipped here too, so that a stored "authorization" in another case cannot go out beside
        // the session's.
        if (!sameFieldName(name, authorizationField))
            headers.insert(name, value);
    }
    headers.insert(
        QString::fromUtf16(authorizationField), sessionHeaders.value(QString::fromUtf16(authorizationField)));
    const QString clientPod = QString::fromUtf16(clientPodField);
    // The session's value replaces the stored one; when the session has none, the stored one
    // stays.
    if (sessionHeaders.contains(clientPod))
        headers.insert(clientPod, sessionHeaders.value(clientPod));
    rebuilt.request.headers = std::move(headers);
    return rebuilt;
}

} // namespace kv
