#include "bulkoffershifts.h"

#include "models/shift.h"
#include "roster/configlookups.h"

#include "dto/offers/bulkviolationsdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "foundation/kvdatetime.h"
#include "foundation/localized.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <algorithm>

namespace kv {

std::optional<std::vector<std::int64_t>> BulkOfferModelWrapper::getDuplicateShiftIds(std::int64_t shiftId) const
{
    for (const BulkOfferModelDTO &offer : m_values)
        if (offer.id() == shiftId)
            return offer.duplicateShiftIds();
    return std::nullopt;
}

namespace bulkoffers {

namespace {

// The four texts and the full hour of one end of an offer, read as the server's zone shows it.
struct BulkOfferClock {
    QString hour;
    QString minute;
    QString ampm;
    unsigned fullHour = 0;
};

BulkOfferClock bulkOfferClock(const QDateTime &at)
{
    const QTime time = at.time();
    BulkOfferClock clock;
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    clock.hour = QString::number(hour12);
    clock.minute = QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
    clock.ampm = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    clock.fullHour = unsigned(time.hour());
    return clock;
}

// A decimal number without sign, blank or other character; none otherwise.
std::optional<unsigned> bulkOfferUnsigned(const QString &text)
{
    if (text.isEmpty() || !std::ranges::all_of(text, [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    bool ok = false;
    const uint value = text.toUInt(&ok);
    return ok ? std::optional<unsigned>(value) : std::nullopt;
}

} // namespace

QTimeZone serverTimeZone()
{
    return QTimeZone(QString::fromUtf16(serverTimeZoneName).toUtf8());
}

std::optional<Span> duration(const BulkOfferModelDTO &offer, const QTimeZone &zone)
{
    const QDate date = QDate::fromString(offer.startDate(), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(offer.startTime(), QStringLiteral("HH:mm"));
    if (!date.isValid() || !time.isValid() || !zone.isValid())
        return std::nullopt;
    // A wall-clock time the clock change skips moves on to the next valid time; one it repeats is the first.
    const QDateTime start(date, time, zone);
    if (!start.isValid())
        return std::nullopt;
    const QDateTime end = start.addSecs(offer.duration() * 60);
    if (!end.isValid())
        return std::nullopt;
    return Span{start, end};
}

std::optional<ShiftKeyInfo> shiftKeyInfo(
    const QString &startDate, std::int64_t dayPartId, const std::vector<older::ClientShift> &dayParts)
{
    const QString id = QString::number(dayPartId);
    const auto part = std::ranges::find_if(dayParts, [&](const older::ClientShift &p) { return p.shiftId == id; });
    if (part == dayParts.end())
        return std::nullopt;
    const QStringList parts = startDate.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return std::nullopt;
    const auto year = bulkOfferUnsigned(parts[0]);
    const auto month = bulkOfferUnsigned(parts[1]);
    const auto day = bulkOfferUnsigned(parts[2]);
    if (!year || !month || !day)
        return std::nullopt;
    ShiftKeyInfo info;
    info.key = QStringLiteral("%1.%2.%3.%4").arg(*day).arg(*month).arg(*year).arg(part->dayIndex);
    info.day = *day;
    info.month = *month;
    info.year = *year;
    return info;
}

std::optional<QString> locationName(const BulkOfferModelDTO &offer, const JobDTO *job)
{
    if (offer.locationId() == -1 || !job)
        return std::nullopt;
    const JobLocationDTOPtr location = jobLocationById(job->locationListDTO, offer.locationId());
    return location ? std::optional(location->name) : std::nullopt;
}

std::shared_ptr<older::Shift> convert(const BulkOfferModelDTO &offer, const std::vector<older::ClientShift> &dayParts,
    const ScheduleConfigDTO *config, const QTimeZone &zone)
{
    const auto span = duration(offer, zone);
    if (!span)
        return nullptr;
    const auto key = shiftKeyInfo(offer.startDate(), offer.dayPartId(), dayParts);
    if (!key)
        return nullptr;
    auto shift = std::make_shared<older::Shift>();
    shift->shiftId = QString::number(offer.id());
    shift->isBulk = true;
    shift->bulkOffersCount = std::int64_t(offer.duplicateShiftIds().size());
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
    shift->start = Instant::fromMilliseconds(double(span->start.toMSecsSinceEpoch()));
    shift->end = Instant::fromMilliseconds(double(span->end.toMSecsSinceEpoch()));
    shift->shiftKey = key->key;
    // The key and the date are the start's: a shift past midnight keeps its first day.
    const BulkOfferClock start = bulkOfferClock(span->start);
    const BulkOfferClock end = bulkOfferClock(span->end);
    shift->startHour = start.hour;
    shift->startMinute = start.minute;
    shift->startAmpm = start.ampm;
    shift->startFullHour = start.fullHour;
    shift->endHour = end.hour;
    shift->endMinute = end.minute;
    shift->endAmpm = end.ampm;
    shift->endFullHour = end.fullHour;
    shift->day = key->day;
    shift->month = key->month;
    shift->year = key->year;
    return shift;
}

std::optional<QString> violationsMessage(const BulkViolationsDTO &violations)
{
    if (violations.rtrViolated && violations.overtimeViolated)
        return localized("This shift violates your Right to Rest and will put you into overtime, it will require a "
                         "Manager's approval");
    if (violations.overtimeViolated)
        return localized("This shift will put you into overtime, it will require a Manager's approval");
    if (violations.rtrViolated)
        return localized("This shift violates your Right to Rest, it will require a Manager's approval");
    return std::nullopt;
}

} // namespace bulkoffers

} // namespace kv
