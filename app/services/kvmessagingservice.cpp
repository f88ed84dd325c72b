/*
 * Turns each messaging operation into one Call under basePath and hands it to the inherited
 * send(), whose task is returned as it is. Reads, status changes and deletion carry all their data
 * in the path, so text from the caller is percent-encoded first, by messageSegment() for ids and
 * searchSegment() for the search. Sending a message is the exception: its data travels in a form
 * body.
 */
#include "services/kvmessagingservice.h"

#include "foundation/utils.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QUrl>

namespace kv {

namespace {

// An id from outside stays one path segment whatever it holds.
QString messageSegment(const QString &text)
{
    // Called without exceptions, the encoding covers "/" and "," too: "a/b" becomes "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

KVMessagingService::KVMessagingService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QString KVMessagingService::searchSegment(const std::optional<QString> &searchTerm)
{
    // A missing term and an empty one differ on the wire: the first page of the inbox without a
    // term, 20 at a time, is "0/0/(null)/20", with an empty term "0/0//20".
    if (!searchTerm)
        return QStringLiteral("(null)");
    // What a path segment may hold, less "/".
    return QString::fromLatin1(QUrl::toPercentEncoding(*searchTerm, "!$&'()*+,;=:@"));
}

QCoro::Task<RawAnswer> KVMessagingService::getMessageFolder(
    MessageFolder folder, std::int64_t lastTimeStamp, std::optional<QString> searchTerm, int maxReturns) const
{
    // The enumerator's number goes into the path, so renumbering MessageFolder would change which
    // folder is requested.
    return send({.path = basePath + QStringLiteral("getmessages/") + QString::number(static_cast<unsigned>(folder))
            + QLatin1Char('/') + QString::number(lastTimeStamp) + QLatin1Char('/') + searchSegment(searchTerm)
            + QLatin1Char('/') + QString::number(maxReturns)});
}

QCoro::Task<RawAnswer> KVMessagingService::getSingleMessage(QString messageId) const
{
    return send({.path = basePath + QStringLiteral("getsingle/") + messageSegment(messageId) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVMessagingService::statusMessage(QString messageId, int status) const
{
    return send({.path = basePath + QStringLiteral("status/") + messageSegment(messageId) + QLatin1Char('/')
            + QString::number(status)});
}

QCoro::Task<RawAnswer> KVMessagingService::changeStatusOfMessages(QStringList messageIds, int status) const
{
    QStringList segments;
    segments.reserve(messageIds.size());
    // Encode before joining: a comma inside an id becomes "%2C", so the bare commas are separators
    // alone. "a,b" and "c" give "a%2Cb,c". An empty list still builds a request, with an empty
    // segment.
    for (const QString &id : messageIds)
        segments.append(messageSegment(id));
    return send({.path = basePath + QStringLiteral("changestatusofmessages/") + segments.join(QLatin1Char(','))
            + QLatin1Char('/') + QString::number(status) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVMessagingService::deleteMessage(QString messageId) const
{
    return send({.path = basePath + QStringLiteral("delete/") + messageSegment(messageId) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVMessagingService::sendMessageTo(
    QStringList recipientIds, QString subject, QString body, int priority, std::optional<QString> replyTo) const
{
    QMap<QString, QString> fields{{QStringLiteral("recips"), recipientIds.join(QLatin1Char(','))},
        {QStringLiteral("subject"), subject}, {QStringLiteral("body"), body},
        {QStringLiteral("type"), QString::number(priority)}};
    // An engaged but empty replyTo is still inserted as a field; passing no value is what leaves
    // it out.
    if (replyTo)
        fields.insert(QStringLiteral("replyTo"), *replyTo);
    return send({.method = HttpMethod::post,
        .path = basePath + QStringLiteral("sendMessage/"),
        .headers = {{QStringLiteral("Content-type"), QStringLiteral("application/x-www-form-urlencoded")}},
        .body = Utils::buildBodyString(fields).toUtf8()});
}

} // namespace kv
