/*
 * Turns the schedule's week sections into display values for the classic list. `sections` goes
 * down through weeks and days to `shiftRow`, where titles, trade badge and note mark are decided
 * by the kind of row. One counter map travels along that path, so rows with the same start second
 * and kind still get different keys. `weekDetails` stands apart and builds the posted and total
 * counts with the sorted schedule statuses.
 */
#include "myschedule/classic/classicschedulerows.h"

#include "myschedule/daydetails/myscheduleinfobuilder.h"
#include "myschedule/myscheduleconstants.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulesections.h"
#include "myschedule/shiftitemtype.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/shifttradetype.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

using RowKind = ShiftItemType::Kind;

// Exactly 1 takes the singular; 0 reads as a plural.
QString classicRowsAvailableText(std::size_t count)
{
    return count == 1 ? localized(" Shift Available") : localized(" Shifts Available");
}

// Picks the one trade type that stands for the row, or none. Only the first trade of a shift is
// looked at. An available row may hold several shifts, so a type is chosen by rank: pickup, then
// pending approval, then whatever the first traded shift has. Shifts with release and pending
// approval, in that order, therefore give pending approval.
std::optional<ShiftTradeType> classicRowsTradeType(const MyScheduleShiftsViewModel &row)
{
    const ShiftItemType &type = row.shiftType;
    switch (type.kind()) {
    case RowKind::empty:
    case RowKind::remainder:
        return std::nullopt;
    case RowKind::available: {
        const auto &shifts = type.shifts();
        const auto has = [&](ShiftTradeType wanted) {
            return std::ranges::any_of(shifts,
                [wanted](const ShiftDTOPtr &s) { return s && s->hasTrade() && s->trades.front().type == wanted; });
        };
        if (has(ShiftTradeType::pickup))
            return ShiftTradeType::pickup;
        if (has(ShiftTradeType::pendingApproval))
            return ShiftTradeType::pendingApproval;
        for (const ShiftDTOPtr &shift : shifts)
            if (shift && shift->hasTrade())
                return shift->trades.front().type;
        return std::nullopt;
    }
    default: {
        const ShiftDTOPtr shift = type.shift();
        if (!shift || !shift->hasTrade())
            return std::nullopt;
        return shift->trades.front().type;
    }
    }
}

QString classicRowsTradeBadge(std::optional<ShiftTradeType> type)
{
    if (!type)
        return {};
    switch (*type) {
    case ShiftTradeType::pickup:
    case ShiftTradeType::pendingApproval:
        return u"ios7-icon-pickup-gray-small"_s;
    case ShiftTradeType::release:
    case ShiftTradeType::partialRelease:
        return u"ios7-icon-release-gray-small"_s;
    case ShiftTradeType::swapInitiator:
    case ShiftTradeType::swapAcceptor:
        return u"ios7-icon-swap-gray-small"_s;
    case ShiftTradeType::possiblePickup:
        return {};
    }
    return {};
}

bool classicRowsHasNote(const ShiftDTOPtr &shift)
{
    return shift && shift->shiftNote && !shift->shiftNote->isEmpty();
}

} // namespace

ClassicScheduleRows::ClassicScheduleRows(std::shared_ptr<AuthorizationProtocol> auth) : m_auth(std::move(auth))
{
}

// Start second and kind, so a row starting at 100.7 with kind number 2 gives "100-2". Rounding
// goes down also before 1970, where -0.5 becomes -1 and not 0. The key is not unique by itself;
// `shiftRow` appends the row's place among equals.
QString ClassicScheduleRows::baseKey(const MyScheduleShiftsViewModel &row)
{
    const auto second = static_cast<qint64>(std::floor(row.date.secondsSince1970));
    return QString::number(second) + u'-' + QString::number(int(row.shiftType.kind()));
}

// The caller counts `sameKindBefore`, the rows with the same base key that came earlier. It must
// count them in the same order each time, or the key and segment id of a row change.
ClassicShiftRow ClassicScheduleRows::shiftRow(const MyScheduleShiftsViewModel &row, int sameKindBefore) const
{
    const ShiftItemType &type = row.shiftType;
    const RowKind kind = type.kind();
    ClassicShiftRow out;
    // Two rows of one kind may start in the same second (two open shifts, two own shifts): the place
    // among them keeps their keys apart, so a list never mistakes one for the other.
    out.key = baseKey(row) + u'-' + QString::number(sameKindBefore);
    // Derived from the key alone, so equal keys give equal ids. The mask clears the top bits,
    // which keeps the signed value from going negative.
    out.segmentId = static_cast<qint64>(qHash(out.key) & 0x7fffffffffffffULL);
    out.kind = int(kind);
    out.isShowed = kind != RowKind::empty;
    out.isScheduledInOtherStore = kind == RowKind::scheduledInOtherStore;
    out.isRegular = kind == RowKind::regular;
    // The kinds left out, remainder and offered, keep an empty title, and the switch below gives
    // them no segment or button title either.
    const bool named = kind == RowKind::empty || kind == RowKind::regular || kind == RowKind::available
        || kind == RowKind::scheduledInOtherStore;
    if (named)
        out.title = type.dayPartName();
    const QString zone = m_auth ? m_auth->clientTimeZoneName() : QString();
    const bool outTimes = m_auth && m_auth->hasEmployeePermission(KV_PERM::showShiftEndTimes);
    // Stays null for available and empty rows, so code below must test it before use.
    const ShiftDTOPtr shift = kind == RowKind::available || kind == RowKind::empty ? nullptr : type.shift();
    switch (kind) {
    case RowKind::empty:
        out.segmentTitle = out.title;
        out.buttonTitle = out.title;
        break;
    case RowKind::regular:
    case RowKind::scheduledInOtherStore:
        if (shift) {
            out.info = ShiftItemType::durationInfo(*shift, zone, outTimes);
            out.jobInfo = MyScheduleInfoBuilder::jobInfo(*shift, row.job.get(), row.scheduleName.value_or(QString()));
        }
        out.segmentTitle = out.info;
        out.buttonTitle = out.title + u": "_s + out.info;
        break;
    case RowKind::available: {
        const std::size_t count = type.shifts().size();
        out.info = QString::number(count) + u' ' + classicRowsAvailableText(count);
        out.segmentTitle = classicRowsAvailableText(count);
        out.buttonTitle = out.title + u": "_s + classicRowsAvailableText(count);
        break;
    }
    case RowKind::remainder:
    case RowKind::offered:
        break;
    }
    const auto trade = classicRowsTradeType(row);
    // A possible pick-up is no trade of the user's yet: it shows neither a trade nor a note badge.
    out.tradeBadge = classicRowsTradeBadge(trade);
    const bool hasTrade = trade.has_value();
    // Tests the trade type and not the badge text: a possible pick-up has an empty badge but still
    // counts as a trade here, which keeps the note mark off.
    out.isNotes = !hasTrade && kind != RowKind::empty && kind != RowKind::available && classicRowsHasNote(shift);
    return out;
}

ClassicDayRow ClassicScheduleRows::dayRow(const MyScheduleDayRow &day, std::map<QString, int> &keysSeen) const
{
    ClassicDayRow out;
    out.dayId = day.id;
    out.title = dateFormatter(u"EEE, MMM d"_s, day.timeZone).string(day.date);
    const Calendar calendar = clientCalendar(day.timeZone);
    // Both instants are cut to the start of their day in the day's own time zone, so the device's
    // zone does not decide what counts as today.
    out.isToday = calendar.startOfDay(day.date) == calendar.startOfDay(Instant::now());
    if (day.timeOffs) {
        out.isFullDayTimeOff = day.timeOffs->isFullDay;
        // Repeated texts are shown once, at the place of their first appearance.
        for (const QString &text : day.timeOffs->timeOffs)
            if (!out.timeOffs.contains(text))
                out.timeOffs.append(text);
    }
    for (const AutoTradeDTO::TradeType type : day.autoTradeTypes) {
        out.hasAutoPickup = out.hasAutoPickup || type == AutoTradeDTO::TradeType::pickup;
        out.hasAutoRelease = out.hasAutoRelease || type == AutoTradeDTO::TradeType::release;
    }
    for (const MyScheduleShiftsViewModel &row : day.shiftRows) {
        // A base key not seen before starts at 0, and the count goes up after use, so equal rows
        // get 0, 1, 2. Empty rows are counted too but not appended; a day with nothing else keeps
        // `isShowShifts` false.
        const ClassicShiftRow shift = shiftRow(row, keysSeen[baseKey(row)]++);
        out.isShowShifts = out.isShowShifts || shift.isShowed;
        if (shift.isShowed)
            out.shiftRows.append(QVariant::fromValue(shift));
    }
    return out;
}

// Always two decimals: 37.5 reads "37.50", and a missing total reads "0.00".
QString ClassicScheduleRows::myPayTitle(std::optional<double> totalHours)
{
    return MyScheduleTextConstants::scheduledHours() + u": "_s + QString::asprintf("%.2f", totalHours.value_or(0.0));
}

ClassicWeekSection ClassicScheduleRows::weekSection(
    const MyScheduleWeekSection &section, std::map<QString, int> &keysSeen) const
{
    ClassicWeekSection out;
    out.id = section.weekInfo.id;
    const SchedulesInfoModel &info = section.schedulesInfo;
    // A week with no schedules, 0 of 0, counts as all posted.
    out.isAllPosted = info.total == info.posted;
    out.title = section.intervalTitle + u", "_s + QString::number(info.posted) + u' ' + MyScheduleTextConstants::ofStr()
        + u' ' + QString::number(info.total) + u' ' + MyScheduleTextConstants::posted();
    // The panel depends on a total being there, even one of zero; the button depends on the pay
    // integration alone.
    out.isShowMyPayPanel = section.totalHours.has_value();
    out.myPayTitle = myPayTitle(section.totalHours);
    out.isShowMyPayButton = section.hasMyPayIntegration;
    for (const MyScheduleDayRow &day : section.dayRows)
        out.dayRows.append(QVariant::fromValue(dayRow(day, keysSeen)));
    return out;
}

QList<ClassicWeekSection> ClassicScheduleRows::sections(const std::vector<MyScheduleWeekSection> &sections) const
{
    QList<ClassicWeekSection> out;
    // Shared by all weeks, so keys stay apart across the whole list and not just within a day. It
    // starts empty on each call, so the same sections in the same order get the same keys again.
    std::map<QString, int> keysSeen;
    for (const MyScheduleWeekSection &section : sections)
        out.append(weekSection(section, keysSeen));
    return out;
}

// Without schedule info the counts are 0 of 0, the week counts as all posted and there are no
// rows.
ClassicWeekDetails ClassicScheduleRows::weekDetails(
    const QString &intervalTitle, const std::optional<SchedulesInfoModel> &schedulesInfo)
{
    ClassicWeekDetails out;
    out.totalSchedules = schedulesInfo ? schedulesInfo->total : 0;
    out.postedSchedules = schedulesInfo ? schedulesInfo->posted : 0;
    out.isAllPosted = !schedulesInfo || schedulesInfo->posted == schedulesInfo->total;
    out.title = intervalTitle + u", "_s + MyScheduleTextConstants::schedules() + u": "_s
        + QString::number(out.postedSchedules) + u' ' + MyScheduleTextConstants::ofStr() + u' '
        + QString::number(out.totalSchedules) + u' ' + MyScheduleTextConstants::posted();
    // A copy, because the sort below reorders it and the caller's info is const.
    std::vector<ScheduleStatusModel> statuses
        = schedulesInfo ? schedulesInfo->statuses : std::vector<ScheduleStatusModel>{};
    // Plain code-point order of the normalised names, not the locale's.
    std::ranges::stable_sort(statuses, [](const ScheduleStatusModel &a, const ScheduleStatusModel &b) {
        // Normalising makes an accented letter compare equal whether it is stored as one code
        // point or as letter plus accent. Code-point order puts capitals first, so "Zebra" comes
        // before "apple". Equal names keep their incoming order.
        return a.name.normalized(QString::NormalizationForm_C) < b.name.normalized(QString::NormalizationForm_C);
    });
    const QString last = statuses.empty() ? QString() : statuses.back().name;
    for (const ScheduleStatusModel &status : statuses) {
        ClassicStatusRow row;
        row.id = status.name;
        row.statusName = status.statusName;
        row.title = status.name + u" - "_s + status.statusName;
        // Decided by name against the last one after sorting: of A, B and C, the rows A and B get
        // a divider and C does not.
        row.isShowedDivider = status.name != last;
        out.rows.append(QVariant::fromValue(row));
    }
    return out;
}

} // namespace kv
