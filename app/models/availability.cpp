/*
 * Maps the weekly availability between JSON and structs, edits the pending change and produces the
 * symbol, colour and text for each day part. Reading goes from the raw body through shared helpers
 * that report malformed structure as MappingError, down to the single entries. An entry is
 * identified by weekday and day part together, and lookups take the first match. Edits touch only
 * the pending list, which is also the only list written back. The display functions take an entry,
 * or null for "not available", and format its limit time.
 */
#include "models/availability.h"

#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "models/kvdto.h"
#include "models/kvmappedmodel.h"

#include <QTime>

#include <algorithm>

namespace kv::older {

namespace {

// A result equal to the key itself counts as a missing translation and gives way to the English
// text.
QString availabilityText(const char *key, const char *english)
{
    const QString text = localized(key);
    return text == QLatin1String(key) ? QString::fromLatin1(english) : text;
}

// Rewraps a decoding error as MappingError, so callers meet the same exception type for broken
// JSON as for JSON of the wrong shape.
JSONValue availabilityBody(QByteArrayView data, const char *className)
{
    try {
        return JSONValue::fromJSON(data);
    } catch (const json::DecodingError &e) {
        throw MappingError(QString::fromLatin1(className), QString::fromUtf8(e.what()));
    }
}

// A missing or null value gives an empty list, but a single element that is no object rejects the
// whole list. The class name only serves the error message.
std::vector<AvailabilityEntryDTO> availabilityEntries(const JSONValue *value, const char *className)
{
    std::vector<AvailabilityEntryDTO> entries;
    if (!value || value->isNull())
        return entries;
    if (!value->isArray())
        throw MappingError(QString::fromLatin1(className), QStringLiteral("the entries are not an array"));
    for (const JSONValue &element : value->toArray()) {
        if (!element.isObject())
            throw MappingError(QString::fromLatin1(className), QStringLiteral("an entry is not a dictionary"));
        entries.push_back(AvailabilityEntryDTO::fromJSON(element.toObject()));
    }
    return entries;
}

// The fixed en_US_POSIX locale keeps the pattern from being bent by the user's region or
// 12/24-hour setting. Without a zone the option stays unset.
DateFormatter availabilityFormatter(const QString &pattern, std::optional<TimeZone> zone)
{
    DateFormatOptions options;
    options.locale = QStringLiteral("en_US_POSIX");
    options.timeZone = std::move(zone);
    return DateFormatter::withPattern(pattern, options);
}

// The result points into the given list, so it is valid only while that list lives and is not
// changed. Null means no such entry.
const AvailabilityEntryDTO *findAvailabilityEntry(
    const std::vector<AvailabilityEntryDTO> &list, std::int64_t day, std::int64_t shiftId)
{
    for (const auto &entry : list)
        if (entry.dayOfWeek == day && entry.shiftId == shiftId)
            return &entry;
    return nullptr;
}

} // namespace

AvailabilityEntryDTO AvailabilityEntryDTO::fromJSON(const JSONObject &d)
{
    AvailabilityEntryDTO e;
    // Checking the type first leaves the id unset for null or any other kind of value, instead of
    // converting it.
    if (const JSONValue *id = d.find(QStringLiteral("requestId")); id && (id->isNumber() || id->isString()))
        e.requestId = id->toInteger();
    e.dayOfWeek = KVDTO::processInteger(d.find(QStringLiteral("dayOfWeek")), 0);
    e.shiftId = KVDTO::processInteger(d.find(QStringLiteral("shiftId")), 0);
    e.limited = KVDTO::processBool(d.find(QStringLiteral("limited")), false);
    e.before = KVDTO::processBool(d.find(QStringLiteral("before")), false);
    // The parsed date serves only as a test; the original text is what gets stored. UTC has no
    // clock changes, so no time of day can fall into a skipped hour.
    const auto time = KVDTO::processString(d.find(QStringLiteral("limitedTime")));
    // Only a time of the form "HH:mm" counts as one.
    if (time && availabilityFormatter(QStringLiteral("HH:mm"), TimeZone::utc()).date(*time))
        e.limitedTime = *time;
    return e;
}

JSONObject AvailabilityEntryDTO::JSONDictonary() const
{
    JSONObject d;
    d.insert(QStringLiteral("dayOfWeek"), dayOfWeek);
    d.insert(QStringLiteral("shiftId"), shiftId);
    d.insert(QStringLiteral("limited"), limited);
    d.insert(QStringLiteral("before"), before);
    d.insert(QStringLiteral("limitedTime"), limitedTime.value_or(QStringLiteral("00:00")));
    return d;
}

AvailabilityDTO AvailabilityDTO::initWithJSONData(QByteArrayView data)
{
    const JSONValue body = availabilityBody(data, "AvailabilityDTO");
    if (!body.isObject())
        throw MappingError(QStringLiteral("AvailabilityDTO"), QStringLiteral("expected a dictionary"));
    const JSONObject &d = body.toObject();
    AvailabilityDTO a;
    a.current = availabilityEntries(d.find(QStringLiteral("availability")), "AvailabilityDTO");
    // Null is treated like an absent key and leaves pending unset. An empty array gives a set but
    // empty list, which is a pending change with no available day part.
    if (const JSONValue *pending = d.find(QStringLiteral("pending")); pending && !pending->isNull())
        a.pending = availabilityEntries(pending, "AvailabilityDTO");
    if (const JSONValue *manager = d.find(QStringLiteral("pendingManagerId"));
        manager && (manager->isNumber() || manager->isString()))
        a.managerId = manager->toInteger();
    a.reason = KVDTO::processString(d.find(QStringLiteral("reason")));
    return a;
}

// The current entries are not part of the output. With nothing pending the entries array is empty,
// the same as for a pending list without entries.
QByteArray AvailabilityDTO::JSONData() const
{
    JSONObject d;
    // The manager key is present even without a manager, as null, whereas an unset reason drops
    // its key altogether.
    d.insert(QStringLiteral("managerId"), managerId ? JSONValue(*managerId) : JSONValue());
    if (reason)
        d.insert(QStringLiteral("reason"), *reason);
    JSONArray entries;
    for (const auto &entry : pending.value_or(std::vector<AvailabilityEntryDTO>()))
        entries.push_back(entry.JSONDictonary());
    // The server's key is spelled this way.
    d.insert(QStringLiteral("availabiltyEntries"), entries);
    return JSONValue(d).toJSON();
}

std::vector<AvailabilityEntryDTO> AvailabilityDTO::availabilityForList(AvailabilityList list, std::int64_t day) const
{
    std::vector<AvailabilityEntryDTO> out;
    // Both branches yield a temporary copy, and binding it to the const reference keeps it alive
    // through the loop.
    const auto &source
        = list == AvailabilityList::current ? current : pending.value_or(std::vector<AvailabilityEntryDTO>());
    for (const auto &entry : source)
        if (entry.dayOfWeek == day)
            out.push_back(entry);
    return out;
}

void AvailabilityDTO::createPendingFromCurrent()
{
    // Overwrites earlier pending edits. Being a copy, the pending list can then be changed without
    // touching the current one.
    pending = current;
}

// Removing the last entry leaves an empty pending list, not an unset one, so the change still
// counts as pending. Without a pending list nothing happens and none is created.
void AvailabilityDTO::removePendingAvailabilityForDay(std::int64_t day, std::int64_t shiftId)
{
    if (!pending)
        return;
    const auto it = std::find_if(pending->begin(), pending->end(),
        [&](const AvailabilityEntryDTO &e) { return e.dayOfWeek == day && e.shiftId == shiftId; });
    if (it != pending->end())
        pending->erase(it);
}

// Without a pending list this starts from an empty one, not from the current entries; call
// createPendingFromCurrent first when the other day parts should be part of the change. The new
// entry goes to the end of the list and has no request id.
void AvailabilityDTO::addPendingAvailabilityForDay(
    std::int64_t day, std::int64_t shiftId, bool isLimited, bool isBefore, std::optional<QString> limitedTime)
{
    removePendingAvailabilityForDay(day, shiftId);
    if (!pending)
        pending.emplace();
    AvailabilityEntryDTO entry;
    entry.dayOfWeek = day;
    entry.shiftId = shiftId;
    entry.limited = isLimited;
    entry.before = isBefore;
    entry.limitedTime = std::move(limitedTime);
    pending->push_back(std::move(entry));
}

// Trimming drops the stray blank when one name is empty: an empty first name with "Lee" gives
// "Lee".
QString AvailabilityApprovalManagerDTO::displayName() const
{
    return QString(firstName + QLatin1Char(' ') + lastName).trimmed();
}

std::vector<AvailabilityApprovalManagerDTO>
AvailabilityApprovalManagerDTO::createAvailabilityApprovalMangagersWithJSONData(QByteArrayView data)
{
    const JSONValue body = availabilityBody(data, "AvailabilityApprovalManagerDTO");
    if (!body.isArray())
        throw MappingError(QStringLiteral("AvailabilityApprovalManagerDTO"), QStringLiteral("expected an array"));
    std::vector<AvailabilityApprovalManagerDTO> managers;
    for (const JSONValue &element : body.toArray()) {
        // One element of the wrong kind rejects the whole answer, so a caller never gets a partial
        // list of managers.
        if (!element.isObject())
            throw MappingError(
                QStringLiteral("AvailabilityApprovalManagerDTO"), QStringLiteral("a manager is not a dictionary"));
        const JSONObject &d = element.toObject();
        AvailabilityApprovalManagerDTO m;
        m.managerId = KVDTO::processInteger(d.find(QStringLiteral("managerId")), 0);
        m.firstName = KVDTO::processString(d.find(QStringLiteral("firstName"))).value_or(QString());
        m.lastName = KVDTO::processString(d.find(QStringLiteral("lastName"))).value_or(QString());
        managers.push_back(std::move(m));
    }
    return managers;
}

// Unlike in AvailabilityDTO, pending is a plain list here, so an absent one and an empty one look
// the same.
AvailabilityApprovalDTO AvailabilityApprovalDTO::fromJSON(const JSONObject &d)
{
    AvailabilityApprovalDTO a;
    a.requestId = KVDTO::processInteger(d.find(QStringLiteral("requestId")), 0);
    a.employeeId = KVDTO::processInteger(d.find(QStringLiteral("employeeId")), 0);
    if (const auto created = KVDTO::processString(d.find(QStringLiteral("creationDate"))))
        a.creationDate = availabilityFormatter(QStringLiteral("yyyy-MM-dd'T'HH:mm"), std::nullopt).date(*created);
    a.reason = KVDTO::processString(d.find(QStringLiteral("reason")));
    a.current = availabilityEntries(d.find(QStringLiteral("current")), "AvailabilityApprovalDTO");
    a.pending = availabilityEntries(d.find(QStringLiteral("pending")), "AvailabilityApprovalDTO");
    return a;
}

// An entry on one side only is a change, and none on either side is not. Otherwise the limit flag,
// the direction and the time are compared, while request ids are ignored. For example, limited
// before "14:00" against limited before "15:00" gives true.
bool AvailabilityApprovalDTO::pendingHasChangedForDay(std::int64_t day, std::int64_t shiftId) const
{
    const AvailabilityEntryDTO *before = findAvailabilityEntry(current, day, shiftId);
    const AvailabilityEntryDTO *after = findAvailabilityEntry(pending, day, shiftId);
    if (!before || !after)
        return (before == nullptr) != (after == nullptr);
    return before->limited != after->limited || before->before != after->before
        || before->limitedTime.value_or(QString()) != after->limitedTime.value_or(QString());
}

// The pointer refers to an element of the caller's vector and dangles once that vector is changed
// or destroyed.
const AvailabilityEntryDTO *availabilityEntryFor(
    const std::vector<AvailabilityEntryDTO> &entries, std::int64_t dayOfWeek, std::int64_t shiftId)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
        [&](const AvailabilityEntryDTO &e) { return e.dayOfWeek == dayOfWeek && e.shiftId == shiftId; });
    return found == entries.end() ? nullptr : &*found;
}

// The null check has to come first because the later cases read the entry. A limited entry without
// a time shows "00:00", the same stand-by time that the written form uses.
AvailabilityPartLook availabilityPartLook(const AvailabilityEntryDTO *entry)
{
    if (!entry)
        return {QStringLiteral("x"), QStringLiteral("#CC0000"), availabilityText("AvailableNOT", "Not Available")};
    if (!entry->limited)
        return {QStringLiteral("+"), QStringLiteral("#0099CC"), availabilityText("Available", "Available")};
    return {QStringLiteral("-"), QStringLiteral("#FF9933"),
        availabilityLimitedText(entry->before, entry->limitedTime.value_or(QStringLiteral("00:00")))};
}

QString availabilityLimitTimeText(const QString &time)
{
    // The server writes limits with or without seconds ("14:00" or "14:00:00").
    QTime read = QTime::fromString(time, QStringLiteral("HH:mm"));
    if (!read.isValid())
        read = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    // Text in neither form is shown unchanged rather than hidden.
    if (!read.isValid())
        return time;
    DateFormatOptions options;
    // The time of day is turned into an instant on 1 January 1970 counted in UTC, so it must be
    // formatted in UTC too; another zone would shift the hour. "14:00" becomes 50400 seconds and
    // reads as 14:00 or 2:00 PM. The "jj" in the skeleton leaves the choice of 12 or 24 hours to
    // the locale.
    options.timeZone = TimeZone::utc();
    return DateFormatter::withSkeleton(QStringLiteral("jjmm"), options)
        .string(Instant::fromSecondsSince1970(read.msecsSinceStartOfDay() / 1000.0));
}

// A translation has to keep the %1 placeholder, since that is where the formatted time goes.
QString availabilityLimitedText(bool before, const QString &time)
{
    return (before ? availabilityText("AvailableBefore", "Available before %1")
                   : availabilityText("AvailableAfter", "Available after %1"))
        .arg(availabilityLimitTimeText(time));
}

} // namespace kv::older
