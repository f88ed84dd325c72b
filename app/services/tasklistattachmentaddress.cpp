/*
 * Finds an attachment's download address in three steps: encode the storage key, send the request
 * with its repeat on a rejected session, and read the address from the JSON answer. The outcome
 * reports on the request and not on the address: a successful answer without a usable address
 * still gives success and leaves the url as it was.
 */
#include "services/tasklistattachmentaddress.h"

#include "models/jsonvalue.h"
#include "services/kvdigitaltarnleyservice.h"

#include <QCoro/QCoroTask>
#include <QUrl>

namespace kv {

namespace {

// The characters a query keeps as they are, less those that would end the key's own term ("&", "=", "+",
// "#"): a storage key such as "lists/12/manual" goes as written, one holding "&" cannot split the query.
QString taskListAttachmentQueryKey(const QString &key)
{
    // A percent sign is encoded too, so "50%/a" goes out as "50%25/a".
    return QString::fromLatin1(QUrl::toPercentEncoding(key, "/?:@!$'()*,;"));
}

std::optional<QUrl> taskListAttachmentAddress(const std::optional<QByteArray> &body)
{
    if (!body || body->isEmpty())
        return std::nullopt;
    try {
        const older::JSONValue answer = older::JSONValue::fromJSON(*body);
        // Members are looked up on an object only; an array or a bare text ends as no address.
        const older::JSONValue *value = answer.isObject() ? answer.member(QStringLiteral("value")) : nullptr;
        if (!value || !value->isString())
            return std::nullopt;
        const QUrl address(value->toString());
        return address.isValid() ? std::optional<QUrl>(address) : std::nullopt;
    } catch (const json::DecodingError &) {
        return std::nullopt;
    }
}

} // namespace

QCoro::Task<std::optional<TaskListAttachmentAddressOutcome>> resolveTaskListAttachmentURL(
    std::shared_ptr<older::TaskListAttachmentControlDTO> attachment, KVWebServiceContext context)
{
    // A key that is present but empty is still asked for.
    if (!attachment || !attachment->key)
        co_return std::nullopt;
    const KVDigitalTarnleyService service(std::move(context));
    const QString key = taskListAttachmentQueryKey(*attachment->key);
    // The lambda holds its own copies of the service and the key, so it can build the request
    // again for the repeat.
    auto asking = service.sendRepeatingOnBadAuth([service, key] { return service.taskListAttachment(0, key); });
    const RawAnswer answer = co_await std::move(asking);
    // An error counts as failure even beside a response, which is still handed back.
    if (answer.error || !answer.response || !answer.response->isSuccess())
        co_return TaskListAttachmentAddressOutcome{false, answer.response};
    if (const auto address = taskListAttachmentAddress(answer.data))
        attachment->url = *address;
    co_return TaskListAttachmentAddressOutcome{true, answer.response};
}

} // namespace kv
