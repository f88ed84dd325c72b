// The message folders of the module data cache: pages of the inbox, the sent items and the trash, and
// the deletions, status changes and sends of the older message screens.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/threadhop.h"
#include "models/readaway.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

/** The folder's slot; none for a number that names no folder. */
std::optional<std::size_t> messageFolderSlot(MessageFolder folder)
{
    const auto slot = static_cast<std::size_t>(folder);
    return slot < 3 ? std::optional<std::size_t>(slot) : std::nullopt;
}

} // namespace

// Each folder is an area of the one messages bit, loaded a page at a time when its screen asks: the folder
// keeps its own date and the error of its last transfer, and a purge of the bit keeps both.
const DataCacheAreaSource<older::MessageList> messageFolderSource{DataCacheKey::messages};

QCoro::Task<KVDataCacheLoadResult> KVDataCache::messagingLoadDataFolder(
    MessageFolder folder, std::int64_t lastTimeStamp, std::optional<QString> searchTerm, int maxReturns)
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    // Senders are shown by name: the contacts first, whatever comes of them.
    auto contacts = contactsLoadFirst();
    co_await std::move(contacts);
    checkCacheAlive(self);
    const std::optional<std::size_t> slot = messageFolderSlot(folder);
    auto ask = askDataCacheChecked(
        QPointer<QObject>(this), m_deps.services,
        [folder, lastTimeStamp, searchTerm, maxReturns](const KVWebServiceContext &context) {
            return KVMessagingService(context).getMessageFolder(folder, lastTimeStamp, searchTerm, maxReturns);
        },
        DataCacheAnswerKind::envelope);
    const CheckedRawAnswer checked = co_await std::move(ask);
    checkCacheAlive(self);
    const DataCacheAnswerCheck &check = checked.check;
    if (!check.passed && check.envelopeFailed)
        alertEnvelopeError(check.envelopeError);
    std::optional<older::MessageListParser> page;
    if (check.passed) {
        auto reading = older::readAway<older::MessageListParser>(
            [data = *checked.answer.data] { return older::MessageListParser::initWithData(data); });
        older::MessageListParser read = co_await std::move(reading);
        checkCacheAlive(self);
        page = std::move(read);
    }
    const QMutexLocker lock(&m_mutex);
    if (!slot)
        co_return check.passed ? KVDataCacheLoadResult::loadedResult()
                               : KVDataCacheLoadResult::failedResult(check.error);
    Results &r = *m_results;
    // Only the transfer's error is kept: a refusal has been shown already.
    r.messageErrors[*slot] = checked.answer.error;
    if (!page)
        co_return KVDataCacheLoadResult::failedResult(check.error);
    r.messageDates[*slot] = Instant::now();
    std::optional<older::MessageList> &held = r.messageLists[*slot].stored();
    if (lastTimeStamp == 0 || !held)
        held.emplace();
    held->addMessages(page->inbox, std::size_t(std::max(maxReturns, 0)));
    held->sortByDate();
    co_return KVDataCacheLoadResult::loadedResult();
}

QCoro::Task<bool> KVDataCache::messagingDeleteMessage(QString recipId, MessageFolder folder)
{
    const std::optional<std::size_t> slot = messageFolderSlot(folder);
    // A delete names the user's copy; the held list drops that copy, not a message that shares its number.
    auto write = envelopeWrite(
        [recipId](const KVWebServiceContext &context) { return KVMessagingService(context).deleteMessage(recipId); },
        [recipId, slot](Results &r) {
            if (slot && r.messageLists[*slot].stored())
                r.messageLists[*slot].stored()->removeMessageWithRecipID(recipId);
        },
        "messagingDeleteMessage");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::messagingDeleteMessages(QStringList recipIds, MessageFolder folder)
{
    const std::optional<std::size_t> slot = messageFolderSlot(folder);
    auto write = envelopeWrite(
        [recipIds](const KVWebServiceContext &context) {
            return KVMessagingService(context).changeStatusOfMessages(recipIds, MessageStatus::deleted);
        },
        [recipIds, slot](Results &r) {
            if (!slot || !r.messageLists[*slot].stored())
                return;
            for (const QString &id : recipIds)
                r.messageLists[*slot].stored()->removeMessageWithRecipID(id);
        },
        "messagingDeleteMessages");
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::messagingUpdateMessage(QString recipId, int status)
{
    auto write = envelopeWrite(
        [recipId, status](
            const KVWebServiceContext &context) { return KVMessagingService(context).statusMessage(recipId, status); },
        nullptr, "messagingUpdateMessage", false);
    const bool taken = co_await std::move(write);
    co_return taken;
}

QCoro::Task<bool> KVDataCache::messagingSendMessageTo(
    QStringList recipientIds, QString subject, QString body, int priority, std::optional<QString> replyTo)
{
    auto write = envelopeWrite(
        [recipientIds, subject, body, priority, replyTo](const KVWebServiceContext &context) {
            return KVMessagingService(context).sendMessageTo(recipientIds, subject, body, priority, replyTo);
        },
        nullptr, "messagingSendMessageTo", false);
    const bool taken = co_await std::move(write);
    co_return taken;
}

std::optional<older::MessageList> KVDataCache::messageList(MessageFolder folder) const
{
    const std::optional<std::size_t> slot = messageFolderSlot(folder);
    return slot ? m_results->messageLists[*slot].value(*this) : std::nullopt;
}

std::optional<Instant> KVDataCache::messageLastRefresh(MessageFolder folder) const
{
    const std::optional<std::size_t> slot = messageFolderSlot(folder);
    const QMutexLocker lock(&m_mutex);
    return slot ? m_results->messageDates[*slot] : std::nullopt;
}

std::exception_ptr KVDataCache::messageLastRefreshError(MessageFolder folder) const
{
    const std::optional<std::size_t> slot = messageFolderSlot(folder);
    const QMutexLocker lock(&m_mutex);
    return slot ? m_results->messageErrors[*slot] : nullptr;
}

} // namespace kv
