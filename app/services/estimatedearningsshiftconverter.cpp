/*
 * Turns older shifts, swap descriptions and offered shifts into shift records owned by the
 * signed-in user. Older shifts and swaps take the same path: their times are read first, names are
 * matched against the schedule configuration, and a common base record is filled with the ids
 * found. A name without a match becomes id 0 and does not stop the conversion. Missing times do:
 * an older shift throws, a swap gives a null record. Offered shifts need no lookup and are only
 * copied and reassigned.
 */
#include "services/estimatedearningsshiftconverter.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/coding/json.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/swapshiftdto.h"
#include "foundation/calendar.h"
#include "foundation/timezone.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace kv {

namespace {

// Both names lowercased and compared whole; an absent name never matches.
bool earningsNamesMatch(const QString &listed, const std::optional<QString> &wanted)
{
    return wanted && listed.toLower() == wanted->toLower();
}

// Null entries are skipped, and of two entries with the same name the earlier in the list wins.
// The result is null when nothing matches, so callers test it before reading an id.
template <class Item, class Name>
std::shared_ptr<const Item> firstNamed(
    const std::vector<std::shared_ptr<const Item>> &items, const std::optional<QString> &wanted, Name name)
{
    for (const auto &item : items)
        if (item && earningsNamesMatch(name(*item), wanted))
            return item;
    return nullptr;
}

// Whole minutes from start to end, whichever comes first.
std::int64_t earningsMinutesBetween(Instant start, Instant end)
{
    // Seconds are cut toward zero before the sign is dropped, so 119 seconds give 1 in either
    // direction, and 8 hours give 480.
    return std::llabs(static_cast<std::int64_t>(std::trunc(end.secondsSince(start) / 60.0)));
}

// The fields both conversions share: the user's scheduled shift in the current store.
ShiftDTOPtr earningsUserShift(AuthorizationProtocol &auth, Instant start, Instant end)
{
    const QString zone = auth.clientTimeZoneName();
    auto shift = std::make_shared<ShiftDTO>();
    shift->operationId = OperationStatusId::created;
    shift->ownerID = auth.userId();
    shift->clientID = auth.clientId();
    shift->startDate = dateClientTz(zone).string(start);
    shift->startTime = timeFormatterClientTz(zone).string(start);
    // The duration comes from the two instants, not from the date and time texts, so it counts the
    // minutes that really pass.
    shift->duration = earningsMinutesBetween(start, end);
    shift->scheduled = true;
    shift->specialEventID = 0;
    return shift;
}

ShiftDTOPtr convertOlderShift(AuthorizationProtocol &auth, const older::Shift &shift, const ScheduleConfigDTO &config)
{
    // A store zone name that cannot be resolved falls back to the device's zone, so the shift's
    // times can still be read.
    const TimeZone zone = TimeZone::named(auth.clientTimeZoneName()).value_or(TimeZone::device());
    const auto start = shift.startDateClient(zone);
    const auto end = shift.endDateClient(zone);
    if (!start || !end)
        throw ShiftConversionError();
    const auto job = firstNamed(config.jobs, shift.jobJob, [](const JobDTO &j) { return j.name; });
    const auto schedule = firstNamed(config.schedules, shift.scheduleJob, [](const ScheduleDTO &s) { return s.name; });
    // Locations are searched only inside the matched job. When the job name is unknown the
    // location id is 0 too, even if another job lists that location.
    const auto location
        = job ? firstNamed(job->locationListDTO, shift.loc, [](const JobLocationDTO &l) { return l.name; }) : nullptr;

    ShiftDTOPtr out = earningsUserShift(auth, *start, *end);
    // An id text that is not a plain decimal number becomes 0 and does not fail the conversion.
    out->shiftID = decimalShiftId(shift.shiftId).value_or(0);
    out->jobID = job ? job->jobID : 0;
    out->roleID = schedule ? schedule->scheduleID : 0;
    out->locationID = location ? location->locationID : 0;
    out->dayPartID = decimalShiftId(shift.partId).value_or(0);
    return out;
}

// A free coroutine that takes its arguments by value: its frame keeps the session, the cache and
// the shift alive while the configuration loads, even if the converter is destroyed meanwhile.
QCoro::Task<ShiftDTOPtr> convertOlderShiftWithConfig(std::shared_ptr<AuthorizationProtocol> auth,
    std::shared_ptr<ClientCacheLayerProtocol> clientCache, older::Shift shift)
{
    auto load = clientCache->loadScheduleConfig(RefreshPolicy::useCache);
    const ClientCacheLayerProtocol::ScheduleConfigPtr config = co_await std::move(load);
    if (!config)
        throw ShiftConversionError();
    ShiftDTOPtr converted = convertOlderShift(*auth, shift, *config);
    co_return converted;
}

// A swap's date and time text in the store's zone. The descriptions put a blank before the am/pm
// marker; our parser matches whitespace exactly, so that form is read too.
std::optional<Instant> swapMoment(const QString &text, const QString &zoneName)
{
    // "9:00AM" is read by this first pattern; "9:00 AM" fails here and is read by the second one.
    if (const auto moment = dateFormatter(QStringLiteral("M/d/yyyy h:mma"), zoneName).date(text))
        return moment;
    return dateFormatter(QStringLiteral("M/d/yyyy h:mm a"), zoneName).date(text);
}

QCoro::Task<ShiftDTOPtr> convertSwapDescription(std::shared_ptr<AuthorizationProtocol> auth,
    std::shared_ptr<ClientCacheLayerProtocol> clientCache, SwapDescription swap)
{
    // The texts are packed into a JSON object so that the record's own decoder reads them. A
    // decoding failure ends in a null record, not in an exception.
    QJsonObject object;
    for (auto it = swap.cbegin(); it != swap.cend(); ++it)
        object.insert(it.key(), it.value());
    SwapShiftDTO described;
    try {
        described = json::decode<SwapShiftDTO>(QJsonDocument(object).toJson(QJsonDocument::Compact));
    } catch (const std::exception &) {
        co_return ShiftDTOPtr();
    }
    const QString zoneName = auth->clientTimeZoneName();
    const auto start = swapMoment(described.startDate(), zoneName);
    auto end = swapMoment(described.endDate(), zoneName);
    if (!start || !end)
        co_return ShiftDTOPtr();
    // Both times are written on the swap's date: an end before the start is that time on the next store day
    // (a 10 PM to 6 AM swap works 8 hours, or 7 and 9 on the nights the clocks change).
    if (*end < *start)
        end = clientCalendar(zoneName).adding(CalendarComponent::day, 1, *end);
    // The calendar's result is optional, so the moved end is checked again. An end equal to the
    // start is not moved and gives a duration of 0.
    if (!end)
        co_return ShiftDTOPtr();

    // Loaded only once both times are known, so an unreadable swap costs no load. This stands
    // outside the try block, which lets load errors reach the caller.
    auto load = clientCache->loadScheduleConfig(RefreshPolicy::useCache);
    const ClientCacheLayerProtocol::ScheduleConfigPtr config = co_await std::move(load);
    if (!config)
        co_return ShiftDTOPtr();
    const auto job
        = firstNamed(config->jobs, std::optional<QString>(described.jobName), [](const JobDTO &j) { return j.name; });
    // The swap's location names the schedule it is worked in; both sides are compared lowercased.
    const auto schedule = firstNamed(
        config->schedules, std::optional<QString>(described.locationName), [](const ScheduleDTO &s) { return s.name; });

    ShiftDTOPtr out = earningsUserShift(*auth, *start, *end);
    out->shiftID = decimalShiftId(described.tradeId).value_or(0);
    out->jobID = job ? job->jobID : 0;
    // The matched schedule's id goes into locationID here and roleID stays 0, whereas
    // convertOlderShift puts the schedule's id into roleID.
    out->roleID = 0;
    out->locationID = schedule ? schedule->scheduleID : 0;
    out->dayPartID = decimalShiftId(described.partId).value_or(0);
    co_return out;
}

} // namespace

ShiftConverterProtocol::~ShiftConverterProtocol() = default;

const char *ShiftConversionError::what() const noexcept
{
    return "the shift has no start or end to convert";
}

std::optional<std::int64_t> decimalShiftId(const QString &text)
{
    // Anchored whole: a "$" would also let a text end in a line break.
    static const QRegularExpression decimal(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    // The pattern is checked first because toLongLong alone would also accept surrounding
    // whitespace: " 12" gives none here, "+12" gives 12.
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Digits alone do not prove the value fits: 9223372036854775808, one past the 64-bit maximum,
    // stops here.
    if (!ok)
        return std::nullopt;
    return std::int64_t(value);
}

EstimatedEarningsShiftConverter::EstimatedEarningsShiftConverter(
    std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<ClientCacheLayerProtocol> clientCache)
    : m_auth(std::move(auth)), m_clientCache(std::move(clientCache))
{
}

QCoro::Task<ShiftDTOPtr> EstimatedEarningsShiftConverter::convertToDtoShift(older::Shift shift)
{
    return convertOlderShiftWithConfig(m_auth, m_clientCache, shift);
}

// Runs at once with the caller's configuration, without touching the cache, so it suits converting
// many shifts against one configuration.
ShiftDTOPtr EstimatedEarningsShiftConverter::convertToDtoShift(
    const older::Shift &shift, const ScheduleConfigDTO &config)
{
    return convertOlderShift(*m_auth, shift, config);
}

QCoro::Task<ShiftDTOPtr> EstimatedEarningsShiftConverter::convertToDtoShift(SwapDescription swap)
{
    return convertSwapDescription(m_auth, m_clientCache, std::move(swap));
}

ShiftDTOPtr EstimatedEarningsShiftConverter::convertFromOfferToUser(const ShiftDTO &shift)
{
    // The changes go to the copy, so the offered record that the caller holds keeps its owner and
    // its flags.
    ShiftDTOPtr copy = shift.makeCopy();
    copy->offered = false;
    copy->house = false;
    copy->ownerID = m_auth->userId();
    copy->clientID = m_auth->clientId();
    return copy;
}

} // namespace kv
