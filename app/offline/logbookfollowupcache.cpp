/*
 * Turns follow-ups into the JSON objects of the log-book lists and hands them to the cache. The
 * three follow-up updates share followUpListJSON(), so a key added or renamed there changes all of
 * them at once; the task row's record is passed on as plain values. The cache is not owned, and
 * each call tests the pointer before using it.
 */
#include "offline/logbookfollowupcache.h"

#include "datacache/kvqtldatacache.h"
#include "offline/tasklistitems.h"

#include <QJsonArray>

namespace kv {

namespace {

// A missing or invalid time leaves the key out instead of writing null or 0. Times go in as UTC
// milliseconds: one second past the epoch is 1000.
void insertFollowUpMillis(QJsonObject &object, const QString &key, const std::optional<QDateTime> &time)
{
    if (time && time->isValid())
        object.insert(key, time->toMSecsSinceEpoch());
}

// A text that is present but empty is still written; only an absent one leaves its key out.
void insertFollowUpText(QJsonObject &object, const QString &key, const std::optional<QString> &text)
{
    if (text)
        object.insert(key, *text);
}

} // namespace

QJsonObject followUpListJSON(const TaskListFollowUp &followUp)
{
    // The casts to qint64 matter where std::int64_t is `long`: QJsonValue has no constructor for
    // that type, and the call would be ambiguous.
    QJsonObject object{
        {QStringLiteral("id"), qint64(followUp.followUpID)},
        {QStringLiteral("taskListId"), qint64(followUp.taskListID)},
        {QStringLiteral("taskRowId"), qint64(followUp.taskID)},
        {QStringLiteral("createdBy"), qint64(followUp.createdBy)},
        {QStringLiteral("assignedTo"), qint64(followUp.assignedTo)},
        {QStringLiteral("completeBy"), qint64(followUp.completeBy)},
    };
    const QStringList &statuses = TaskListFollowUp::statusValues();
    // The status is an index into the texts. One past the end, such as 3 with three texts, writes
    // no `status` key instead of reading outside the list.
    if (followUp.status < unsigned(statuses.size()))
        object.insert(QStringLiteral("status"), statuses.at(int(followUp.status)));
    insertFollowUpText(object, QStringLiteral("subject"), followUp.subject);
    insertFollowUpText(object, QStringLiteral("templateName"), followUp.templateName);
    insertFollowUpText(object, QStringLiteral("completedFirstName"), followUp.completedFirstName);
    insertFollowUpText(object, QStringLiteral("completedLastName"), followUp.completedLastName);
    insertFollowUpMillis(object, QStringLiteral("dueDate"), followUp.dueDate);
    insertFollowUpMillis(object, QStringLiteral("createDate"), followUp.createDate);
    insertFollowUpMillis(object, QStringLiteral("userDate"), followUp.userDate);
    insertFollowUpMillis(object, QStringLiteral("completeDate"), followUp.completeDate);
    // Absent comments and an empty list differ: the first writes no key, the second an empty
    // array.
    if (followUp.comments) {
        QJsonArray comments;
        for (const auto &comment : *followUp.comments) {
            QJsonObject entry{{QStringLiteral("id"), qint64(comment.commentId)},
                {QStringLiteral("ownerId"), qint64(comment.ownerId)}};
            if (comment.createDate)
                entry.insert(QStringLiteral("createDate"), qint64(comment.createDate->toUDate()));
            insertFollowUpText(entry, QStringLiteral("text"), comment.text);
            insertFollowUpText(entry, QStringLiteral("ownerName"), comment.ownerName);
            insertFollowUpText(entry, QStringLiteral("nickName"), comment.nickName);
            comments.append(entry);
        }
        object.insert(QStringLiteral("comments"), comments);
    }
    QJsonArray photos;
    for (const auto &photo : followUp.attachments) {
        // Empty pointers and photos marked as removed do not reach the list.
        if (!photo || photo->photoState == TaskRowPhoto::removed)
            continue;
        QJsonObject entry{{QStringLiteral("id"), qint64(photo->photoId)},
            {QStringLiteral("userTimestamp"), qint64(photo->timestamp)}};
        // Only the server's address is kept: the list is read back as the server's answer, and a local
        // path in it would be one the app may not read.
        if (!photo->URL.isEmpty())
            entry.insert(QStringLiteral("url"), photo->URL);
        photos.append(entry);
    }
    // Written even when empty, unlike the comments, so a follow-up whose last photo was removed
    // says so with an empty array.
    object.insert(QStringLiteral("attachments"), photos);
    return object;
}

// Takes no ownership. The QPointer turns null when the cache is destroyed, and a null cache given
// here has the same effect.
LogBookFollowUpCache::LogBookFollowUpCache(KVQTLDataCache *cache) : m_cache(cache)
{
}

void LogBookFollowUpCache::updateWithOfflineFollowUp(const TaskListFollowUp &followUp)
{
    if (m_cache)
        m_cache->mergeFollowUp(followUpListJSON(followUp));
}

// Uses the cache's merge for server copies, not the one offline creations go through above; the
// two calls are not interchangeable.
void LogBookFollowUpCache::updateFollowUp(const TaskListFollowUp &followUp)
{
    if (m_cache)
        m_cache->mergeServerFollowUp(followUpListJSON(followUp));
}

// Both copies are converted by the same function, so the cache gets the old and the new one with
// the same keys.
void LogBookFollowUpCache::replaceCachedFollowUp(const TaskListFollowUp &cached, const TaskListFollowUp &fresh)
{
    if (m_cache)
        m_cache->replaceFollowUp(followUpListJSON(cached), followUpListJSON(fresh));
}

bool LogBookFollowUpCache::updateTaskMeta(
    std::int64_t taskListId, std::int64_t taskId, std::int64_t followUpId, const QString &followUpStatus)
{
    // False also when the cache is gone, so a caller cannot tell that from a row that is not
    // cached.
    return m_cache && m_cache->updateTaskMeta(taskListId, taskId, followUpId, followUpStatus);
}

} // namespace kv
