/*
 * Builds the store log's REST calls and sends them through the base class. A typical call composes
 * a path from the journal's base path, ids and a start time, adds the "Version" header through
 * versioned or onCopy, and then gives the client away to perform or performAnswer. versioned also
 * writes to the shared client, so the order of earlier calls decides which version later ones
 * carry. Writes that the server may refuse are wrapped in translatingFailure, which turns chosen
 * failures into app errors.
 */
#include "services/kvstorelogsservice.h"

#include "mobilecore/network/kverr.h"
#include "services/multipartbody.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QLocale>

#include <cmath>

namespace kv {

namespace {

const QString storeLogVersionTwo = QStringLiteral("2");

QString storeLogDateText(Instant date)
{
    return KVStoreLogsService::millisecondsText(date.toUDate());
}

QString storeLogStartQuery(double milliseconds)
{
    // Takes a value already in milliseconds, for callers that hold logDate as a number;
    // storeLogDateText is the counterpart for an Instant.
    return QStringLiteral("?start=") + KVStoreLogsService::millisecondsText(milliseconds);
}

// "<base>/<entry>/", then "<reply>/" when there is one.
QString storeLogAttachmentPrefix(StoreLogJournal journal, std::int64_t entryId, std::optional<std::int64_t> replyId)
{
    // The result ends in a slash so callers can append "attachment" directly: entry 12 gives
    // "<base>/12/", and with reply 5 "<base>/12/5/".
    QString path
        = KVStoreLogsService::basePath(journal) + QLatin1Char('/') + QString::number(entryId) + QLatin1Char('/');
    if (replyId)
        path += QString::number(*replyId) + QLatin1Char('/');
    return path;
}

// The logDate of a new entry's body, as the path writes it: a number in milliseconds, or a text as it is.
QString storeLogBodyDate(const older::JSONObject &body)
{
    const older::JSONValue *value = body.find(QStringLiteral("logDate"));
    // A missing or null logDate gives an empty text, so createEntry's path then ends in "?start="
    // with no value.
    if (!value || value->isNull())
        return {};
    if (value->isString())
        return value->toString();
    return KVStoreLogsService::millisecondsText(value->toDouble());
}

// A 409 means the entry is too old or another user has read it.
[[noreturn]] void rethrowStoreLogConflict(const KVWebServiceClientError &failure)
{
    // Only the conflict changes its type; callers still see every other failure with its own
    // status code.
    if (failure.statusCode() == 409)
        throw errorWith(KVErr::entryNotEditable);
    throw failure;
}

// The server refuses a delete of an entry or a reply it keeps locked in more than one way; each reads as
// the entry no longer editable.
[[noreturn]] void rethrowStoreLogDeleteRefusal(const KVWebServiceClientError &)
{
    throw errorWith(KVErr::entryNotEditable);
}

} // namespace

std::exception_ptr replyStatusError()
{
    // Returned as a pointer rather than thrown, so createReply and updateReply can raise the same
    // error with std::rethrow_exception. The texts are translated on each call and follow the
    // language installed at that time.
    return std::make_exception_ptr(errorWith(KVErr::code23,
        ErrorUserInfo{QCoreApplication::translate("Localizable", "Response was different than 200"),
            QCoreApplication::translate("Localizable", "Error"), nullptr}));
}

KVStoreLogsService::KVStoreLogsService(KVWebClientHost &host) : KVWebServiceClient(host)
{
}

KVStoreLogsService::Client KVStoreLogsService::sharedClient(KVWebClientHost &host)
{
    return host.sharedClient<KVStoreLogsService>();
}

void KVStoreLogsService::resetClient(KVWebClientHost &host)
{
    host.resetClient<KVStoreLogsService>();
}

QString KVStoreLogsService::basePath(StoreLogJournal journal)
{
    return journal == StoreLogJournal::dailyLog ? QStringLiteral("/kv/rest/qtl/storelog/dailylog")
                                                : QStringLiteral("/kv/rest/qtl/storelog/staffjournal");
}

QString KVStoreLogsService::millisecondsText(double milliseconds)
{
    // NaN and infinity have no usable form in a query, so they are written as "0".
    if (!std::isfinite(milliseconds))
        return QStringLiteral("0");
    // The limit 9e15 lies just under 2^53, so every whole double below it is exact and fits a
    // qint64. 1700000000000.0 becomes "1700000000000".
    if (std::trunc(milliseconds) == milliseconds && std::fabs(milliseconds) < 9e15)
        return QString::number(static_cast<qint64>(milliseconds));
    // Fractions and very large values get here. The 'f' format avoids an exponent such as
    // "1.7e+12", and the shortest form keeps only the digits needed: 1700000000000.5 stays
    // "1700000000000.5".
    return QString::number(milliseconds, 'f', QLocale::FloatingPointShortest);
}

HttpHeaders KVStoreLogsService::serviceHeaders() const
{
    // Until versioned has run on this client there is no header to add; afterwards the stored
    // value is offered for its requests.
    if (!m_version)
        return {};
    return {{QStringLiteral("Version"), *m_version}};
}

KVWebServiceClient::JSONCall KVStoreLogsService::versioned(const Client &client, JSONCall call, const QString &version)
{
    // The const reference protects only the pointer, not the client behind it, so this write is
    // seen by everyone who shares the client. The pointer is dereferenced and must not be null.
    client->m_version = version;
    call.headers.insert(QStringLiteral("Version"), version);
    return call;
}

KVWebServiceClient::JSONCall KVStoreLogsService::onCopy(JSONCall call, const QString &version)
{
    // Takes no client at all, which is what guarantees that m_version stays as it was.
    call.headers.insert(QStringLiteral("Version"), version);
    return call;
}

QCoro::Task<std::optional<QByteArray>> KVStoreLogsService::entries(
    Client client, StoreLogJournal journal, Instant start, Instant end)
{
    JSONCall call{.path = basePath(journal) + QStringLiteral("?start=") + storeLogDateText(start)
            + QStringLiteral("&end=") + storeLogDateText(end)};
    // Must come before the client is moved into perform: versioned writes through the pointer, and
    // a moved-from shared_ptr is null. The other calls that use versioned depend on the same
    // order.
    call = versioned(client, std::move(call), storeLogVersionTwo);
    return perform(std::move(client), std::move(call));
}

QCoro::Task<std::optional<QByteArray>> KVStoreLogsService::createEntry(
    Client client, StoreLogJournal journal, older::JSONObject body)
{
    // Members of a braced initializer are evaluated in order, so storeLogBodyDate reads logDate
    // before the body is moved into parameters. Moving the body out earlier would lose the date.
    JSONCall call{.method = HttpMethod::post,
        .path = basePath(journal) + QStringLiteral("/?start=") + storeLogBodyDate(body),
        .parameters = older::JSONValue(std::move(body))};
    call = versioned(client, std::move(call), storeLogVersionTwo);
    return perform(std::move(client), std::move(call));
}

QCoro::Task<std::optional<QByteArray>> KVStoreLogsService::updateEntry(
    Client client, StoreLogJournal journal, std::int64_t logId, double logDate, older::JSONObject body)
{
    JSONCall call{.method = HttpMethod::put,
        .path = basePath(journal) + QLatin1Char('/') + QString::number(logId) + storeLogStartQuery(logDate),
        .parameters = older::JSONValue(std::move(body))};
    call = versioned(client, std::move(call), storeLogVersionTwo);
    // The wrapper sits around the task, so a 409 is already KVErr::entryNotEditable when the await
    // below throws.
    auto sent = translatingFailure(perform(std::move(client), std::move(call)), rethrowStoreLogConflict);
    std::optional<QByteArray> answer = co_await std::move(sent);
    co_return answer;
}

QCoro::Task<void> KVStoreLogsService::deleteEntry(
    Client client, StoreLogJournal journal, std::int64_t logId, double logDate)
{
    JSONCall call{.method = HttpMethod::delete_,
        .path = basePath(journal) + QLatin1Char('/') + QString::number(logId) + storeLogStartQuery(logDate),
        .readsJSON = false};
    // The version goes on this request only, so a delete does not change what
    // staffJournalSetupEmployee or the attachment calls send afterwards.
    call = onCopy(std::move(call), storeLogVersionTwo);
    auto sent = translatingFailure(performAnswer(std::move(client), std::move(call)), rethrowStoreLogDeleteRefusal);
    (void)co_await std::move(sent);
}

QCoro::Task<std::optional<QByteArray>> KVStoreLogsService::entry(
    Client client, StoreLogJournal journal, std::int64_t logId, std::optional<Instant> start)
{
    QString path = basePath(journal) + QLatin1Char('/') + QString::number(logId);
    // Without a start the query is left out entirely, rather than sent empty.
    if (start)
        path += QStringLiteral("?start=") + storeLogDateText(*start);
    JSONCall call{.path = path};
    call = versioned(client, std::move(call), storeLogVersionTwo);
    return perform(std::move(client), std::move(call));
}

QCoro::Task<std::optional<QByteArray>> KVStoreLogsService::search(
    Client client, StoreLogJournal journal, Instant start, Instant end, older::JSONObject searchBody)
{
    JSONCall call{.method = HttpMethod::post,
        .path = basePath(journal) + QStringLiteral("/search?start=") + storeLogDateText(start) + QStringLiteral("&end=")
            + storeLogDateText(end),
        .parameters = older::JSONValue(std::move(searchBody))};
    call = versioned(client, std::move(call), storeLogVersionTwo);
    // performAnswer is used instead of perform because the status code is needed: a 204, for
    // example, is no failed call but still must not pass as a search result.
    auto sent = performAnswer(std::move(client), std::move(call));
    ClientAnswer answer = co_await std::move(sent);
    if (answer.statusCode != 200)
        throw errorWith(KVErr::unexpectedStatusCode);
    std::optional<QByteArray> data = std::move(answer.data);
    co_return data;
}

QCoro::Task<std::optional<QByteArray>> KVStoreLogsService::setup(Client client, StoreLogJournal journal)
{
    JSONCall call{.path = basePath(journal) + QStringLiteral("/setup")};
    call = versioned(client, std::move(call), storeLogVersionTwo);
    return perform(std::move(client), std::move(call));
}

QCoro::Task<std::optional<QByteArray>> KVStoreLogsService::staffJournalSetupEmployee(Client client)
{
    // The path is fixed and independent of basePath, so no journal is asked for. Adding versioned
    // here would change the shared client for later calls.
    JSONCall call{.path = QStringLiteral("/kv/rest/qtl/tasklist/employee?overrideDefaultPerm=true&active=false")};
    return perform(std::move(client), std::move(call));
}

QCoro::Task<std::optional<QByteArray>> KVStoreLogsService::createReply(
    Client client, StoreLogJournal journal, std::int64_t logId, Instant logDate, older::JSONObject body)
{
    JSONCall call{.method = HttpMethod::post,
        .path = basePath(journal) + QLatin1Char('/') + QString::number(logId) + QStringLiteral("/reply?start=")
            + storeLogDateText(logDate),
        .parameters = older::JSONValue(std::move(body))};
    call = onCopy(std::move(call), storeLogVersionTwo);
    auto sent = performAnswer(std::move(client), std::move(call));
    ClientAnswer answer = co_await std::move(sent);
    // Failed calls have already thrown at the await, so this check sorts out the remaining
    // successes: a 201 raises error 23 even though the server accepted the request.
    if (answer.statusCode != 200)
        std::rethrow_exception(replyStatusError());
    std::optional<QByteArray> data = std::move(answer.data);
    co_return data;
}

QCoro::Task<void> KVStoreLogsService::updateReply(Client client, StoreLogJournal journal, std::int64_t logId,
    std::int64_t replyId, Instant logDate, older::JSONObject body)
{
    JSONCall call{.method = HttpMethod::put,
        .path = basePath(journal) + QLatin1Char('/') + QString::number(logId) + QLatin1Char('/')
            + QString::number(replyId) + QStringLiteral("?start=") + storeLogDateText(logDate),
        .parameters = older::JSONValue(std::move(body)),
        .readsJSON = false};
    call = onCopy(std::move(call), storeLogVersionTwo);
    // Two checks apply in turn: a 409 arrives as an exception and is translated here, while a
    // success other than 200 returns normally and is caught by the status test below.
    auto sent = translatingFailure(performAnswer(std::move(client), std::move(call)), rethrowStoreLogConflict);
    const ClientAnswer answer = co_await std::move(sent);
    if (answer.statusCode != 200)
        std::rethrow_exception(replyStatusError());
}

QCoro::Task<void> KVStoreLogsService::deleteReply(
    Client client, StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate)
{
    JSONCall call{.method = HttpMethod::delete_,
        .path = basePath(journal) + QLatin1Char('/') + QString::number(logId) + QLatin1Char('/')
            + QString::number(replyId) + QStringLiteral("?start=") + storeLogDateText(logDate),
        .headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}},
        .readsJSON = false};
    call = onCopy(std::move(call), storeLogVersionTwo);
    auto sent = translatingFailure(performAnswer(std::move(client), std::move(call)), rethrowStoreLogDeleteRefusal);
    (void)co_await std::move(sent);
}

QCoro::Task<bool> KVStoreLogsService::markAsRead(
    Client client, StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate)
{
    JSONCall call{.method = HttpMethod::put,
        .path = basePath(journal) + QLatin1Char('/') + QString::number(logId) + QLatin1Char('/')
            + QString::number(replyId) + QStringLiteral("/markAsRead?start=") + storeLogDateText(logDate),
        .headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}}};
    // Unlike the reply writes, the read mark uses versioned and so leaves its version on the
    // shared client.
    call = versioned(client, std::move(call), storeLogVersionTwo);
    auto sent = performAnswer(std::move(client), std::move(call));
    const ClientAnswer answer = co_await std::move(sent);
    // False covers only successes other than 200. Failures are not translated and leave as
    // exceptions, so a caller must handle both.
    co_return answer.statusCode == 200;
}

QCoro::Task<std::optional<QByteArray>> KVStoreLogsService::uploadAttachments(Client client, StoreLogJournal journal,
    std::vector<older::TarnleyLocalAttachmentDTO> attachments, std::int64_t entryId,
    std::optional<std::int64_t> replyId, double logDate)
{
    std::vector<MultipartPart> parts;
    parts.reserve(attachments.size());
    // Parts keep the order of the attachments, and a missing name becomes an empty file name. Each
    // part is labelled image/jpeg whatever its data holds, so callers must supply JPEG bytes.
    for (const auto &attachment : attachments)
        parts.push_back(MultipartPart{
            QByteArrayLiteral("file"), attachment.data, attachment.name.value_or(QString()), "image/jpeg"});
    const MultipartBody form = multipartFormBody(parts);
    // The header and the body must come from the same form, because a multipart content type names
    // the boundary that separates the parts in that body.
    JSONCall call{.method = HttpMethod::post,
        .path = storeLogAttachmentPrefix(journal, entryId, replyId) + QStringLiteral("attachment")
            + storeLogStartQuery(logDate),
        .headers = {{QStringLiteral("Content-Type"), QString::fromLatin1(form.contentType)}},
        .body = form.body};
    auto sent = translatingFailure(perform(std::move(client), std::move(call)), rethrowStoreLogConflict);
    std::optional<QByteArray> answer = co_await std::move(sent);
    co_return answer;
}

QCoro::Task<void> KVStoreLogsService::deleteAttachment(Client client, StoreLogJournal journal, std::int64_t entryId,
    std::optional<std::int64_t> replyId, std::int64_t attachmentId, double logDate)
{
    // With entry 12, reply 5 and attachment 9 the path is "<base>/12/5/attachment/9?start=…";
    // without a reply the "5/" drops out.
    JSONCall call{.method = HttpMethod::delete_,
        .path = storeLogAttachmentPrefix(journal, entryId, replyId) + QStringLiteral("attachment/")
            + QString::number(attachmentId) + storeLogStartQuery(logDate),
        .readsJSON = false};
    // Only a 409 becomes entryNotEditable; other failures keep their status code.
    auto sent = translatingFailure(performAnswer(std::move(client), std::move(call)), rethrowStoreLogConflict);
    (void)co_await std::move(sent);
}

} // namespace kv
