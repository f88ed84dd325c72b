/*
 * Builds test inputs in a header made of inline functions and one class, so several test sources
 * can include it together. The session answers from public fields that a test sets directly, while
 * `wallClock` makes the instants that `deviceAt` stops the clock at. Store and device zones lie
 * three hours apart, so a rule that reads the wrong one gives a visibly different hour or day. The
 * builders return a fresh object at each call, shared for shifts and day parts and by value for
 * trades.
 */
#pragma once

// What the schedule tests share: a session of fixed answers for the pure rules, a pinned device
// (zone, locale and clock) and small builders of shifts, day parts and trades.

#include "dto/account/borrowedstoredto.h"
#include "dto/account/kvperm.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/account/replacestringsdto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/rules/minorruledto.h"
#include "dto/schedule/daypartdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/util/clientitem.h"
#include "foundation/datecomponents.h"
#include "foundation/deviceenvironment.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <set>

namespace kv::test {

/** The store of the tests: its zone is not the device's (America/New_York). */
inline const QString scheduleZone = QStringLiteral("America/Los_Angeles");

/** An instant given by the wall clock of `zone`. */
inline Instant wallClock(const QString &zone, int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    // The parts are read as local time in `zone`, not as UTC: 9:00 in `scheduleZone` is the
    // instant at which the device in New York reads 12:00.
    DateComponents c;
    c.year = y;
    c.month = mo;
    c.day = d;
    c.hour = h;
    c.minute = mi;
    c.second = s;
    // The result is dereferenced at once, so the parts must name a date the calendar can resolve.
    return *clientCalendar(zone).date(c);
}

/** The device in New York with its clock stopped at `now`. */
inline DeviceEnvironment deviceAt(Instant now)
{
    // Starts from the system's environment and overrides three fields; anything else it holds
    // still comes from the machine running the test.
    DeviceEnvironment env = DeviceEnvironment::system();
    env.timeZoneId = QStringLiteral("America/New_York");
    env.localeId = QStringLiteral("en_US");
    env.clock = fixedClock(now);
    return env;
}

/** A session that answers the fields the schedule rules read; every other answer is a default. */
class FixedSession : public AuthorizationProtocol {
public:
    QString zone = scheduleZone;
    std::int64_t user = 42;
    std::int64_t client = 7310;
    // Unset and an empty list are different answers: no list at all, or a list without stores.
    std::optional<std::vector<ClientItem>> otherStores;
    std::optional<std::int64_t> overlapMinutes;
    // Permissions are kept as plain numbers, and both sets start empty, so a permission is denied
    // until a test inserts its number.
    std::set<std::int64_t> employeePermissions;
    std::set<std::int64_t> clientPermissions;

    std::optional<std::vector<ClientItem>> additionalClients() override { return otherStores; }
    QString clientName() override { return {}; }
    QString clientIdString() override { return QString::number(client); }
    // Empty braces give an unset optional here, not one that holds an empty string.
    std::optional<QString> clientPod() override { return {}; }
    bool hasASCAccess() override { return false; }
    bool hasMyPayIntegration() override { return false; }
    QString clientTimeZoneName() override { return zone; }
    std::int64_t userId() override { return user; }
    std::int64_t clientId() override { return client; }
    QString userFullName() override { return {}; }
    std::optional<std::int64_t> minutesForShiftOverlap() override { return overlapMinutes; }
    bool consentRequiredEnabled() override { return false; }
    QString currencyCode() override { return {}; }
    std::int16_t currencyFractionDigits() override { return 2; }
    QString clientAddress() override { return {}; }
    bool showShiftCostInfo() override { return false; }
    std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores() override { return {}; }
    std::optional<ClientSettingsDTO> settings() override { return {}; }
    ReplaceStringsDTO replacingStrings() override { return {}; }
    std::vector<MinorRuleDTO> minorRules() override { return {}; }
    // Completes at once and leaves `client` and `zone` as they were; a test that needs another
    // store sets the fields itself.
    QCoro::Task<void> switchStore(kv::StoreId) override { co_return; }
    std::optional<Instant> workWeekStart(std::optional<Instant>) override { return {}; }
    std::optional<Instant> workWeekEnd(std::optional<Instant>) override { return {}; }
    std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant>) override { return {}; }
    std::optional<Interval> workInterval(int) override { return {}; }
    std::optional<Interval> workInterval(int, int) override { return {}; }
    bool hasEmployeePermission(KV_PERM p) override
    {
        // The cast matches the number type of the set. A number put in `employeePermissions`
        // grants nothing in `clientPermissions`.
        return employeePermissions.contains(static_cast<std::int64_t>(p));
    }
    bool hasClientPermission(KV_PERM p) override { return clientPermissions.contains(static_cast<std::int64_t>(p)); }
};

// Day and start are stored as the given text, unparsed, so their format is up to the caller. Role
// 31 and day part 1 are fixed; `scheduleDayPart(1, ...)` builds the part with the matching id.
inline ShiftDTOPtr scheduleShift(std::int64_t id, const QString &day, const QString &start, std::int64_t minutes,
    bool house = false, bool offered = false, std::int64_t job = 71)
{
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = id;
    shift->startDate = day;
    shift->startTime = start;
    shift->duration = minutes;
    shift->house = house;
    shift->offered = offered;
    shift->jobID = job;
    shift->roleID = 31;
    shift->dayPartID = 1;
    return shift;
}

// The name follows from the id: id 2 gives "Part 2".
inline DayPartDTOPtr scheduleDayPart(std::int64_t id, int hour, int minute = 0)
{
    auto part = std::make_shared<DayPartDTO>();
    part->dayPartID = id;
    part->name = QStringLiteral("Part %1").arg(id);
    part->startTimeHour = hour;
    part->startTimeMinute = minute;
    return part;
}

// The default user of `FixedSession` is 42, so owner 42 gives a source with the session's own user
// id.
inline ShiftTradeSourceDTO tradeSource(
    std::int64_t id, std::int64_t owner, std::int64_t shift, std::int64_t minutes = 0)
{
    ShiftTradeSourceDTO s;
    s.id = id;
    s.ownerId = owner;
    s.sourceId = shift;
    s.tradeDurationMinutes = minutes;
    s.type = 1;
    return s;
}

// The three leading ids share one type, so swapped arguments still compile: trade first, then
// target, then owner. Left at the defaults, the target is an undecided pickup without a reason.
inline ShiftTradeTargetDTO tradeTarget(std::int64_t tradeId, std::int64_t targetId, std::int64_t owner,
    ShiftTradeTargetDTO::TradeType type = ShiftTradeTargetDTO::TradeType::pickup,
    ShiftTradeTargetDTO::Decision decision = ShiftTradeTargetDTO::Decision::none, const QString &reason = {})
{
    ShiftTradeTargetDTO t;
    t.tradeId = tradeId;
    t.targetId = targetId;
    t.ownerId = owner;
    t.type = type;
    t.decision = decision;
    t.reason = reason;
    return t;
}

} // namespace kv::test
