/*
 * Maps to-do items, with their comments, recurrence and reminder, between the server's JSON and
 * objects, merges a newer copy into a held one and orders items for a list. Raw bytes enter
 * through initWithJSONData or buildToDoWithJSONData, which report malformed input as a
 * MappingError, and leave through JSONData. The reminder exists twice, as the raw reminderSetting
 * object and as reminderUnit with reminderValue: reading derives the pair from the object, and
 * writing rebuilds the object from the pair. Optional parts tell "not sent" from "sent", and the
 * merge depends on that difference.
 */
#include "models/todoitem.h"

#include "models/kvmappedmodel.h"

#include <cmath>

namespace kv::older {

namespace {

// A date as the to-do bodies write it: whole milliseconds since 1970, unsigned (nothing before 1970).
JSONValue toDoMilliseconds(const std::optional<Instant> &date)
{
    // A missing date is written as 0, the same as a date at or before 1970. Fractions are cut off,
    // so 1500.7 becomes 1500.
    if (!date)
        return std::uint64_t(0);
    const double milliseconds = std::trunc(date->toUDate());
    // Written as a negated comparison so that NaN, for which each comparison is false, also ends
    // up as 0.
    if (!(milliseconds > 0))
        return std::uint64_t(0);
    // The literal rounds to 2^64 as a double. From there on the cast below would be undefined
    // behaviour, so the result is capped at the largest unsigned value.
    if (milliseconds >= 18446744073709551615.0)
        return UINT64_MAX;
    return std::uint64_t(milliseconds);
}

// Decoding errors are rethrown as MappingError, so callers have one exception type to handle for
// both bad syntax and a wrong shape.
JSONValue toDoParse(QByteArrayView data)
{
    try {
        return JSONValue::fromJSON(data);
    } catch (const json::DecodingError &e) {
        throw MappingError(QStringLiteral("ToDoItemDTO"), QString::fromUtf8(e.what()));
    }
}

// The order matters when an object has several of these keys: the first one in this list wins.
const QStringList toDoRecurrenceKeys{QStringLiteral("daily"), QStringLiteral("weekly"), QStringLiteral("monthlyDay"),
    QStringLiteral("monthlyWeek"), QStringLiteral("yearlyDay"), QStringLiteral("yearlyWeek")};

} // namespace

// ---------------------------------------------------------------- comments

std::vector<ToDoCommentDTO> ToDoCommentDTO::buildObjectsWithArray(const JSONArray &array)
{
    // Makes a comment from each element without testing isObject, unlike the to-do list reader
    // below.
    std::vector<ToDoCommentDTO> comments;
    comments.reserve(array.size());
    for (const JSONValue &element : array) {
        ToDoCommentDTO comment;
        comment.initWithDictionary(element);
        comments.push_back(std::move(comment));
    }
    return comments;
}

void ToDoCommentDTO::processJSONDictionary(const JSONObject &d)
{
    commentId = processInteger(d.find(QStringLiteral("id")), 0);
    createDate = processDate(d.find(QStringLiteral("createDate")));
    text = processString(d.find(QStringLiteral("text")));
    ownerId = processInteger(d.find(QStringLiteral("ownerId")), 0);
    ownerName = processString(d.find(QStringLiteral("ownerName")));
    nickName = processString(d.find(QStringLiteral("nickName")));
}

// The text key is always written, as null when there is none, while the two names are left out
// when missing.
JSONObject ToDoCommentDTO::JSONDictionary() const
{
    JSONObject d;
    d.insert(QStringLiteral("id"), commentId);
    d.insert(QStringLiteral("createDate"), toDoMilliseconds(createDate));
    d.insert(QStringLiteral("text"), text ? JSONValue(*text) : JSONValue());
    d.insert(QStringLiteral("ownerId"), ownerId);
    if (ownerName)
        d.insert(QStringLiteral("ownerName"), *ownerName);
    if (nickName)
        d.insert(QStringLiteral("nickName"), *nickName);
    return d;
}

// ---------------------------------------------------------------- recurrence

void ToDoItemRecurringDTO::processJSONDictionary(const JSONObject &d)
{
    for (const QString &key : toDoRecurrenceKeys) {
        if (const auto settingsMap = processDictionary(d.find(key))) {
            recurrenceKey = key;
            settings = *settingsMap;
            return;
        }
    }
}

// Folds the six keys into four numbers: both monthly forms give 2, and both yearly forms give 3.
// An empty key also gives 3, so check recurrenceKey where that difference matters.
int ToDoItemRecurringDTO::recurrenceType() const
{
    if (recurrenceKey == u"daily")
        return 0;
    if (recurrenceKey == u"weekly")
        return 1;
    if (recurrenceKey.startsWith(u"monthly"))
        return 2;
    return 3;
}

JSONObject ToDoItemRecurringDTO::JSONDictionary() const
{
    // A recurrence read without a known kind has nothing to write.
    if (recurrenceKey.isEmpty())
        return {};
    return JSONObject{{recurrenceKey, settings}};
}

// ---------------------------------------------------------------- to-dos

ToDoItemDTO::ToDoItemDTO() = default;

// The position in this list is the value of reminderUnit, so reordering the names would change the
// meaning of units already held.
const QStringList &ToDoItemDTO::reminderUnitNames()
{
    static const QStringList names{
        QStringLiteral("Minute"), QStringLiteral("Hour"), QStringLiteral("Day"), QStringLiteral("Week")};
    return names;
}

ToDoItemDTO ToDoItemDTO::initWithJSONData(QByteArrayView data)
{
    const JSONValue object = toDoParse(data);
    if (!object.isObject())
        throw MappingError(QStringLiteral("ToDoItemDTO"), QStringLiteral("expected a dictionary"));
    ToDoItemDTO toDo;
    toDo.initWithDictionary(object);
    return toDo;
}

// All or nothing: one element that is not an object makes the whole call throw, and the to-dos
// read up to then are discarded.
std::vector<ToDoItemDTO> ToDoItemDTO::buildToDoWithJSONData(QByteArrayView data)
{
    const JSONValue list = toDoParse(data);
    if (!list.isArray())
        throw MappingError(QStringLiteral("ToDoItemDTO"), QStringLiteral("expected an array of dictionaries"));
    std::vector<ToDoItemDTO> toDos;
    toDos.reserve(list.toArray().size());
    int index = 0;
    for (const JSONValue &element : list.toArray()) {
        // The index counts from 0, so a bad third element is reported as "[2]: not a dictionary".
        if (!element.isObject())
            throw MappingError(QStringLiteral("ToDoItemDTO"), QStringLiteral("[%1]: not a dictionary").arg(index));
        ++index;
        ToDoItemDTO toDo;
        toDo.initWithDictionary(element);
        toDos.push_back(std::move(toDo));
    }
    return toDos;
}

// Unit names match without regard to case, so "hour" gives 1. A missing or unknown unit leaves
// reminderUnit at its current value, while a missing "value" sets reminderValue to 0.
void ToDoItemDTO::readReminderSetting(const JSONObject &setting)
{
    const QString unit = processString(setting.find(QStringLiteral("unit"))).value_or(QString());
    const QStringList &units = reminderUnitNames();
    for (qsizetype i = 0; i < units.size(); ++i) {
        if (units[i].compare(unit, Qt::CaseInsensitive) == 0) {
            reminderUnit = i;
            break;
        }
    }
    reminderValue = processUnsignedInteger(setting.find(QStringLiteral("value")), 0);
}

void ToDoItemDTO::processJSONDictionary(const JSONObject &d)
{
    // The two helpers fix the defaults for absent keys: 0 for numbers and false for flags.
    const auto integer = [&](const char16_t *key) { return processInteger(d.find(QString::fromUtf16(key)), 0); };
    const auto flag = [&](const char16_t *key) { return processBool(d.find(QString::fromUtf16(key)), false); };
    toDoId = integer(u"id");
    status = processUnsignedInteger(d.find(QStringLiteral("status")), 0);
    priority = integer(u"priority");
    recurringId = integer(u"recurringId");
    creatorId = integer(u"creatorId");
    assigneeId = integer(u"assigneeId");
    reminder = flag(u"reminder");
    statusChangeNotification = flag(u"statusChangeNotification");
    hasComments = flag(u"hasComments");
    hasPhotos = flag(u"hasPhotos");
    subject = processString(d.find(QStringLiteral("subject")));
    creatorName = processString(d.find(QStringLiteral("creatorName")));
    assigneeName = processString(d.find(QStringLiteral("assigneeName")));
    // Unlike completionDate, the due date is not optional: when it is absent it becomes a default
    // Instant, so compare can use it without a presence check.
    dueDate = processDate(d.find(QStringLiteral("dueDate"))).value_or(Instant());
    // A to-do the server sends without a completion date was not completed: no date, not 1970.
    completionDate = processDate(d.find(QStringLiteral("completionDate")));

    reminderSetting = processDictionary(d.find(QStringLiteral("reminderSetting")));
    // Brings reminderUnit and reminderValue in line with the object just read; JSONDictionary
    // writes from those two and not from the raw setting.
    if (reminderSetting)
        readReminderSetting(*reminderSetting);

    // Cleared first, like comments and photoInfo below, so that filling an object a second time
    // does not keep parts the new JSON lacks.
    recurringItem.reset();
    if (processDictionary(d.find(QStringLiteral("recur")))) {
        recurringItem.emplace();
        recurringItem->initWithDictionary(*d.find(QStringLiteral("recur")));
    }

    comments.reset();
    if (const auto list = processArray(d.find(QStringLiteral("comment"))))
        comments = ToDoCommentDTO::buildObjectsWithArray(*list);

    photoInfo.reset();
    if (const auto list = processArray(d.find(QStringLiteral("attachments"))))
        photoInfo = TarnleyPhotoDTO::buildObjectsWithArray(*list);
}

// Not const, because writing a reminder also refreshes reminderSetting. Missing names and subject
// are left out, whereas missing dates go out as 0. Of the photos just the hasPhotos flag is
// written, not photoInfo.
JSONObject ToDoItemDTO::JSONDictionary()
{
    JSONObject d;
    d.insert(QStringLiteral("id"), toDoId);
    d.insert(QStringLiteral("status"), status);
    if (subject)
        d.insert(QStringLiteral("subject"), *subject);
    d.insert(QStringLiteral("priority"), priority);
    d.insert(QStringLiteral("dueDate"), toDoMilliseconds(dueDate));
    d.insert(QStringLiteral("completionDate"), toDoMilliseconds(completionDate));
    d.insert(QStringLiteral("reminder"), reminder);
    d.insert(QStringLiteral("recurringId"), recurringId);
    d.insert(QStringLiteral("creatorId"), creatorId);
    if (creatorName)
        d.insert(QStringLiteral("creatorName"), *creatorName);
    d.insert(QStringLiteral("assigneeId"), assigneeId);
    if (assigneeName)
        d.insert(QStringLiteral("assigneeName"), *assigneeName);
    d.insert(QStringLiteral("statusChangeNotification"), statusChangeNotification);
    d.insert(QStringLiteral("hasComments"), hasComments);
    d.insert(QStringLiteral("hasPhotos"), hasPhotos);
    if (reminder) {
        const QStringList &units = reminderUnitNames();
        // A unit index outside the list falls back to the first name, "Minute". With reminderUnit
        // 2 and reminderValue 3 the setting becomes unit "Day", value 3.
        const QString unit = reminderUnit >= 0 && reminderUnit < units.size() ? units[reminderUnit] : units.front();
        reminderSetting = JSONObject{{QStringLiteral("unit"), unit}, {QStringLiteral("value"), reminderValue}};
        d.insert(QStringLiteral("reminderSetting"), *reminderSetting);
    }
    if (recurringItem)
        d.insert(QStringLiteral("recur"), recurringItem->JSONDictionary());
    // No comments at all leaves the key out, while an empty list is written as an empty array.
    if (comments) {
        JSONArray list;
        for (const ToDoCommentDTO &comment : *comments)
            list.push_back(comment.JSONDictionary());
        d.insert(QStringLiteral("comment"), list);
    }
    return d;
}

QByteArray ToDoItemDTO::JSONData()
{
    return JSONValue(JSONDictionary()).toJSON();
}

// The ids and the creator and assignee names are not copied, so the caller must pass a newer copy
// of the same to-do.
void ToDoItemDTO::updateFromObject(const ToDoItemDTO &fresher)
{
    subject = fresher.subject;
    status = fresher.status;
    priority = fresher.priority;
    dueDate = fresher.dueDate;
    completionDate = fresher.completionDate;
    reminder = fresher.reminder;
    statusChangeNotification = fresher.statusChangeNotification;
    hasComments = fresher.hasComments;
    hasPhotos = fresher.hasPhotos;
    // Must come last: it overrides some flags copied above. If fresher has reminder set but no
    // reminderSetting, reminder ends up false; hasPhotos likewise follows the photo list rather
    // than the copied flag.
    updateDetailsFromObject(fresher);
}

// Missing parts are treated in two ways: comments that fresher lacks are kept, whereas a missing
// reminder, recurrence or photo list is cleared here.
void ToDoItemDTO::updateDetailsFromObject(const ToDoItemDTO &fresher)
{
    if (fresher.comments) {
        hasComments = true;
        comments = fresher.comments;
    }
    if (fresher.reminderSetting) {
        reminderSetting = fresher.reminderSetting;
        reminder = true;
        // Without this the raw setting would be new but the unit and value old, and the next
        // JSONDictionary would write the old ones back.
        readReminderSetting(*reminderSetting);
    } else {
        reminderSetting.reset();
        reminder = false;
    }
    if (fresher.recurringItem) {
        recurringItem = fresher.recurringItem;
        recurringId = fresher.recurringId;
    } else {
        // -1 marks a to-do without a recurrence after a merge; reading JSON without "recurringId"
        // gives 0 instead.
        recurringId = -1;
        recurringItem.reset();
    }
    // An empty photo list counts the same as none, so hasPhotos is true just when there is
    // something in photoInfo.
    if (fresher.photoInfo && !fresher.photoInfo->empty()) {
        hasPhotos = true;
        photoInfo = fresher.photoInfo;
    } else {
        hasPhotos = false;
        photoInfo.reset();
    }
}

// Returns -1, 0 or 1. Subjects decide just between equal due dates, ignoring case and with a
// missing subject as empty text, so "Milk" and "milk" due at the same time compare as 0.
int ToDoItemDTO::compare(const ToDoItemDTO &other) const
{
    // Status matters when exactly one of the two is complete, and then the smaller status number
    // comes first. Two differing statuses that are both not complete fall through to the due date.
    if ((status == completeStatus || other.status == completeStatus) && status != other.status)
        return status < other.status ? -1 : 1;
    if (dueDate != other.dueDate)
        return dueDate < other.dueDate ? -1 : 1;
    const int bySubject = subject.value_or(QString()).compare(other.subject.value_or(QString()), Qt::CaseInsensitive);
    return bySubject < 0 ? -1 : (bySubject > 0 ? 1 : 0);
}

} // namespace kv::older
