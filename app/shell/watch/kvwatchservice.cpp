/*
 * Answers a companion watch's request dictionaries with reply dictionaries. Both
 * handleWatchMessage forms lead to the coroutine answer, which picks a branch by
 * "watchMessageType" and draws on the environment, the data cache or the messaging service. For a
 * schedule it loads the requests and then the shifts, after which createScheduleArray fills the
 * weeks made by buildScheduleWeeks with one row or placeholder after another for each day.
 */
#include "watch/kvwatchservice.h"

#include "watch/watchlog.h"

#include "datacache/kvdatacache.h"
#include "foundation/kvdatetime.h"
#include "foundation/localized.h"
#include "foundation/simpledate.h"
#include "mobilecore/async/completion.h"
#include "models/messagelist.h"
#include "models/schedule.h"
#include "models/readaway.h"
#include "services/kvmessagingservice.h"

#include <QCborArray>
#include <QCborValue>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

WatchEnvironment::~WatchEnvironment() = default;

namespace {

const QString watchTypeKey = u"watchMessageType"_s;

QVariant watchDateValue(Instant instant)
{
    return QDateTime::fromMSecsSinceEpoch(KVDateTime::milliseconds(instant), Qt::UTC);
}

// The success flag is a QVariant because its type depends on the kind of request: the inbox
// answers with a bool, the other kinds with 0 or 1.
QVariantMap watchReply(const QString &type, const QVariant &success, const QString &key, const QVariant &value)
{
    return {{watchTypeKey, type}, {u"success"_s, success}, {key, value}};
}

// Sunday = 1 ... Saturday = 7, as the store's week start is numbered.
int watchWeekday(Instant date)
{
    const DateComponents parts = KVDateTime::componentsFromDate(date);
    const QDate day(parts.year.value_or(1970), parts.month.value_or(1), parts.day.value_or(1));
    // Qt numbers Monday 1 to Sunday 7. The remainder turns Sunday into 0 and the added 1 makes it
    // 1, while Saturday goes from 6 to 7.
    return day.dayOfWeek() % 7 + 1;
}

QVariantMap watchDayPartKeys(const older::ClientShift &part, unsigned index)
{
    return {{u"dayPartName"_s, part.partName}, {u"dayPartId"_s, part.shiftId}, {u"dayPartNum"_s, index}};
}

QVariantMap watchShiftRow(
    const older::ClientShift &part, unsigned index, const older::Shift &shift, const QString &clientName)
{
    QVariantMap row = watchDayPartKeys(part, index);
    // The cast gives null for a shift that is not a shared one, and the row then shows the
    // session's store name instead of the shift's own.
    const auto *shared = dynamic_cast<const older::SharedShift *>(&shift);
    row.insert(u"shiftStore"_s, shared ? shared->storeName : clientName);
    row.insert(u"shiftDurationDisplayString"_s, shift.shiftDurationDisplayString(true));
    row.insert(u"getScheduleJobLocationDisplayString"_s, shift.getScheduleJobLocationDisplayString());
    row.insert(u"getJobLocationDisplayString"_s, shift.getJobLocationDisplayString(QString()));
    if (const auto code = shift.getStateCode())
        row.insert(u"releaseString"_s, *code);
    // Title, start and end are entered only when the shift has them, but "displayShift" itself is
    // put in the row even when it stays empty.
    QVariantMap display;
    if (const auto title = shift.getDateAsTitle())
        display.insert(u"date"_s, *title);
    if (const auto start = shift.getStartDate())
        display.insert(u"start"_s, watchDateValue(*start));
    if (const auto end = shift.getEndDate())
        display.insert(u"end"_s, watchDateValue(*end));
    row.insert(u"displayShift"_s, display);
    return row;
}

// The index must lie within the schedule's day parts. When the key has no open shifts, the entry
// carries just the day-part keys, without a count.
QVariantMap watchAvailablePlaceholder(const older::Schedule &schedule, unsigned index, const QString &key)
{
    QVariantMap entry = watchDayPartKeys(schedule.dayParts.at(index), index);
    const auto found = schedule.availableShifts.find(key);
    if (found == schedule.availableShifts.end() || found->second.empty())
        return entry;
    const auto count = qsizetype(found->second.size());
    entry.insert(u"availableShifts"_s, count);
    entry.insert(u"availableShiftsCount"_s,
        count == 1 ? localized("1 Shift Available")
                   : localized("NShiftsAvailable").replace(u"%d"_s, QString::number(count)));
    // One shift the user has asked to pick up is enough to mark the whole day part, so the search
    // stops at the first.
    for (const auto &shift : found->second)
        if (shift && shift->tradeStatus == u"requestedPickup"_s) {
            entry.insert(u"releaseString"_s, localized("RequestedPickup"));
            break;
        }
    return entry;
}

} // namespace

KVWatchService::KVWatchService(std::shared_ptr<WatchEnvironment> environment, KVWebServiceContext services)
    : m_environment(std::move(environment)), m_services(std::move(services))
{
}

KVWatchService::~KVWatchService() = default;

Instant KVWatchService::firstDateInRange()
{
    return KVDateTime::today();
}

QString KVWatchService::employeeShiftKeyForDate(Instant date, unsigned dayPartIndex)
{
    return older::Schedule::shiftKey(SimpleDate::initFromNSDate(date), dayPartIndex);
}

QVariantList KVWatchService::buildScheduleWeeks(int weekStart)
{
    const Instant today = firstDateInRange();
    const int weekday = watchWeekday(today);
    // Goes back to the latest week start, by 0 to 6 days. With weeks starting on Monday (2), a
    // Wednesday (4) gives 2 - 4 = -2, and a Sunday (1) gives 2 - 1 - 7 = -6.
    const int back = weekday < weekStart ? weekStart - weekday - 7 : weekStart - weekday;
    const Instant weekBegin = KVDateTime::addDays(back, today);
    // The first week begins today rather than on its week start, so days already past are left
    // out; its end is still counted from the week start.
    Instant first = today;
    Instant last = KVDateTime::addDays(6, weekBegin);
    QVariantList weeks;
    for (int week = 0; week < numberOfWeeksInRange; ++week) {
        if (week > 0) {
            // The new first day is taken from the previous week's last day, so it has to be set
            // before last is moved on.
            first = KVDateTime::addDays(1, last);
            last = KVDateTime::addDays(6, first);
        }
        weeks.append(QVariantMap{{u"FIRST_DATE"_s, watchDateValue(first)}, {u"LAST_DATE"_s, watchDateValue(last)},
            {u"NUMBER_OF_DAYS"_s, week == 0 ? KVDateTime::wholeDaysFromDate(first, last) : 7},
            {u"DAYS_IN_WEEK"_s, QVariantList()}});
    }
    return weeks;
}

QVariantList KVWatchService::createScheduleArray(
    const older::Schedule &schedule, int weekStart, const QString &clientName)
{
    QVariantList weeks = buildScheduleWeeks(weekStart);
    for (QVariant &value : weeks) {
        QVariantMap week = value.toMap();
        // The date was stored as a UTC date-time of the same instant, so its milliseconds give
        // back exactly the instant from which the days are counted.
        const Instant first
            = Instant::fromMilliseconds(double(week.value(u"FIRST_DATE"_s).toDateTime().toMSecsSinceEpoch()));
        QVariantList days;
        for (int d = 0; d < week.value(u"NUMBER_OF_DAYS"_s).toInt(); ++d) {
            const Instant date = KVDateTime::addDays(d, first);
            QVariantList day;
            for (unsigned part = 0; part < schedule.dayParts.size(); ++part) {
                const QString key = employeeShiftKeyForDate(date, part);
                const auto own = schedule.employeeShifts.find(key);
                // The same key serves both lookups. The user's own shifts take precedence: open
                // shifts are looked up only when the day part has no list of own shifts or an
                // empty one.
                if (own != schedule.employeeShifts.end() && !own->second.empty()) {
                    for (const auto &shift : own->second)
                        if (shift)
                            day.append(watchShiftRow(schedule.dayParts.at(part), part, *shift, clientName));
                } else {
                    day.append(watchAvailablePlaceholder(schedule, part, key));
                }
            }
            // The wrapping in QVariant keeps the day as one nested element. Appending the bare
            // list would add its rows one by one and lose the borders between days.
            days.append(QVariant(day));
        }
        week.insert(u"DAYS_IN_WEEK"_s, days);
        // toMap returned a copy, so the filled week must be written back into the list.
        value = week;
    }
    return weeks;
}

QVariantList KVWatchService::clientShifts(const older::Schedule &schedule)
{
    QVariantList parts;
    for (const auto &part : schedule.dayParts)
        parts.append(QVariantMap{{u"shiftId"_s, part.shiftId.toLongLong()}, {u"startHour"_s, part.startHour},
            {u"startMinute"_s, part.startMinute}});
    return parts;
}

QVariantMap KVWatchService::authReply(WatchEnvironment &environment)
{
    const QString type = u"loginStatus"_s;
    // The logged-out reply has the same keys as the logged-in one, with the text "None" in place
    // of the missing facts.
    if (!environment.isLoggedIn())
        return {{watchTypeKey, type}, {u"loginStatusKey"_s, false}, {u"serviceUrl"_s, u"None"_s},
            {u"hasMessagePerm"_s, u"None"_s}};
    return {{watchTypeKey, type}, {u"loginStatusKey"_s, true}, {u"serviceUrl"_s, environment.serviceURL()},
        {u"hasMessagePerm"_s, environment.hasMessagePermission()}};
}

QCoro::Task<std::optional<QVariantMap>> KVWatchService::handleWatchMessage(QVariantMap request) const
{
    return answer(m_environment, m_services, std::move(request));
}

void KVWatchService::handleWatchMessage(QVariantMap request, std::function<void(QVariantMap)> replyHandler) const
{
    completeWhenDone(answer(m_environment, m_services, std::move(request)),
        [replyHandler = std::move(replyHandler)](std::optional<std::optional<QVariantMap>> reply, std::exception_ptr) {
            // The handler runs only if both layers of the optional hold a value and a handler was
            // given. An exception from the task is dropped here, so the caller simply hears
            // nothing.
            if (reply && *reply && replyHandler)
                replyHandler(**reply);
        });
}

// Being static with parameters taken by value, the coroutine keeps all it needs in its own frame
// and can outlast both the service object and the caller's dictionary.
QCoro::Task<std::optional<QVariantMap>> KVWatchService::answer(
    std::shared_ptr<WatchEnvironment> environment, KVWebServiceContext services, QVariantMap request)
{
    if (!request.contains(watchTypeKey))
        co_return QVariantMap{{u"error"_s, u"Unspecified watchMessageType"_s}};
    const QString type = request.value(watchTypeKey).toString();
    // A key that is present but yields no text sends the request back unchanged, whereas a missing
    // key has already been answered with an error.
    if (type.isEmpty())
        co_return request;
    if (type == u"auth"_s)
        co_return authReply(*environment);
    if (type == u"openPhoneApp"_s)
        co_return QVariantMap{{u"message"_s, u"Phone app heard message and responded"_s}};

    // The pointer turns null when the cache is destroyed, which can happen during any co_await. A
    // branch that uses the cache after waiting must test it again.
    const QPointer<KVDataCache> cache(environment->cache());
    if (type == u"kMessagesID"_s) {
        if (cache) {
            // The outcome of the load is not looked at: success depends only on whether the cache
            // has an inbox list afterwards.
            auto load = cache->messagingLoadDataFolder(MessageFolder::inbox, 0, std::nullopt, inboxPageSize);
            (void)co_await std::move(load);
        }
        const auto list = cache ? cache->messageList(MessageFolder::inbox) : std::nullopt;
        if (!list)
            co_return watchReply(type, false, u"messages"_s, QVariantMap());
        QCborArray archived;
        for (const auto &message : list->messages()) {
            older::WatchMessage watchMessage;
            watchMessage.copyFromMessage(message);
            // Each archive is decoded again so that it nests as a value in one CBOR array, which
            // then travels as a single block of bytes.
            archived.append(QCborValue::fromCbor(watchMessage.archivedData()));
        }
        co_return watchReply(type, true, u"messages"_s, QCborValue(archived).toCbor());
    }
    if (type == u"kWatchMessageDetail"_s) {
        const KVMessagingService service(services);
        const QString messageId = request.value(u"messageId"_s).toString();
        // A rejected session is asked once more, after the token's refresh.
        auto send
            = service.sendRepeatingOnBadAuth([service, messageId] { return service.getSingleMessage(messageId); });
        const RawAnswer raw = co_await std::move(send);
        if (!raw.data || raw.error)
            co_return watchReply(type, 0, u"message"_s, QString());
        // A message may run to megabytes: it is read on a worker, not on the thread that draws.
        auto reading = older::readAway<older::MessageListParser>(
            [data = *raw.data] { return older::MessageListParser::initWithData(data); });
        const older::MessageListParser parsed = co_await std::move(reading);
        // An answer that parses to no message gets no reply at all, unlike a failed request, which
        // is reported with success 0.
        if (parsed.inbox.empty())
            co_return std::nullopt;
        co_return watchReply(type, 1, u"message"_s, parsed.inbox.front().body.value_or(QString()));
    }
    if (type == u"messageDelete"_s || type == u"messageMarkAsRead"_s) {
        const bool remove = type == u"messageDelete"_s;
        // Stays false when there is no cache, so the watch is then told that the message was not
        // deleted or marked.
        bool done = false;
        if (cache) {
            const QString recipId = request.value(u"recipId"_s).toString();
            auto write = remove ? cache->messagingDeleteMessage(recipId, MessageFolder::inbox)
                                : cache->messagingUpdateMessage(recipId, readStatus);
            done = co_await std::move(write);
        }
        const QString text = remove
            ? (done ? u"Message Deleted"_s : u"Message Not Deleted"_s)
            : (done ? u"message successfully marked as read."_s : u"Message was not marked as read"_s);
        co_return watchReply(type, done ? 1 : 0, u"message"_s, text);
    }
    if (type == u"messageReply"_s) {
        const auto message = older::WatchMessage::unarchive(request.value(u"message"_s).toByteArray());
        if (!message) {
            logUnreadableWatchReply();
            co_return std::nullopt;
        }
        // The reply goes to the message's contacts and, added last, to its sender.
        QStringList recipients(message->contactIds.begin(), message->contactIds.end());
        recipients.append(message->senderId);
        bool sent = false;
        if (cache) {
            auto send = cache->messagingSendMessageTo(
                recipients, message->subject, message->body.value_or(QString()), replyPriority, message->messageId);
            sent = co_await std::move(send);
        }
        if (!sent)
            co_return watchReply(type, 0, u"message"_s, request);
        // On success the request goes back encoded as CBOR bytes, while the failure above returns
        // it as a plain dictionary; a reader of "message" has to check the success flag first.
        co_return watchReply(type, 1, u"message"_s, QCborValue::fromVariant(request).toCbor());
    }
    if (type == u"schedule"_s) {
        const QVariantMap failure{
            {watchTypeKey, type}, {u"success"_s, 0}, {u"error"_s, u"Error retrieving schedule."_s}};
        if (!cache)
            co_return failure;
        auto requests = cache->requestsAndTimeOffLoadWithRefresh(KVDataCacheRefreshPolicy::always);
        const KVDataCacheLoadResult requestsLoad = co_await std::move(requests);
        // The cache may have gone while the requests loaded, so it is tested before the shifts are
        // asked for. A failure in either load gives the same error reply.
        if (!cache || requestsLoad.failed())
            co_return failure;
        auto shifts = cache->shiftEmpLoadDataWithRefresh(KVDataCacheRefreshPolicy::always);
        const KVDataCacheLoadResult shiftsLoad = co_await std::move(shifts);
        // This follows the last co_await, so the schedule is turned into the reply without another
        // suspension in between.
        const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
        if (shiftsLoad.failed() || !schedule)
            co_return failure;
        const int weekStart = environment->weekStart();
        const QString clientName = environment->clientName();
        co_return QVariantMap{{watchTypeKey, type}, {u"success"_s, 1},
            {u"schedule"_s, createScheduleArray(*schedule, weekStart, clientName)},
            {u"clientShifts"_s, clientShifts(*schedule)}};
    }
    // Reached by a kind that no branch knows; the text is the same as for a missing kind.
    co_return QVariantMap{{u"error"_s, u"Unspecified watchMessageType"_s}};
}

} // namespace kv
