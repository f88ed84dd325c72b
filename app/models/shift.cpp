#include "models/shift.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"
#include "models/jsonvalue.h"

#include <QLocale>

namespace kv::older {

namespace {

// The 24-hour hour of a shift time: the full hour when the answer gave one, else the 12-hour text.
int shiftHour24(unsigned fullHour, const QString &hourText, const QString &ampm)
{
    if (fullHour > 0 || hourText.isEmpty())
        return int(fullHour % 24);
    int hour = int(integerValueOfText(hourText)) % 12;
    if (ampm.startsWith(QLatin1Char('p'), Qt::CaseInsensitive))
        hour += 12;
    return hour;
}

std::optional<Instant> shiftMoment(
    const Calendar &calendar, unsigned year, unsigned month, unsigned day, int hour, const QString &minuteText)
{
    if (year == 0 || month == 0 || day == 0)
        return std::nullopt;
    DateComponents components;
    components.year = int(year);
    components.month = int(month);
    components.day = int(day);
    components.hour = hour;
    components.minute = int(integerValueOfText(minuteText));
    components.second = 0;
    return calendar.date(components);
}

// The first part as it is, then " | " and each further part that is not empty.
QString joinedParts(std::initializer_list<std::optional<QString>> parts)
{
    QString text;
    bool first = true;
    for (const auto &part : parts) {
        const QString value = part.value_or(QString());
        if (first)
            text = value;
        else if (!value.isEmpty())
            text += QStringLiteral(" | ") + value;
        first = false;
    }
    return text;
}

} // namespace

Shift::Shift() = default;
Shift::~Shift() = default;

int Shift::getState() const
{
    static const std::pair<const char16_t *, State> byText[] = {
        {u"released", released},
        {u"releasedAccepted", releasedAccepted},
        {u"releasedDirectly", releasedDirectly},
        {u"directReleaseAccepted", directReleaseAccepted},
        {u"requestedDirectPickup", requestedDirectPickup},
        {u"acceptedDirectPickup", acceptedDirectPickup},
        {u"requestedSwap", requestedSwap},
        {u"requestedSwapAccepted", requestedSwapAccepted},
    };
    if (tradeStatus) {
        for (const auto &[text, state] : byText)
            if (*tradeStatus == QStringView(text))
                return state;
    }
    if (hasSwaps()) {
        for (const auto &offer : *inboundSwaps)
            if (offer.value(QStringLiteral("status")) == u"accepted")
                return swapsAccepted;
        return swapsPending;
    }
    return none;
}

std::optional<QString> Shift::getStateCode() const
{
    switch (getState()) {
    case released:
    case releasedDirectly:
        return localized("ShiftReleasedNotPickedUp");
    case releasedAccepted:
    case directReleaseAccepted:
        return localized("ShiftReleasedPending");
    case requestedSwap:
        return localized("SwapShiftPendingAccept");
    case requestedSwapAccepted:
    case swapsAccepted:
        return localized("SwapShiftPendingApproval");
    case swapsPending:
        return localized("ShiftSwapRequested");
    case acceptedDirectPickup:
        return localized("Shift Pickup (Pending Approval)");
    default:
        return std::nullopt;
    }
}

bool Shift::hasEndTime() const
{
    return !endHour.isEmpty() && !endMinute.isEmpty() && !endAmpm.isEmpty();
}

std::optional<Instant> Shift::getStartDate() const
{
    return startDateClient(TimeZone::device());
}

std::optional<Instant> Shift::getEndDate() const
{
    return endDateClient(TimeZone::device());
}

std::optional<Instant> Shift::startDateClient(const TimeZone &storeZone) const
{
    const Calendar calendar = Calendar::gregorian(QStringLiteral("en_US_POSIX"), storeZone);
    return shiftMoment(calendar, year, month, day, shiftHour24(startFullHour, startHour, startAmpm), startMinute);
}

std::optional<Instant> Shift::endDateClient(const TimeZone &storeZone) const
{
    if (endHour.isEmpty() && endFullHour == 0)
        return std::nullopt;
    const Calendar calendar = Calendar::gregorian(QStringLiteral("en_US_POSIX"), storeZone);
    const int startHour24 = shiftHour24(startFullHour, startHour, startAmpm);
    const int endHour24 = shiftHour24(endFullHour, endHour, endAmpm);
    const auto endDay = shiftMoment(calendar, year, month, day, endHour24, endMinute);
    if (!endDay)
        return std::nullopt;
    // A shift that ends before it starts ends on the next day.
    if (endHour24 < startHour24)
        return calendar.adding(CalendarComponent::day, 1, *endDay);
    return endDay;
}

std::optional<ShiftOverlap> Shift::overlapingWithShift(const Shift &other) const
{
    const auto a0 = getStartDate();
    const auto a1 = getEndDate();
    const auto b0 = other.getStartDate();
    const auto b1 = other.getEndDate();
    if (!a0 || !a1 || !b0 || !b1)
        return std::nullopt;
    const Instant from = std::max(*a0, *b0);
    const Instant to = std::min(*a1, *b1);
    if (!(from < to))
        return std::nullopt;
    return ShiftOverlap{from, to};
}

QString Shift::shiftDurationDisplayString(bool withEnd) const
{
    QString text = startHour + QLatin1Char(':') + startMinute + startAmpm;
    if (withEnd && hasEndTime())
        text += QLatin1Char('-') + endHour + QLatin1Char(':') + endMinute + endAmpm;
    return text;
}

QString Shift::getScheduleJobLocationDisplayString() const
{
    return joinedParts({scheduleJob, jobJob, loc});
}

QString Shift::getJobLocationDisplayString(const QString &shiftView) const
{
    if (shiftView == u"ScheduleJobShiftView")
        return joinedParts({scheduleJob, jobJob});
    if (shiftView == u"ScheduleLocationShiftView")
        return joinedParts({scheduleJob, loc});
    return joinedParts({jobJob, loc});
}

std::optional<QString> Shift::getDateAsTitle() const
{
    const Calendar calendar = Calendar::gregorian(QLocale::system().name(), TimeZone::device());
    const auto date = shiftMoment(calendar, year, month, day, 12, QString());
    if (!date)
        return std::nullopt;
    return DateFormatter::withSkeleton(QStringLiteral("EEEEMMMMd")).string(*date);
}

QString Shift::swapShiftDurationDisplayString() const
{
    if (swapShiftStartHour.isEmpty())
        return {};
    QString text = swapShiftStartHour + QLatin1Char(':') + swapShiftStartMinute + swapShiftStartAmpm;
    if (!swapShiftEndHour.isEmpty() && !swapShiftEndMinute.isEmpty() && !swapShiftEndAmpm.isEmpty())
        text += QLatin1Char('-') + swapShiftEndHour + QLatin1Char(':') + swapShiftEndMinute + swapShiftEndAmpm;
    return text;
}

QString Shift::getSwapScheduleJobLocationDisplayString() const
{
    return joinedParts({swapScheduleJob, swapJobJob, swapLoc});
}

std::optional<QString> Shift::getSwapDateAsTitle() const
{
    if (!swapShiftDate || !swapShiftDate->isValid())
        return std::nullopt;
    const Calendar calendar = Calendar::gregorian(QLocale::system().name(), TimeZone::device());
    const auto date = shiftMoment(calendar, unsigned(swapShiftDate->year()), unsigned(swapShiftDate->month()),
        unsigned(swapShiftDate->day()), 12, QString());
    if (!date)
        return std::nullopt;
    return DateFormatter::withSkeleton(QStringLiteral("EEEEMMMMd")).string(*date);
}

QString SharedShift::description() const
{
    return QStringLiteral("{date=%1/%2/%3, start=%4:%5%6, end=%7:%8%9, store=")
               .arg(month)
               .arg(day)
               .arg(year)
               .arg(startHour, startMinute, startAmpm, endHour, endMinute, endAmpm)
        + storeName + QLatin1Char('}');
}

const ClientShift *ClientShift::clientShiftForID(const std::vector<ClientShift> &parts, const QString &id)
{
    for (const auto &part : parts)
        if (part.shiftId == id)
            return &part;
    return nullptr;
}

} // namespace kv::older
