/*
 * Builds ordinary shift objects from bulk offers, so that an offer can stand among other shifts.
 * convert() drives the work: duration() fixes the start and end instants, shiftKeyInfo() finds the
 * day part and makes the key, and the configuration supplies role, job and location names. A time,
 * date or day part that cannot be read yields no shift at all, while a missing name just leaves
 * its field unset. The rest finds an offer's duplicates by id and words the approval warning.
 */
#include "bulkoffershifts.h"

#include "models/shift.h"
#include "roster/configlookups.h"

#include "dto/offers/bulkviolationsdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace kv {

std::optional<std::vector<std::int64_t>> BulkOfferModelWrapper::getDuplicateShiftIds(std::int64_t shiftId) const
{
    // The first offer with the id answers. No value means that no offer has it, which differs from
    // an offer with an empty list of duplicates.
    for (const BulkOfferModelDTO &offer : m_values)
        if (offer.id() == shiftId)
            return offer.duplicateShiftIds();
    return std::nullopt;
}

namespace bulkoffers {

namespace {

// The four texts and the full hour of one end of an offer, as the server zone's clock writes it.
struct BulkOfferClock {
    QString hour;
    QString minute;
    QString ampm;
    unsigned fullHour = 0;
};

// "9:05 PM" split at the blank and its first part at the colon, beside "21:05" split at the colon; none when
// either text does not split so.
std::optional<BulkOfferClock> bulkOfferClock(
    Instant at, const DateFormatter &twelveHour, const DateFormatter &twentyFourHour)
{
    const QStringList halves = twelveHour.string(at).split(QLatin1Char(' '));
    // The parts are taken by position, so this depends on the formatter writing a blank before the
    // AM/PM mark and a colon after the hour. The size checks keep the indexing below within
    // bounds.
    if (halves.size() < 2)
        return std::nullopt;
    const QStringList hourMinute = halves[0].split(QLatin1Char(':'));
    const QStringList fullHourMinute = twentyFourHour.string(at).split(QLatin1Char(':'));
    if (hourMinute.size() < 2 || fullHourMinute.size() < 2)
        return std::nullopt;
    BulkOfferClock clock;
    clock.hour = hourMinute[0];
    clock.minute = hourMinute[1];
    clock.ampm = halves[1];
    bool number = false;
    const uint fullHour = fullHourMinute[0].toUInt(&number);
    // An hour that is no number becomes 0 and does not reject the clock, unlike a text that fails
    // to split.
    clock.fullHour = number ? fullHour : 0;
    return clock;
}

// A decimal number without sign, blank or other character; none otherwise.
std::optional<unsigned> bulkOfferUnsigned(const QString &text)
{
    // The explicit test is stricter than toUInt(), which tolerates surrounding blanks and a plus
    // sign. The bound of 128 shuts out digits of other scripts.
    if (text.isEmpty() || !std::ranges::all_of(text, [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // Reached with digits alone, so a failure means the number is too large for an unsigned.
    return ok ? std::optional<unsigned>(value) : std::nullopt;
}

} // namespace

QString serverTimeZone()
{
    return KVDateTimeFormatter::serverTimeZone().identifier();
}

std::optional<Span> duration(const BulkOfferModelDTO &offer, const QString &timeZoneName)
{
    // Date and time arrive as separate texts. Both are parsed in the same named zone and joined
    // below; if either does not parse, there is no span.
    const std::optional<Instant> day = dateClientTz(timeZoneName).date(offer.startDate());
    const std::optional<Instant> time = timeFormatterClientTz(timeZoneName).date(offer.startTime());
    if (!day || !time)
        return std::nullopt;
    // The store calendar's wall-time rules place a start inside a clock change: a skipped time moves on to
    // the first time after the gap, a repeated one is its first occurrence.
    const Calendar calendar = clientCalendar(timeZoneName);
    // Just the hour and minute of the parsed time are used; whatever date the parser attached to
    // it is discarded.
    const DateComponents clock = calendar.components(*time);
    if (!clock.hour || !clock.minute)
        return std::nullopt;
    const std::optional<Instant> start = calendar.bySettingTime(*clock.hour, *clock.minute, 0, *day);
    // The calendar takes an int, so the 64-bit length is checked before the cast; a larger one
    // would be cut to a different number.
    if (!start || offer.duration() < std::numeric_limits<int>::min()
        || offer.duration() > std::numeric_limits<int>::max())
        return std::nullopt;
    // Minutes of elapsed time: an offer across a clock change lasts what it says, whatever its end's wall clock.
    const std::optional<Instant> end = calendar.adding(CalendarComponent::minute, int(offer.duration()), *start);
    if (!end)
        return std::nullopt;
    return Span{*start, *end};
}

std::optional<ShiftKeyInfo> shiftKeyInfo(
    const QString &startDate, std::int64_t dayPartId, const std::vector<older::ClientShift> &dayParts)
{
    // Day parts keep their id as text, so the number is converted once and compared as text.
    const QString id = QString::number(dayPartId);
    const auto part = std::ranges::find_if(dayParts, [&](const older::ClientShift &p) { return p.shiftId == id; });
    if (part == dayParts.end())
        return std::nullopt;
    // Read as year, month, day; parts after the third are ignored.
    const QStringList parts = startDate.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return std::nullopt;
    const auto year = bulkOfferUnsigned(parts[0]);
    const auto month = bulkOfferUnsigned(parts[1]);
    const auto day = bulkOfferUnsigned(parts[2]);
    if (!year || !month || !day)
        return std::nullopt;
    ShiftKeyInfo info;
    // Writing the parsed numbers drops leading zeros: "2024-03-09" in a day part with index 2
    // gives "9.3.2024.2". Code that looks shifts up by key has to use the same unpadded form.
    info.key = QStringLiteral("%1.%2.%3.%4").arg(*day).arg(*month).arg(*year).arg(part->dayIndex);
    info.day = *day;
    info.month = *month;
    info.year = *year;
    return info;
}

std::optional<QString> locationName(const BulkOfferModelDTO &offer, const JobDTO *job)
{
    // The id -1 stands for no location. The job is needed because locations are looked up in that
    // job's own list.
    if (offer.locationId() == -1 || !job)
        return std::nullopt;
    const JobLocationDTOPtr location = jobLocationById(job->locationListDTO, offer.locationId());
    return location ? std::optional(location->name) : std::nullopt;
}

std::shared_ptr<older::Shift> convert(const BulkOfferModelDTO &offer, const std::vector<older::ClientShift> &dayParts,
    const ScheduleConfigDTO *config, const QString &timeZoneName)
{
    // The two steps that most often decide whether there is a shift come before anything is
    // allocated; a null result tells the caller to leave the offer out.
    const auto span = duration(offer, timeZoneName);
    if (!span)
        return nullptr;
    const auto key = shiftKeyInfo(offer.startDate(), offer.dayPartId(), dayParts);
    if (!key)
        return nullptr;
    auto shift = std::make_shared<older::Shift>();
    shift->shiftId = QString::number(offer.id());
    shift->isBulk = true;
    shift->bulkOffersCount = std::int64_t(offer.duplicateShiftIds().size());
    // Stays null without a configuration or a matching job, and locationName() then gives none. It
    // is used after the `entry` handle has gone, so it relies on the configuration keeping the job
    // alive.
    const JobDTO *job = nullptr;
    if (config) {
        if (const auto name = scheduleName(config->schedules, offer.roleId()))
            shift->scheduleJob = *name;
        if (const JobDTOPtr entry = jobById(config->jobs, offer.jobId())) {
            job = entry.get();
            shift->jobJob = entry->name;
        }
    }
    shift->loc = locationName(offer, job);
    shift->start = span->start;
    shift->end = span->end;
    shift->shiftKey = key->key;
    // The key and the date are the start's: a shift past midnight keeps its first day.
    const DateFormatter twelveHour = timeFormatter(timeZoneName);
    const DateFormatter twentyFourHour = timeFormatterClientTz(timeZoneName);
    const auto start = bulkOfferClock(span->start, twelveHour, twentyFourHour);
    const auto end = bulkOfferClock(span->end, twelveHour, twentyFourHour);
    // A clock that does not split abandons the partly filled shift, so a returned shift has both
    // ends' texts.
    if (!start || !end)
        return nullptr;
    shift->startHour = start->hour;
    shift->startMinute = start->minute;
    shift->startAmpm = start->ampm;
    shift->startFullHour = start->fullHour;
    shift->endHour = end->hour;
    shift->endMinute = end->minute;
    shift->endAmpm = end->ampm;
    shift->endFullHour = end->fullHour;
    // These come from the offer's date text, as the key does, so key and date agree.
    shift->day = key->day;
    shift->month = key->month;
    shift->year = key->year;
    return shift;
}

std::optional<QString> violationsMessage(const BulkViolationsDTO &violations)
{
    // The combined case has to be tested first: either single test below would also match it and
    // report just half of the reason.
    if (violations.rtrViolated() && violations.overtimeViolated())
        return localized("This shift violates your Right to Rest and will put you into overtime, it will require a "
                         "Manager's approval");
    if (violations.overtimeViolated())
        return localized("This shift will put you into overtime, it will require a Manager's approval");
    if (violations.rtrViolated())
        return localized("This shift violates your Right to Rest, it will require a Manager's approval");
    // No value means that neither rule is violated and there is nothing to warn about.
    return std::nullopt;
}

} // namespace bulkoffers

} // namespace kv
