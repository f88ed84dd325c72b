/*
 * Turns entries and moments into the strings, keys and days that store-log screens show, with
 * calendar arithmetic done in the store's zone. The day and time functions all resolve that zone
 * through storeZone, so the model's zone name decides them together; pickerDate alone leaves it
 * out. No state is held here: adjustOpened changes the entry handed to it, the rest only read.
 */
#include "storelogsupport.h"

#include "kvqtlhelper.h"
#include "kvqtlmodel.h"

#include <QStringList>

namespace kv::storelogs {

QString joined(std::initializer_list<std::optional<QString>> parts)
{
    QStringList present;
    for (const auto &part : parts)
        if (part && !part->isEmpty())
            present << *part;
    return present.join(QStringLiteral(" · "));
}

QString itemKey(const StoreLogItem &item)
{
    const auto &entry = storeLogBase(item);
    const auto journal = KVQTLModel::journalOf(item);
    return (journal == StoreLogJournal::staffJournal ? QStringLiteral("s") : QStringLiteral("d"))
        + QString::number(entry.logId.value_or(0));
}

// The lists must be filled first, since the counts are derived from them: with three replies of
// which the user has read two, numReplies becomes 3, unreadRepliesCount 1 and readAllReplies
// false. An entry without replies counts as fully read.
void adjustOpened(StoreLogItem &item, std::int64_t userId)
{
    auto &entry = storeLogBase(item);
    entry.read = true;
    entry.numViews = std::int64_t(entry.readBy.size());
    entry.numReplies = std::int64_t(entry.replies.size());
    std::int64_t unread = 0;
    for (const auto &reply : entry.replies)
        unread += KVQTLHelper::isReplyRead(reply, userId) ? 0 : 1;
    // Counted from the replies themselves: adding them to the count the server sent would count them twice.
    entry.unreadRepliesCount = unread;
    entry.readAllReplies = unread == 0;
}

QTimeZone storeZone(const KVQTLModel &model)
{
    const QTimeZone zone(model.timeZoneName().toUtf8());
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

QDate storeDay(const KVQTLModel &model, Instant at)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(at.toUDate()), storeZone(model)).date();
}

Instant storeDayStart(const KVQTLModel &model, QDate day)
{
    return Instant::fromUDate(double(QDateTime(day, QTime(0, 0), storeZone(model)).toMSecsSinceEpoch()));
}

QString timeText(const KVQTLModel &model, const std::optional<Instant> &at)
{
    if (!at)
        return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(at->toUDate()), storeZone(model)).toString(QStringLiteral("h:mm AP"));
}

QString dateText(const KVQTLModel &model, const std::optional<Instant> &at)
{
    if (!at)
        return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(at->toUDate()), storeZone(model)).toString(QStringLiteral("M/d/yyyy"));
}

QDateTime pickerDate(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace kv::storelogs
