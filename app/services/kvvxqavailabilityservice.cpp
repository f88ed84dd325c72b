/*
 * Turns each operation on the availability calendar, and the one on contacts, into an HTTP call.
 * Every calendar operation but denyAvailability describes its call as a JSONCall and hands it to
 * perform or performAnswer, together with the shared client it owns. denyAvailability takes only
 * the service context from that client and sends through a KVWebService, so it turns the raw
 * answer into exceptions itself. KVContactsService passes its raw answer on without judging it.
 */
#include "services/kvvxqavailabilityservice.h"

#include "authorization/kvauthorization.h"

#include <QCoro/QCoroTask>
#include <QStringDecoder>
#include <QUrl>

namespace kv {

namespace {

// An id from outside stays one path segment whatever it holds.
QString calendarSegment(const QString &text)
{
    // An id "a/b?c" becomes "a%2Fb%3Fc", so its slash adds no segment and its question mark starts
    // no query. The encoded text is plain ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The deny goes outside the session manager, with the session's API headers.
class VXQDenyRoad final : public KVWebService {
public:
    using KVWebService::KVWebService;

    [[nodiscard]] QCoro::Task<RawAnswer> deny(QString path, QByteArray reason) const
    {
        // sendWithApiHeaders lays the session's API headers over these, so the two fields below
        // hold only where the API headers have none of the same name.
        return sendWithApiHeaders({.method = HttpMethod::post,
            .path = std::move(path),
            .headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
                {QStringLiteral("Accept"), QStringLiteral("application/json")}},
            .body = std::move(reason),
            // A plain request of its own, so the platform's time-out rather than the older road's.
            .platformDefaultTimeout = true});
    }
};

// Not a coroutine: the road copies what it needs before its first wait.
QCoro::Task<RawAnswer> sendVXQDeny(KVWebServiceContext context, QString path, QByteArray reason)
{
    // The road object dies when this function returns, while the answer is still to come. That
    // works because a QCoro task starts running at once and sendWithApiHeaders copies the service
    // in its first statement, ahead of any co_await.
    const VXQDenyRoad road(std::move(context));
    return road.deny(std::move(path), std::move(reason));
}

} // namespace

KVVXQAvailabilityService::KVVXQAvailabilityService(KVWebClientHost &host)
    : KVWebServiceClient(host), m_serviceContext(host.context())
{
}

KVVXQAvailabilityService::Client KVVXQAvailabilityService::sharedClient(KVWebClientHost &host)
{
    return host.sharedClient<KVVXQAvailabilityService>();
}

void KVVXQAvailabilityService::resetClient(KVWebClientHost &host)
{
    host.resetClient<KVVXQAvailabilityService>();
}

QCoro::Task<std::optional<QByteArray>> KVVXQAvailabilityService::managersList(Client client)
{
    return perform(std::move(client), JSONCall{.path = calendarPath + QStringLiteral("approval-managers")});
}

QCoro::Task<std::optional<QByteArray>> KVVXQAvailabilityService::availabilityList(Client client)
{
    return perform(std::move(client), JSONCall{.path = calendarPath});
}

QCoro::Task<std::optional<QByteArray>> KVVXQAvailabilityService::createAvailability(
    Client client, older::JSONValue parameters)
{
    return perform(std::move(client),
        JSONCall{.method = HttpMethod::post,
            .path = calendarPath + QStringLiteral("batch"),
            .parameters = std::move(parameters)});
}

QCoro::Task<void> KVVXQAvailabilityService::deleteEntry(Client client, QString groupToken)
{
    // With readsJSON false a success status is enough: sendOnce returns before it looks at the
    // content type or parses the body.
    auto sent = performAnswer(std::move(client),
        JSONCall{.method = HttpMethod::delete_,
            .path = calendarPath + QStringLiteral("group/") + calendarSegment(groupToken),
            .readsJSON = false});
    (void)co_await std::move(sent);
}

QCoro::Task<void> KVVXQAvailabilityService::cancelEntry(Client client, QString entryId)
{
    auto sent = performAnswer(std::move(client),
        JSONCall{.method = HttpMethod::delete_, .path = calendarPath + calendarSegment(entryId), .readsJSON = false});
    (void)co_await std::move(sent);
}

QCoro::Task<std::optional<QByteArray>> KVVXQAvailabilityService::availabilityApprovalsList(Client client)
{
    // The reference points into the client, so the id is copied out before the client is moved
    // into the call. Without an authorization the query goes out with an empty managerId.
    const auto &authorization = client->m_serviceContext.authorization;
    const QString manager = authorization ? authorization->userIdString() : QString();
    return perform(std::move(client),
        JSONCall{.path = calendarPath + QStringLiteral("pending?managerId=")
                + QString::fromLatin1(QUrl::toPercentEncoding(manager))});
}

QCoro::Task<std::optional<QString>> KVVXQAvailabilityService::availabilityCutOff(Client client)
{
    auto sent = performAnswer(
        std::move(client), JSONCall{.path = calendarPath + QStringLiteral("cut-off-date"), .rawAnswer = true});
    const ClientAnswer answer = co_await std::move(sent);
    const QByteArray data = answer.data.value_or(QByteArray());
    // Stateless makes a character cut off at the end of the body an error instead of a remainder
    // kept for a next call. An empty body decodes without error and gives an empty text, not none.
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);
    std::optional<QString> cutOff;
    if (!decoder.hasError())
        cutOff = std::move(text);
    co_return cutOff;
}

QCoro::Task<std::optional<QByteArray>> KVVXQAvailabilityService::availabilityForEmployee(
    Client client, QString employeeId)
{
    return perform(std::move(client),
        JSONCall{.path = calendarPath + QStringLiteral("?employeeId=")
                + QString::fromLatin1(QUrl::toPercentEncoding(employeeId))});
}

QCoro::Task<std::optional<QByteArray>> KVVXQAvailabilityService::approveAvailability(Client client, QString entryId)
{
    return perform(std::move(client),
        JSONCall{.method = HttpMethod::post,
            .path = calendarPath + calendarSegment(entryId) + QStringLiteral("/approve"),
            .headers = {{QStringLiteral("Accept"), QStringLiteral("application/json")}}});
}

QCoro::Task<void> KVVXQAvailabilityService::denyAvailability(Client client, QString entryId, QString reason)
{
    auto sent = sendVXQDeny(
        client->m_serviceContext, calendarPath + calendarSegment(entryId) + QStringLiteral("/deny"), reason.toUtf8());
    // The call has its own copy of the context by now. Letting go here means a long wait does not
    // keep alive a client that the host has since dropped.
    client.reset();
    const RawAnswer answer = co_await std::move(sent);
    const QByteArray data = answer.data.value_or(QByteArray());
    if (answer.error)
        throw KVWebServiceClientError(answer.response, data, answer.error, QStringLiteral("The deny failed."));
    // An absent response is reported as status 0.
    if (!answer.response || !answer.response->isSuccess())
        throw KVWebServiceClientError(answer.response, data, nullptr,
            QStringLiteral("The deny was refused: status %1").arg(answer.response ? answer.response->statusCode : 0));
}

KVContactsService::KVContactsService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVContactsService::getContactsBySchedule() const
{
    return send({.path = basePath + QStringLiteral("getAllContactsBySchedule/")});
}

} // namespace kv
