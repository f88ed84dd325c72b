/*
 * Decodes the request list and the store's time-off set-up, and prepares the list for display.
 * initWithJSONData reads blocked days strictly and the employee's sets leniently, then merges the
 * latter, drops the ended ones and sorts the rest into unionRequestsSet. The merged list shares
 * its set objects with userRequestSets and timeOffRequestSets, so a change made through one is
 * seen through the others. Shift names come later, when setClientShiftsMeta is called on a list
 * that has been read. The configured dates are computed from plain components in the store's or
 * the server's calendar, and their texts are made on first use.
 */
#include "models/requestslist.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/schedule/millisecondsinstantcodec.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "models/kvdto.h"
#include "models/kvmappedmodel.h"

#include <QDate>
#include <QLoggingCategory>

#include <algorithm>

namespace kv::older {

namespace {

// Parses the bytes and insists on an object at the top. Decoding errors are rethrown as
// MappingError, so callers have one exception type to handle for a bad body; className serves only
// to name the model in that error.
JSONObject requestsListBody(QByteArrayView data, const QString &className)
{
    JSONValue body;
    try {
        body = JSONValue::fromJSON(data);
    } catch (const json::DecodingError &e) {
        throw MappingError(className, QString::fromUtf8(e.what()));
    }
    if (!body.isObject())
        throw MappingError(className, QStringLiteral("expected a dictionary"));
    return body.toObject();
}

Q_LOGGING_CATEGORY(requestsListLog, "kelvaro.models.requestslist")

// The sets under a key of the list; none when the key holds no list. A set that does not fit is left out
// (and logged) on its own: one bad entry must not hide the employee's other requests.
template <class Set>
std::optional<std::vector<std::shared_ptr<Set>>> requestsListSets(const JSONValue *value, const char *key)
{
    // No list and an empty list are different results: a missing key or a non-array gives nullopt,
    // while [] gives an empty vector.
    if (!value || !value->isArray())
        return std::nullopt;
    std::vector<std::shared_ptr<Set>> sets;
    const JSONArray &elements = value->toArray();
    // The loop counts by index so that the log can name the entry's place in the JSON. After an
    // entry was left out, that place no longer matches the one in `sets`.
    for (qsizetype index = 0; index < qsizetype(elements.size()); ++index) {
        const JSONValue &element = elements[index];
        if (!element.isObject()) {
            qCWarning(requestsListLog) << "left out entry" << index << "of" << key << ": no object";
            continue;
        }
        // The try block sits inside the loop, so of three entries with a bad second one the first
        // and third are kept. MappingError alone is caught; any other exception ends the whole
        // read.
        try {
            sets.push_back(std::make_shared<Set>(Set::fromJSON(element.toObject())));
        } catch (const MappingError &e) {
            qCWarning(requestsListLog) << "left out entry" << index << "of" << key << ":" << e.what();
        }
    }
    return sets;
}

std::optional<Instant> requestsConfigDate(const Calendar &calendar, const RequestsConfigDateComponents &day,
    const std::optional<RequestsConfigTimeOfDay> &time)
{
    // The day is checked before the calendar sees it, so 31 February gives no date instead of
    // depending on how the calendar treats it, while 29 February 2024 passes. Because the three
    // fields are tested first, the dereferences that follow are valid.
    if (!day.year || !day.monthOfYear || !day.dayOfMonth
        || !QDate::isValid(int(*day.year), int(*day.monthOfYear), int(*day.dayOfMonth)))
        return std::nullopt;
    DateComponents c;
    c.year = int(*day.year);
    c.month = int(*day.monthOfYear);
    c.day = int(*day.dayOfMonth);
    // No time at all means midnight, and a missing part of a given time counts as 0: an hour of 17
    // alone is 17:00:00.
    c.hour = time ? int(time->hourOfDay.value_or(0)) : 0;
    c.minute = time ? int(time->minuteOfHour.value_or(0)) : 0;
    c.second = time ? int(time->secondOfMinute.value_or(0)) : 0;
    return calendar.date(c);
}

} // namespace

// ---------------------------------------------------------------- request sets

TimeOffRequestSet TimeOffRequestSet::fromJSON(const JSONObject &d)
{
    TimeOffRequestSet set;
    // Assigns the base part alone; the fields that TimeOffRequestSet adds are filled below.
    static_cast<UserRequestSet &>(set) = UserRequestSet::fromJSON(d);
    // currentStatus and employeeId are declared again in this struct and hide the base's fields of
    // the same name. The base's pair was filled by the line above, and that is the pair code sees
    // through a UserRequestSetPtr, such as an entry of the merged list.
    set.currentStatus = KVDTO::processString(d.find(QStringLiteral("currentStatus")));
    if (const JSONValue *employee = d.find(QStringLiteral("employeeId")); employee && employee->isNumber())
        set.employeeId = employee->toInteger();
    // A missing or null history leaves the list empty. One that does not fit throws, and
    // requestsListSets then leaves out this set alone.
    if (const JSONValue *history = d.find(QStringLiteral("history")); history && !history->isNull())
        set.history = KVMappedModel::modelsOfClass<History>(*history);
    return set;
}

const json::Fields<BlockedRequestSet> &BlockedRequestSet::jsonFields()
{
    using T = BlockedRequestSet;
    using M = schedulecoding::MillisecondsInstantCodec;
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid. The three instants go through the milliseconds codec M; a new date
    // field sent in milliseconds needs it too.
    static const json::Fields<T> fields("BlockedRequestSet",
        {json::optional("id", &T::requestId), json::optional("clientShifts", &T::clientShifts),
            json::optional<M>("startDate", &T::startDate), json::optional<M>("endDate", &T::endDate),
            json::optional<M>("timeStamp", &T::timeStamp), json::optional("reason", &T::reason),
            json::optional("blockedBy", &T::blockedBy), json::optional("blockedById", &T::blockedById),
            json::optional("usageType", &T::usageType), json::optional("startDateString", &T::startDateString),
            json::optional("endDateString", &T::endDateString), json::optional("requests", &T::requests)});
    return fields;
}

// ---------------------------------------------------------------- configuration

const json::Fields<RequestsConfigDateComponents> &RequestsConfigDateComponents::jsonFields()
{
    using T = RequestsConfigDateComponents;
    // requestsConfigDate uses year, monthOfYear and dayOfMonth; the remaining components are
    // decoded and kept but do not affect the computed day.
    static const json::Fields<T> fields("RequestsConfigDateComponents",
        {json::optional("centuryOfEra", &T::centuryOfEra), json::optional("dayOfMonth", &T::dayOfMonth),
            json::optional("dayOfWeek", &T::dayOfWeek), json::optional("dayOfYear", &T::dayOfYear),
            json::optional("era", &T::era), json::optional("monthOfYear", &T::monthOfYear),
            json::optional("weekOfWeekyear", &T::weekOfWeekyear), json::optional("weekyear", &T::weekYear),
            json::optional("year", &T::year), json::optional("yearOfCentury", &T::yearOfCentury),
            json::optional("yearOfEra", &T::yearOfEra)});
    return fields;
}

const json::Fields<RequestsConfigTimeOfDay> &RequestsConfigTimeOfDay::jsonFields()
{
    using T = RequestsConfigTimeOfDay;
    static const json::Fields<T> fields("RequestsConfigTimeOfDay",
        {json::optional("hourOfDay", &T::hourOfDay), json::optional("minuteOfHour", &T::minuteOfHour),
            json::optional("secondOfMinute", &T::secondOfMinute)});
    return fields;
}

const json::Fields<RequestsMetaConfig> &RequestsMetaConfig::jsonFields()
{
    using T = RequestsMetaConfig;
    // The keys "earliestDate" and "cutOffDate" fill members ending in Components, because the
    // plain names belong to the methods that turn them into instants.
    static const json::Fields<T> fields("RequestsMetaConfig",
        {json::optional("fixedDays", &T::fixedDays), json::optional("cutOffDay", &T::cutOffDay),
            json::optional("cutOffType", &T::cutOffType), json::optional("earliestDate", &T::earliestDateComponents),
            json::optional("cutOffDate", &T::cutOffDateComponents), json::optional("cutOffTime", &T::cutOffTime)});
    return fields;
}

std::optional<Instant> RequestsMetaConfig::earliestDate(const QString &storeTimeZoneName) const
{
    if (!earliestDateComponents)
        return std::nullopt;
    // The day is placed in the store's calendar, so the same components give different instants
    // for stores in different zones.
    return requestsConfigDate(clientCalendar(storeTimeZoneName), *earliestDateComponents, std::nullopt);
}

std::optional<Instant> RequestsMetaConfig::cutOffDate() const
{
    // Unlike the earliest date, a cut-off without a time is not taken as midnight but as none. A
    // cut-off on 10 May at 17:00 means 17:00 in the server's calendar, whichever zone the store is
    // in.
    if (!cutOffDateComponents || !cutOffTime)
        return std::nullopt;
    return requestsConfigDate(serverCalendar(), *cutOffDateComponents, cutOffTime);
}

TimeOffClientMetaDTO TimeOffClientMetaDTO::initWithJSONData(QByteArrayView data)
{
    const QString className = QStringLiteral("TimeOffClientMetaDTO");
    const JSONObject d = requestsListBody(data, className);
    TimeOffClientMetaDTO meta;
    // This key is written in lower case throughout, unlike the "clientShifts" of the request sets.
    if (const JSONValue *shifts = d.find(QStringLiteral("clientshifts")); shifts && !shifts->isNull())
        meta.clientShifts = KVMappedModel::modelsOfClass<ClientShiftModel>(*shifts);
    // A flag that is missing or null is false, and both true and a number such as 1 are accepted.
    // Text, even "true", throws and so fails the whole answer.
    const auto flag = [&](const char16_t *key) {
        const JSONValue *value = d.find(QString::fromUtf16(key));
        if (!value || value->isNull())
            return false;
        if (!value->isBool() && !value->isNumber())
            throw MappingError(className, QString::fromUtf16(key) + QStringLiteral(": expected a flag"));
        return value->toBool();
    };
    meta.requests = flag(u"requests");
    meta.requestTimeOff = flag(u"requestTimeOff");
    meta.requestPaidTimeOff = flag(u"requestPaidTimeOff");
    if (const JSONValue *config = d.find(QStringLiteral("config")); config && !config->isNull())
        meta.config = KVMappedModel::modelOfClass<RequestsMetaConfig>(*config);
    if (const JSONValue *types = d.find(QStringLiteral("timeOffTypeInfo")); types && !types->isNull()) {
        if (!types->isArray())
            throw MappingError(className, QStringLiteral("timeOffTypeInfo: expected an array of dictionaries"));
        // One bad entry fails the whole set-up here, in contrast to requestsListSets, which skips
        // it.
        for (const JSONValue &type : types->toArray()) {
            if (!type.isObject())
                throw MappingError(className, QStringLiteral("timeOffTypeInfo: not a dictionary"));
            meta.timeOffTypeInfo.push_back(KVRequestTypeInfoDTO::fromJSON(type.toObject()));
        }
    }
    return meta;
}

// ---------------------------------------------------------------- the list

RequestsListDTO RequestsListDTO::initWithJSONData(QByteArrayView data, const QString &storeTimeZoneName)
{
    const JSONObject d = requestsListBody(data, QStringLiteral("RequestsListDTO"));
    RequestsListDTO list;
    list.storeTimeZoneName = storeTimeZoneName;
    // Blocked days are read all or nothing: a set that does not fit throws out of this method,
    // before the employee's sets are looked at.
    if (const JSONValue *blocked = d.find(QStringLiteral("blockedRequestSets")); blocked && !blocked->isNull())
        list.blockedRequestSets = KVMappedModel::modelsOfClass<BlockedRequestSet>(*blocked);

    std::vector<UserRequestSetPtr> merged;
    if (auto userSets
        = requestsListSets<UserRequestSet>(d.find(QStringLiteral("userRequestSets")), "userRequestSets")) {
        // The copy has to come before the move, which empties the source. Copying the vector
        // copies the pointers, so both lists refer to the same sets.
        list.userRequestSets = *userSets;
        merged = std::move(*userSets);
    }
    if (auto timeOffSets
        = requestsListSets<TimeOffRequestSet>(d.find(QStringLiteral("timeOffRequestSets")), "timeOffRequestSets")) {
        list.timeOffRequestSets = *timeOffSets;
        // The pointers are converted to the base type here. The base has no virtual functions, so
        // a merged entry cannot be cast back dynamically; timeOffRequestSets keeps the full type.
        merged.insert(merged.end(), timeOffSets->begin(), timeOffSets->end());
    }
    // The merged list is set even when both keys were missing. It is then empty but present, which
    // is how a list that was read differs from one that was not.
    list.unionRequestsSet = sortRequests(requestsListValidatedByEndDate(merged, storeTimeZoneName));
    return list;
}

std::vector<UserRequestSetPtr> RequestsListDTO::requestsListValidatedByEndDate(
    const std::vector<UserRequestSetPtr> &sets, const QString &storeTimeZoneName)
{
    // Days of the store's calendar: a set that ends on the store's today stays.
    const Calendar store = clientCalendar(storeTimeZoneName);
    const Instant today = midnight(storeTimeZoneName);
    std::vector<UserRequestSetPtr> kept;
    // Whole days are compared, not instants. With 10 May as today, a set that ended on 9 May at
    // 23:59 goes and one that ended on 10 May at 00:00 stays. A set without an end is kept.
    for (const UserRequestSetPtr &set : sets)
        if (!set->endDate || store.compare(*set->endDate, today, CalendarComponent::day) >= 0)
            kept.push_back(set);
    return kept;
}

std::vector<UserRequestSetPtr> RequestsListDTO::sortRequests(std::vector<UserRequestSetPtr> sets)
{
    // Two sets without a start compare as equal, which std::stable_sort needs for a consistent
    // order. Sets with equal starts keep their merged order, the user's sets before the time-off
    // ones.
    std::stable_sort(sets.begin(), sets.end(), [](const UserRequestSetPtr &a, const UserRequestSetPtr &b) {
        if (!a->startDate || !b->startDate)
            return a->startDate.has_value() && !b->startDate.has_value();
        return *a->startDate < *b->startDate;
    });
    return sets;
}

void RequestsListDTO::setClientShiftsMeta(std::vector<ClientShiftModel> clientShifts)
{
    // The shifts must be stored before the naming, which reads them from the member. Calling this
    // before a list was read keeps the shifts but names nothing; mapShiftNameForRequest can then
    // be called once the list is there.
    m_clientShiftsMeta = std::move(clientShifts);
    mapShiftNameForRequest();
}

void RequestsListDTO::mapShiftNameForRequest()
{
    if (!unionRequestsSet)
        return;
    for (const UserRequestSetPtr &set : *unionRequestsSet) {
        // The numbers of shifts decide, not the ids: three shifts in the set and three in the
        // store give "All Day".
        if (set->clientShifts.size() == m_clientShiftsMeta.size()) {
            set->shiftName = localized("All Day");
            continue;
        }
        // A set without shifts keeps the name it had.
        if (set->clientShifts.empty())
            continue;
        QStringList names;
        // The outer loop runs over the set's ids, so these set the order of the names. In a store
        // with 1 Morning, 2 Evening and 3 Night, a set with the ids 2 and 1 is named "Evening,
        // Morning". An id the store does not have adds nothing.
        for (const std::int64_t shiftId : set->clientShifts)
            for (const ClientShiftModel &storeShift : m_clientShiftsMeta)
                if (storeShift.shiftId == shiftId)
                    names.append(storeShift.shiftName.value_or(QString()));
        set->shiftName = names.join(QStringLiteral(", "));
    }
}

std::optional<QString> RequestsListDTO::storeZoneName() const
{
    // An empty name is passed on as none, so the formatter is not handed an empty zone name.
    return storeTimeZoneName.isEmpty() ? std::nullopt : std::optional<QString>(storeTimeZoneName);
}

QString RequestsListDTO::earliestRequestDateString() const
{
    // The text is kept once made, so earliestRequestDate must be set before the first read; a
    // later change does not alter the text. Without a date nothing is kept, and a read after the
    // date arrives still makes the text.
    if (!m_earliestRequestDateString && earliestRequestDate)
        m_earliestRequestDateString = KVDateTimeFormatter::initWeekdayMonthDayYearClientTimeZone(storeZoneName())
                                          .stringFromDate(*earliestRequestDate);
    return m_earliestRequestDateString.value_or(QString());
}

QString RequestsListDTO::cutOffRequestDateString() const
{
    // Kept in the same way as the earliest date's text, but formatted in the server's zone, the
    // one cutOffDate() uses, so the configured hour is shown unchanged.
    if (!m_cutOffRequestDateString && cutOffRequestDate)
        m_cutOffRequestDateString
            = KVDateTimeFormatter::initWeekdayMonthDayYearHourMinuteDayPartServerTimeZone().stringFromDate(
                *cutOffRequestDate);
    return m_cutOffRequestDateString.value_or(QString());
}

} // namespace kv::older
