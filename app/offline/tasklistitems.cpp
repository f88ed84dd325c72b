/*
 * Converts follow-ups between the server's JSON and the shared structs, and names follow-ups and
 * photos for the offline queue. fromJSON() is tolerant, giving defaults for absent or unknown
 * values, while JSONForUpload() writes one of three forms, chosen by the mode. Both go through
 * statusValues(), whose order ties the index held in memory to the text sent. The operation id
 * suffixes depend on the server ids, so they can change once an upload has been answered.
 */
#include "offline/tasklistitems.h"

#include "models/kvdto.h"
#include "offline/networkqueue.h"

#include <QTimeZone>

#include <algorithm>

namespace kv {

namespace {

// Milliseconds since 1970 as the upload forms write them: unsigned, an absent or earlier time as 0.
std::uint64_t followUpUploadMillis(const std::optional<QDateTime> &time)
{
    if (!time || !time->isValid())
        return 0;
    const qint64 millis = time->toMSecsSinceEpoch();
    // Without the check a time one millisecond before 1970, -1, would be cast to
    // 18446744073709551615.
    return millis > 0 ? std::uint64_t(millis) : 0;
}

std::optional<QDateTime> followUpDate(const older::JSONValue *value)
{
    const auto instant = older::KVDTO::processDate(value);
    if (!instant)
        return std::nullopt;
    // The instant counts milliseconds since 1970 as a floating-point number; the cast drops any
    // fraction. The result is in UTC, so a local day has to be worked out by whoever shows it.
    return QDateTime::fromMSecsSinceEpoch(qint64(instant->toUDate()), QTimeZone::utc());
}

} // namespace

QString TaskRowPhoto::offlineOperationIdSuffix()
{
    // Reading has a side effect while photoId is 0: it replaces the stored suffix, so a caller
    // that needs the same id twice must keep the returned string. Once the server id is set the
    // last random suffix stays in use; a photo that never had one, such as one read by fromJSON(),
    // gets its number, e.g. "57".
    if (photoId == 0)
        m_offlineSuffix = newOperationUuid();
    else if (m_offlineSuffix.isEmpty())
        m_offlineSuffix = QString::number(photoId);
    return m_offlineSuffix;
}

const QStringList &TaskListFollowUp::statusValues()
{
    // The position is the value of `status`: 0, 1 and 2 in this order. Reordering the texts would
    // change the meaning of indexes already held and of those the server sends.
    static const QStringList values{
        QStringLiteral("NotComplete"), QStringLiteral("InProgress"), QStringLiteral("Complete")};
    return values;
}

unsigned TaskListFollowUp::followUpStatusIndex(const older::JSONValue *status)
{
    // The lists give the status as its index, the forms (and the answers that echo them) as its text; an
    // unknown one reads as not complete.
    if (!status)
        return 0;
    if (status->isNumber()) {
        const std::int64_t index = status->toInteger();
        // With three texts, 2 stays 2, while 3 and -1 both become 0.
        return index >= 0 && index < statusValues().size() ? unsigned(index) : 0;
    }
    // indexOf gives -1 for a text not in the list, which max lifts to 0. The match is exact:
    // "Complete" gives 2, "complete" gives 0.
    if (status->isString())
        return unsigned(std::max<qsizetype>(0, statusValues().indexOf(status->toString())));
    return 0;
}

// An absent number reads as 0 and an absent date stays empty. The device-side fields,
// addedCommentList and dirtyState, keep their defaults, so the result starts in step with the
// server.
TaskListFollowUp TaskListFollowUp::fromJSON(const older::JSONObject &object)
{
    using older::KVDTO;
    TaskListFollowUp followUp;
    followUp.followUpID = KVDTO::processInteger(object.find(QStringLiteral("id")), 0);
    followUp.taskListID = KVDTO::processInteger(object.find(QStringLiteral("taskListId")), 0);
    followUp.taskID = KVDTO::processInteger(object.find(QStringLiteral("taskRowId")), 0);
    followUp.createdBy = KVDTO::processInteger(object.find(QStringLiteral("createdBy")), 0);
    followUp.assignedTo = KVDTO::processInteger(object.find(QStringLiteral("assignedTo")), 0);
    followUp.completeBy = KVDTO::processInteger(object.find(QStringLiteral("completeBy")), 0);
    followUp.status = followUpStatusIndex(object.find(QStringLiteral("status")));
    followUp.subject = KVDTO::processString(object.find(QStringLiteral("subject")));
    followUp.templateName = KVDTO::processString(object.find(QStringLiteral("templateName")));
    followUp.completedFirstName = KVDTO::processString(object.find(QStringLiteral("completedFirstName")));
    followUp.completedLastName = KVDTO::processString(object.find(QStringLiteral("completedLastName")));
    followUp.createdFirstName = KVDTO::processString(object.find(QStringLiteral("createdFirstName")));
    followUp.createdLastName = KVDTO::processString(object.find(QStringLiteral("createdLastName")));
    followUp.assignedFirstName = KVDTO::processString(object.find(QStringLiteral("assignedFirstName")));
    followUp.assignedLastName = KVDTO::processString(object.find(QStringLiteral("assignedLastName")));
    followUp.dueDate = followUpDate(object.find(QStringLiteral("dueDate")));
    followUp.createDate = followUpDate(object.find(QStringLiteral("createDate")));
    followUp.userDate = followUpDate(object.find(QStringLiteral("userDate")));
    followUp.completeDate = followUpDate(object.find(QStringLiteral("completeDate")));
    // `comments` stays unset when there is no array to read, which JSONForUpload() treats
    // differently from an empty list.
    if (const auto comments = KVDTO::processArray(object.find(QStringLiteral("comments"))))
        followUp.comments = older::ToDoCommentDTO::buildObjectsWithArray(*comments);
    if (const auto attachments = KVDTO::processArray(object.find(QStringLiteral("attachments")))) {
        for (const older::JSONValue &element : *attachments) {
            // Photos from the server get no local bytes or part keys, and their state stays
            // `unchanged`.
            auto photo = std::make_shared<TaskRowPhoto>();
            photo->photoId = KVDTO::processInteger(element.member(QStringLiteral("id")), 0);
            photo->timestamp = KVDTO::processUnsignedInteger(element.member(QStringLiteral("userTimestamp")), 0);
            photo->URL = KVDTO::processString(element.member(QStringLiteral("url"))).value_or(QString());
            followUp.attachments.push_back(std::move(photo));
        }
    }
    return followUp;
}

// The modes return early, each form stopping where its fields end. A status change sends only the
// status; an update sends status, subject, assignee and due date; a creation goes on to the user
// date, completion and comments. A field added below the update's return therefore reaches
// creations only.
older::JSONObject TaskListFollowUp::JSONForUpload(UploadMode mode) const
{
    older::JSONObject form;
    // A status outside the list, such as 3, is sent as an empty text; the check also keeps at()
    // within its range.
    const auto statusText = status < unsigned(statusValues().size()) ? statusValues().at(int(status)) : QString();
    if (mode == UploadMode::status) {
        form.insert(QStringLiteral("status"), statusText);
        return form;
    }
    if (mode == UploadMode::update)
        form.insert(QStringLiteral("status"), statusText);
    if (subject)
        form.insert(QStringLiteral("subject"), *subject);
    form.insert(QStringLiteral("assignedTo"), assignedTo);
    form.insert(QStringLiteral("dueDate"), followUpUploadMillis(dueDate));
    if (mode == UploadMode::update)
        return form;
    form.insert(QStringLiteral("userDate"), followUpUploadMillis(userDate));
    form.insert(QStringLiteral("status"), statusText);
    // The completion fields go together: without a positive completeBy, neither the names nor the
    // date are sent, even if they are set.
    if (completeBy > 0) {
        form.insert(QStringLiteral("completeBy"), completeBy);
        if (completedLastName)
            form.insert(QStringLiteral("completedLastName"), *completedLastName);
        if (completedFirstName)
            form.insert(QStringLiteral("completedFirstName"), *completedFirstName);
        form.insert(QStringLiteral("completeDate"), followUpUploadMillis(completeDate));
    }
    // An unset list leaves the key out, while an empty one is sent as an empty array.
    if (comments) {
        older::JSONArray list;
        for (const auto &comment : *comments) {
            older::JSONObject entry;
            // The comment's create date is sent as "userDate". The lower bound of 0.0 comes before
            // the cast because converting a negative double to an unsigned integer is undefined in
            // C++.
            entry.insert(QStringLiteral("userDate"),
                std::uint64_t(comment.createDate ? std::max(0.0, comment.createDate->toUDate()) : 0.0));
            if (comment.text)
                entry.insert(QStringLiteral("text"), *comment.text);
            list.emplace_back(std::move(entry));
        }
        form.insert(QStringLiteral("comments"), std::move(list));
    }
    return form;
}

QString TaskListFollowUp::offlineOperationIdSuffix() const
{
    // The last number turns from 0 into the server's id once that is set. To find a creation still
    // in the queue, use the suffix the follow-up had when it was stored.
    return QStringLiteral("%1,%2,%3").arg(taskListID).arg(taskID).arg(followUpID);
}

} // namespace kv
