/*
 * Stateless helpers for the older schedule's trades: they word reasons, dates and overlaps, test a
 * shift's trade state, and search a parsed schedule. The searches walk the schedule's day parts in
 * order, build an employee shift key from the date and the part's index, and look it up in the
 * schedule's shift maps. What is not found comes back as an empty text, a null pointer or nullopt,
 * so callers test the answer before using it.
 */
#include "olderschedulesupport.h"

#include "myschedulehelper.h"

#include "models/schedule.h"
#include "models/shift.h"

#include "foundation/dateformatter.h"
#include "foundation/localized.h"

#include <QLocale>

#include <array>

using namespace Qt::StringLiterals;

namespace kv {

OlderScheduleHost::~OlderScheduleHost() = default;

namespace olderschedule {

// A title's place in the list is its reason code, so the order must stay in step with
// reasonAnalyticsName() and with "Other" at index 5.
QStringList reasonTitles()
{
    return {localized("Personal"), localized("Sick"), localized("FamilyObligation"), localized("WorkingAtAnotherJob"),
        localized("OutOfTown"), localized("Other")};
}

QString reasonAnalyticsName(int reasonCode)
{
    // Not localized, unlike the titles, so an event carries the same name in whatever language the
    // app runs.
    static const std::array<QString, 5> names{
        u"Personal"_s, u"Sick"_s, u"Family Obligation"_s, u"Working at Another Job"_s, u"Out of Town"_s};
    // Code 4 gives "Out of Town"; 5, 9 and -1 fall outside the five names and give "Other".
    return reasonCode >= 0 && reasonCode < int(names.size()) ? names[std::size_t(reasonCode)] : u"Other"_s;
}

QString localeDate(const QDate &date, const char *pattern)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QString::fromLatin1(pattern));
}

QString overlapText(const older::ShiftOverlap &overlap)
{
    // The older shifts' times are read in the device's calendar, so their overlap is told in it too.
    const DateFormatter clock
        = DateFormatter::withPattern(QStringLiteral("h:mma"), {.locale = QStringLiteral("en_US")});
    return localized("This shift overlaps from") + u' ' + clock.string(overlap.start) + u' ' + localized("to") + u' '
        + clock.string(overlap.end);
}

bool isPendingPickup(const older::Shift &shift)
{
    return shift.tradeStatus && *shift.tradeStatus == u"requestedPickup";
}

bool isDirectPickup(const older::Shift &shift)
{
    const int state = shift.getState();
    return state == older::Shift::requestedDirectPickup || state == older::Shift::acceptedDirectPickup;
}

std::pair<std::shared_ptr<older::Shift>, QString> ownShift(
    const older::Schedule &schedule, const QDate &date, const QString &shiftId)
{
    for (const older::ClientShift &part : schedule.dayParts) {
        // Both maps are searched with this one key, the user's own shifts before the available
        // ones.
        const QString key = MyScheduleHelper::employeeShiftKey(date, int(part.dayIndex)).value_or(QString());
        if (const auto found = schedule.employeeShifts.find(key); found != schedule.employeeShifts.end())
            for (const older::ShiftPtr &shift : found->second)
                if (shift && shift->shiftId == shiftId)
                    return {shift, part.partName};
        // A pick-up asked of the user directly counts as one of the user's own shifts.
        if (const auto found = schedule.availableShifts.find(key); found != schedule.availableShifts.end())
            for (const older::ShiftPtr &shift : found->second)
                if (shift && shift->shiftId == shiftId && isDirectPickup(*shift))
                    return {shift, part.partName};
    }
    return {};
}

QString overlapWithOwnShifts(
    const older::Schedule &schedule, const QDate &date, const older::Shift &shift, const QString &except)
{
    for (const older::ClientShift &part : schedule.dayParts) {
        const auto own = schedule.employeeShifts.find(
            MyScheduleHelper::employeeShiftKey(date, int(part.dayIndex)).value_or(QString()));
        if (own == schedule.employeeShifts.end())
            continue;
        for (const older::ShiftPtr &mine : own->second) {
            // An empty `except` leaves nothing out; without that test it would skip shifts whose
            // id is empty.
            if (!mine || (!except.isEmpty() && mine->shiftId == except))
                continue;
            if (const auto overlap = shift.overlapingWithShift(*mine))
                return overlapText(*overlap);
        }
    }
    return {};
}

std::optional<std::pair<QString, QMap<QString, QString>>> acceptedSwapOffer(const older::Shift &shift)
{
    if (!shift.inboundSwaps)
        return std::nullopt;
    // An offer without a "status" reads as empty text and so never counts as accepted.
    for (auto it = shift.inboundSwaps->cbegin(); it != shift.inboundSwaps->cend(); ++it)
        if (it.value().value(QStringLiteral("status")) == u"accepted")
            return std::pair(it.key(), it.value());
    return std::nullopt;
}

std::optional<std::int64_t> shiftNumber(const QString &id)
{
    bool number = false;
    // The flag decides, not the value: "0" is the number 0, while "12a", an empty text or a number
    // beyond 64 bits also yield 0 but clear the flag.
    const std::int64_t value = id.toLongLong(&number);
    return number ? std::optional(value) : std::nullopt;
}

} // namespace olderschedule

} // namespace kv
