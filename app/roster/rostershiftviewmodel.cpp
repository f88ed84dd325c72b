/*
 * Turns shifts and their configuration into the rows of the roster, and supplies the text, order
 * and hash by which those rows are shown, compared and sorted. `instance` first builds lookup
 * tables for the whole call, then walks the shifts once and fills each row from them. Start times
 * are the costly part, so they are cached by a number when the caller passes start keys, and
 * otherwise by text storage and then by text. `RosterStartKeys` produces such numbers one shift at
 * a time. The methods on a finished row only read what `instance` stored in it.
 */
#include "roster/rostershiftviewmodel.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/preconsent/preconsentdto.h"
#include "dto/schedule/contactnumberdto.h"
#include "dto/schedule/daypartdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/localizedtext.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"

#include "roster/keepfirst.h"
#include "roster/configlookups.h"
#include "roster/idpositions.h"
#include "roster/rostertimetexts.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>

namespace kv {

namespace {

// Returns a reference to one static text, so every row without a number shares its storage.
const QString &noNumberText()
{
    static const QString text = QStringLiteral("No Number");
    return text;
}

QString boolWord(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString operationName(OperationStatusId id)
{
    switch (id) {
    case OperationStatusId::created:
        return QStringLiteral("created");
    case OperationStatusId::added:
        return QStringLiteral("added");
    case OperationStatusId::edited:
        return QStringLiteral("edited");
    case OperationStatusId::deleted:
        return QStringLiteral("deleted");
    }
    // Reached only by a value outside the four cases, which then adds an empty line to
    // `diffIdentifier`. With no `default`, a compiler can warn when an enumerator is added but not
    // handled.
    return QString();
}

/**
 * A shift's day and start texts by their storage. A load's copies share one text of each day and start
 * time, so equal storage finds most starts without hashing the texts themselves; texts of equal
 * storage are equal while the shifts hold them.
 */
struct StartTextsKey {
    const QChar *day = nullptr;
    qsizetype daySize = 0;
    const QChar *time = nullptr;
    qsizetype timeSize = 0;

    bool operator==(const StartTextsKey &) const = default;
};

// Hashes the addresses and sizes, never the characters. Two equal texts stored separately
// therefore give different keys here, and meet again only in `startsSet`.
std::size_t qHash(const StartTextsKey &key, std::size_t seed) noexcept
{
    return qHashMulti(seed, quintptr(key.day), key.daySize, quintptr(key.time), key.timeSize);
}

/** A day part's span on the store's current day, worked out once per day part and call. */
struct DayPartSpan {
    std::optional<Instant> start;
    std::optional<Instant> end;
};

} // namespace

// Gives one row per non-null shift, in the order of `shifts`. A record that cannot be found never
// drops a row: it leaves a fallback text or an unset field instead.
std::vector<RosterShiftViewModel> RosterShiftViewModel::instance(
    const Context &context, const std::vector<ShiftDTOPtr> &shifts)
{
    const ScheduleConfigDTO &config = context.config;
    // Consent data counts only when its day is the selected one. Without any data the flag may
    // still be true, so the row step tests the data pointer again before reading records.
    const bool preConsentDayMatches = context.preConsentData
        ? (context.selectedDateString && context.preConsentData->refDate == *context.selectedDateString)
        : !context.selectedDateString;
    const QString fallbackName = localizedText("No Name");
    const QString houseName = localizedText("House Shift");

    const DateFormatter dateFormat = dateClientTz(context.timeZoneName);
    const DateFormatter timeFormat = timeFormatterClientTz(context.timeZoneName);
    const auto timeTexts = std::make_shared<const RosterTimeTexts>(context.timeZoneName, context.showsEndTime);
    const Calendar calendar = clientCalendar(context.timeZoneName);

    // The first employee of each id, and the template of house rows: the first visible employee.
    // Each row looks its owner up: by position in a table rather than a hash, see IdPositions.
    IdPositions employeeById(context.employees.size());
    EmployeeDTOPtr houseTemplate;
    for (std::size_t i = 0; i < context.employees.size(); ++i) {
        const EmployeeDTOPtr &employee = context.employees[i];
        if (!employee)
            continue;
        (void)employeeById.keepFirst(employee->id, std::uint32_t(i));
        if (!houseTemplate && employee->visible)
            houseTemplate = employee;
    }
    std::vector<ScheduleDTOPtr> enabledSchedules;
    for (const ScheduleDTOPtr &schedule : config.schedules)
        if (schedule && !schedule->disabled)
            enabledSchedules.push_back(schedule);
    std::vector<JobDTOPtr> enabledJobs;
    for (const JobDTOPtr &job : config.jobs)
        if (job && !job->disabled)
            enabledJobs.push_back(job);
    // One shared status per schedule: a large week's rows would otherwise each carry a copy.
    QHash<std::int64_t, std::shared_ptr<const ScheduleStatusDTO>> statusByRole;
    if (context.statuses)
        for (const ScheduleStatusDTO &status : *context.statuses)
            keepFirst(statusByRole, status.roleId, std::make_shared<const ScheduleStatusDTO>(status));
    QHash<const DayPartDTO *, DayPartSpan> spans;
    // A week's shifts share a few days and start times, and reading a text or setting a time through
    // the store's calendar costs more than the rest of a row: each is done once per distinct value.
    QHash<QString, std::optional<Instant>> daysRead;
    // Holds hour and minute rather than an instant, so one reading of a time text serves every day
    // it occurs on. A text that cannot be read is stored as nullopt and is not tried again.
    QHash<QString, std::optional<std::pair<int, int>>> timesRead;
    QHash<std::pair<QString, QString>, std::optional<Instant>> startsSet;
    const auto readStart = [&](const ShiftDTO &shift) -> std::optional<Instant> {
        auto day = daysRead.constFind(shift.startDate);
        if (day == daysRead.cend())
            day = daysRead.insert(shift.startDate, dateFormat.date(shift.startDate));
        if (!*day)
            return std::nullopt;
        auto time = timesRead.constFind(shift.startTime);
        if (time == timesRead.cend()) {
            const auto read = timeFormat.date(shift.startTime);
            time = timesRead.insert(shift.startTime,
                read ? std::optional(std::pair{calendar.component(CalendarComponent::hour, *read),
                    calendar.component(CalendarComponent::minute, *read)})
                     : std::nullopt);
        }
        if (!*time)
            return std::nullopt;
        // `day` is still valid here because only `timesRead` may have grown since it was found; an
        // insert into `daysRead` could invalidate it. A time read as hour 9 and minute 30 gives
        // 9:30:00 on that day.
        return calendar.bySettingTime((*time)->first, (*time)->second, 0, **day);
    };
    QHash<StartTextsKey, std::optional<Instant>> startsByStorage;
    // Keys are matched to shifts by position, so a list of another length is ignored as a whole
    // and the text caches take over.
    const std::vector<std::uint32_t> *startKeys
        = context.startKeys && context.startKeys->size() == shifts.size() ? context.startKeys : nullptr;
    // The outer optional tells whether a key has been worked out, the inner one whether its texts
    // gave a start. Without the two levels an unreadable start would be read again for each shift
    // that has it.
    std::vector<std::optional<std::optional<Instant>>> startsByKey;
    const auto startOf = [&](const ShiftDTO &shift, std::size_t position) -> std::optional<Instant> {
        if (startKeys) {
            const std::uint32_t key = (*startKeys)[position];
            // Keys index the table directly: key 3 on an empty table grows it to four entries.
            // Small, dense keys keep it short.
            if (key >= startsByKey.size())
                startsByKey.resize(std::size_t(key) + 1);
            // Only the first shift of a key is read, so shifts with equal keys must have equal
            // start dates and times.
            if (!startsByKey[key])
                startsByKey[key] = readStart(shift);
            return *startsByKey[key];
        }
        const StartTextsKey stored{
            shift.startDate.constData(), shift.startDate.size(), shift.startTime.constData(), shift.startTime.size()};
        auto known = startsByStorage.constFind(stored);
        if (known != startsByStorage.cend())
            return *known;
        // Equal texts in different storage end up here. The result is then also stored under the
        // new storage key, so the next shift with that storage skips hashing the texts.
        const std::pair key{shift.startDate, shift.startTime};
        auto start = startsSet.constFind(key);
        if (start == startsSet.cend())
            start = startsSet.insert(key, readStart(shift));
        startsByStorage.insert(stored, *start);
        return *start;
    };
    const auto shiftSpan
        = [&](const ShiftDTO &shift, std::size_t position) -> std::optional<std::pair<Instant, Instant>> {
        const std::optional<Instant> start = startOf(shift, position);
        if (!start)
            return std::nullopt;
        return ShiftDTO::startAndEnd(shift, *start, calendar);
    };

    // Gives the `owner` reference below a null pointer to refer to when the id is not found.
    const EmployeeDTOPtr noEmployee;
    std::vector<RosterShiftViewModel> rows;
    rows.reserve(shifts.size());
    if (context.periods) {
        context.periods->clear();
        context.periods->reserve(shifts.size());
    }
    for (std::size_t position = 0; position < shifts.size(); ++position) {
        const ShiftDTOPtr &shift = shifts[position];
        if (!shift)
            continue;
        // Built in place, and each text assigned once: a large week's rows are not moved or
        // given a fallback text they overwrite.
        RosterShiftViewModel &row = rows.emplace_back();
        row.shiftDTO = shift;

        const auto span = shiftSpan(*shift, position);
        if (span) {
            row.shiftStart = span->first;
            row.shiftEnd = span->second;
            row.timeTexts = timeTexts;
        }
        // Null shifts add no entry, so `periods` runs parallel to the returned rows, not to
        // `shifts`. A row without a span still adds nullopt to keep the two in step.
        if (context.periods)
            context.periods->push_back(span ? std::optional(TimeSpan{span->first, span->second}) : std::nullopt);

        // Searches the full list, not `enabledSchedules`, which only fills the house records.
        const ScheduleDTOPtr schedule = scheduleById(config.schedules, shift->roleID);
        row.scheduleName = schedule ? schedule->name : fallbackName;

        const std::uint32_t found = employeeById.find(shift->ownerID);
        const EmployeeDTOPtr &owner = found != IdPositions::none ? context.employees[found] : noEmployee;
        if (shift->house) {
            row.otherName = houseName;
            row.phoneNumber = noNumberText();
            if (houseTemplate) {
                // A new record per row; its assignments are local fields, writable through the shared pointer.
                EmployeeDTOPtr house = houseTemplate->asHouse(std::nullopt, std::nullopt, std::nullopt, false);
                house->assignedSchedules = enabledSchedules;
                house->assignedJobs = enabledJobs;
                row.employee = std::move(house);
            } else {
                // With no visible employee to serve as template, the house row takes the shift's
                // owner, which may be null.
                row.employee = owner;
            }
        } else if (!owner) {
            row.otherName = fallbackName;
            row.phoneNumber = noNumberText();
        } else {
            row.employee = owner;
            row.phoneNumber = owner->contactNumber && owner->contactNumber->formatted ? *owner->contactNumber->formatted
                                                                                      : noNumberText();
        }

        // Read after the `if` block, when the local `dayPart` is gone, so something else must keep
        // the record alive. The raw addresses used as keys in `spans` need the same.
        const QString *dayPartName = &fallbackName;
        if (const DayPartDTOPtr dayPart = dayPartById(config.dayParts, shift->dayPartID, shift->clientID)) {
            dayPartName = &dayPart->name;
            auto found = spans.find(dayPart.get());
            if (found == spans.end())
                found = spans.insert(dayPart.get(),
                    DayPartSpan{dayPart->startDate(context.timeZoneName), dayPart->endDate(context.timeZoneName)});
            row.dayPartStart = found->start;
            row.dayPartEnd = found->end;
        }
        row.dayPartName = *dayPartName;

        const JobDTOPtr job = jobById(config.jobs, shift->jobID);
        const JobLocationDTOPtr location = job ? jobLocationById(job->locationListDTO, shift->locationID) : nullptr;
        row.jobName = job ? job->name : fallbackName;
        row.locationName = location ? location->name : fallbackName;

        if (const auto status = statusByRole.constFind(shift->roleID); status != statusByRole.constEnd())
            row.scheduleStatus = *status;

        // Compares the id of the employee placed in the row. For a house row made from the
        // template that is the house record's id, not the shift's `ownerID`.
        if (preConsentDayMatches && row.employee && context.preConsentData) {
            const auto &records = context.preConsentData->preConsentData;
            const std::int64_t id = row.employee->id;
            row.hasPreConsent
                = std::any_of(records.begin(), records.end(), [id](const auto &r) { return r.employeeId == id; });
        }
    }
    return rows;
}

// Numbers distinct texts 0, 1, 2 in the order they first appear; the size is taken before the
// insert. A run of equal texts is answered from `last` without a hash lookup.
std::uint32_t RosterStartKeys::Texts::positionOf(const QString &text)
{
    if (!last || text != *last) {
        auto found = positions.constFind(text);
        if (found == positions.cend())
            found = positions.insert(text, std::uint32_t(positions.size()));
        last = found.key();
        lastPosition = *found;
    }
    return lastPosition;
}

void RosterStartKeys::add(const ShiftDTO &shift)
{
    // The day's number fills the high 32 bits and the time's the low 32, so no two pairs collide:
    // day 1 with time 2 gives 4294967298. The pairs are then renumbered densely: starts A, B, A
    // get keys 0, 1, 0.
    const std::uint64_t pair
        = std::uint64_t(m_days.positionOf(shift.startDate)) << 32 | m_times.positionOf(shift.startTime);
    auto found = m_pairs.constFind(pair);
    if (found == m_pairs.cend())
        found = m_pairs.insert(pair, std::uint32_t(m_pairs.size()));
    m_keys.push_back(*found);
}

std::optional<QString> RosterShiftViewModel::shiftDuration() const
{
    // `instance` sets these three together, so a shift whose start could not be read has no
    // duration text.
    if (!timeTexts || !shiftStart || !shiftEnd)
        return std::nullopt;
    return timeTexts->text(*shiftStart, *shiftEnd);
}

// A row whose schedule has no status cannot be edited.
bool RosterShiftViewModel::canEdit() const
{
    return scheduleStatus && scheduleStatus->status == ScheduleStatus::posted && !scheduleStatus->pendingRepostSince;
}

QString RosterShiftViewModel::diffIdentifier() const
{
    const ShiftDTO &s = *shiftDTO;
    const QChar lf = QLatin1Char('\n');
    // The injected note enters only as its UTF-8 length, where "é" counts as 2, and the plan only
    // as its number of entries, where absent and empty both give 0.
    const qsizetype noteBytes = s.injectedNote ? s.injectedNote->note.toUtf8().size() : 0;
    const std::size_t planEntries = s.mbpCount ? s.mbpCount->size() : 0;
    // One value per line in a fixed order. The shift note comes last because free text may itself
    // contain line feeds, which there cannot shift the other values.
    return QString::number(s.roleID) % lf % QString::number(s.locationID) % lf % QString::number(s.jobID) % lf
        % QString::number(s.ownerID) % lf % QString::number(s.dayPartID) % lf % QString::number(s.regPay) % lf
        % QString::number(s.ovtPay) % lf % QString::number(s.totalCost) % lf % boolWord(s.scheduled) % lf
        % operationName(s.operationId) % lf % s.startDate % lf % s.startTime % lf % QString::number(s.duration) % lf
        % boolWord(s.house) % lf % QString::number(s.shiftID) % lf % boolWord(canEdit()) % lf
        % QString::number(noteBytes) % lf % boolWord(employee && employee->isMinor) % lf
        % boolWord(employee && employee->isVSLOptIn) % lf % QString::number(planEntries) % lf
        % s.shiftNote.value_or(QString());
}

bool RosterShiftViewModel::OrderKey::precedes(const OrderKey &other) const
{
    // Starts decide only when both rows have one; otherwise the names are compared straight away.
    if (start && other.start) {
        if (*start != *other.start)
            return *start < *other.start;
        // Needs final ranks, not the provisional name indexes; -1 means no employee. At equal
        // starts rank 0 precedes rank 2, while ranks 1 and 1 tie without looking at `name`, and a
        // stable sort then keeps their input order.
        if (lastnameRank >= 0 && other.lastnameRank >= 0)
            return lastnameRank < other.lastnameRank;
    }
    return *name < *other.name;
}

// Covers six fields of the shift, so rows that differ only elsewhere, such as in the note or
// status, get the same hash. `shiftDTO` must not be null, which holds for rows from `instance`.
std::size_t qHash(const RosterShiftViewModel &row, std::size_t seed) noexcept
{
    const ShiftDTO &s = *row.shiftDTO;
    return qHashMulti(seed, s.shiftID, s.ownerID, s.clientID, s.startDate, s.startTime, s.duration);
}

} // namespace kv
