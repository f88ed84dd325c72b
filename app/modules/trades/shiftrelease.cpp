/*
 * Turns a shift into a checked release record and drives the release form built on it. Both
 * generateReleaseVM() overloads throw ShiftReleaseRecordError when a start or end is missing, so
 * the form can rely on both times. ShiftTradesHelper keeps the choices in m_state: type, offset,
 * reason and recipient. requestConfirmation() words them for the user, and its confirm button
 * leads to releaseShift(), which sends them. The coworker comes from
 * ReleaseSelectEmployeeViewModel, a child model that lives while its page is open and hands its
 * choice over on closing.
 */
#include "shiftrelease.h"

#include "shifttraderequests.h"

#include "models/shift.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shiftitemtype.h"
#include "myschedule/shifttradeservice.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/estimatedearningsformatter.h"

#include <cmath>

namespace kv {

namespace {

constexpr double releaseSecondsPerMinute = 60;
// In minutes. A shift must be longer than this for prepareDataSource() to offer a partial release.
constexpr std::int64_t longestWholeRelease = 60;

} // namespace

// Works on the record's own times, with days and time texts formed in the given zone. An empty
// result leaves the form without bounds, and the bound setters then ignore every row.
std::optional<PartialReleasePickerRange> ShiftReleaseVM::partialPickerRange(const QString &timeZone) const
{
    return partialReleasePickerRange(
        shiftStart, shiftEnd, minutesDuration, clientCalendar(timeZone), timeFormatter(timeZone));
}

std::optional<std::int64_t> releaseShiftId(const QString &text)
{
    bool ok = false;
    // Empty text, text with letters such as "12a" and numbers too large for 64 bits all fail the
    // conversion. Zero and negative numbers pass.
    const std::int64_t id = text.toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

// The schedule, job and location the shift has, then its estimated earnings: a missing part leaves no
// separator behind (no "| Cook" for a shift without a schedule).
static QString releaseJobLine(const older::Shift &shift)
{
    QStringList parts;
    for (const auto &part : {shift.scheduleJob, shift.jobJob, shift.loc})
        if (part && !part->isEmpty())
            parts.append(*part);
    const QString line = parts.join(QStringLiteral(" | "));
    const QString cost = EstimatedEarningsFormatter::format(shift.totalCost);
    const QString separator = QStringLiteral(" | ");
    // The cost text may bring its own leading separator. After "Cook", a cost of " | $80" simply
    // joins to "Cook | $80"; with no parts before it the three separator characters are cut off,
    // which leaves "$80".
    if (line.isEmpty() && cost.startsWith(separator))
        return cost.mid(separator.size());
    return line + cost;
}

// Ids arrive as text here and may be unusable, so they are checked before the times: a shift with
// neither a valid id nor a start reports the id.
ShiftReleaseVM generateReleaseVM(const older::Shift &shift, const QString &dayPartName, const QString &timeZone)
{
    const std::optional<std::int64_t> shiftId = releaseShiftId(shift.shiftId);
    const std::optional<std::int64_t> dayPartId = releaseShiftId(shift.partId);
    // An unknown zone name leaves both times unset, and so ends in the error about missing times
    // below.
    const std::optional<TimeZone> zone = TimeZone::named(timeZone);
    const std::optional<Instant> start = zone ? shift.startDateClient(*zone) : std::nullopt;
    const std::optional<Instant> end = zone ? shift.endDateClient(*zone) : std::nullopt;
    if (!shiftId || !dayPartId)
        throw ShiftReleaseRecordError(
            localized("This shift cannot be released: the schedule sent it without a valid id.").toStdString());
    if (!start || !end)
        throw ShiftReleaseRecordError(
            localized("This shift cannot be released: its start or end time is missing.").toStdString());

    const DateFormatter time = shortTimeFormatter(timeZone);
    ShiftReleaseVM record;
    record.shiftId = *shiftId;
    record.dayPartId = *dayPartId;
    record.shiftStart = *start;
    record.shiftEnd = *end;
    // Cut to whole minutes, not rounded: 3659 seconds give 60 minutes, which is still too short
    // for the release type row.
    record.minutesDuration = static_cast<std::int64_t>(std::trunc(end->secondsSince(*start) / releaseSecondsPerMinute));
    record.dayPartName = dayPartName;
    record.dateAsTitle = shift.getDateAsTitle();
    record.job = shift.jobJob;
    record.location = shift.loc;
    record.jobLocationDisplay = releaseJobLine(shift);
    record.shiftDurationDisplay = time.string(*start) + QStringLiteral(" - ") + time.string(*end);
    return record;
}

// Same record from the newer shift type. Its ids are numbers already, so the times are the one
// thing that can fail; the job, location and job line are taken as the caller worded them.
ShiftReleaseVM generateReleaseVM(const ShiftDTO &shift, const QString &dayPartName, std::optional<QString> job,
    std::optional<QString> location, const QString &jobLine, const QString &timeZone)
{
    const auto interval = ShiftItemType::duration(shift, timeZone);
    if (!interval)
        throw ShiftReleaseRecordError(
            localized("This shift cannot be released: its start or end time is missing.").toStdString());
    const DateFormatter time = shortTimeFormatter(timeZone);
    ShiftReleaseVM record;
    record.shiftId = shift.shiftID;
    record.dayPartId = shift.dayPartID;
    record.shiftStart = interval->first;
    record.shiftEnd = interval->second;
    record.minutesDuration = static_cast<std::int64_t>(
        std::trunc(interval->second.secondsSince(interval->first) / releaseSecondsPerMinute));
    record.dayPartName = dayPartName;
    // Weekday, month and day in the client's zone, such as "Friday, March 7" in English.
    record.dateAsTitle = dateFormatter(QStringLiteral("EEEE, MMMM d"), timeZone).string(interval->first);
    record.job = std::move(job);
    record.location = std::move(location);
    record.jobLocationDisplay = jobLine;
    record.shiftDurationDisplay = time.string(interval->first) + QStringLiteral(" - ") + time.string(interval->second);
    return record;
}

QString itemDisplayName(ReleaseType type)
{
    return type == ReleaseType::entire ? localized("Release Entire Shift") : localized("Release Partial Shift");
}

// No id means anyone may take the shift; it goes into the request in that form.
std::optional<std::int64_t> ReleaseToType::employeeId() const
{
    return employee ? std::optional(employee->id) : std::nullopt;
}

QString ReleaseToType::localizedValue() const
{
    return employee ? employee->fullName : localized("Anyone");
}

ShiftTradesHelper::ShiftTradesHelper(ShiftReleaseVM record, Dependencies deps, QObject *parent)
    : TradeFlowModel(deps.store, parent), m_record(std::move(record)), m_deps(std::move(deps))
{
    // The form starts with a valid reason, so a release can be sent without opening the reason
    // choice.
    m_state.reason
        = ShiftTradeReasonDTO{kv::localizedValue(ShiftReleaseReasonType::personal), ShiftReleaseReasonType::personal};
    const std::optional<ClientSettingsDTO> settings = m_deps.auth->settings();
    // Read once: missing settings count as disabled, and a later change of the setting does not
    // reach an open form.
    m_state.isReleaseToSpecificEmployeeEnabled = settings && settings->isReleaseToSpecificEmployeeEnabled();
    const QString zone = m_deps.auth->clientTimeZoneName();
    m_range = m_record.partialPickerRange(zone);
    m_navigationSubtitle = m_record.dayPartName;
    if (clientCalendar(zone).isSameDay(m_record.shiftStart, Instant::now()))
        m_navigationSubtitle += QStringLiteral(" - ") + localized("TodayKey");
    connect(this, &TradeFlowModel::closeRequested, this,
        [this] { AnalyticsEventLogger(m_deps.analytics).logShiftReleaseCancelClicked(); });
}

// Rows keep the order of m_range->start, because chooseLowerBound() takes a row number back as an
// index into that list. upperBounds() and chooseUpperBound() pair up in the same way.
QStringList ShiftTradesHelper::lowerBounds() const
{
    QStringList out;
    if (m_range)
        for (const auto &bound : m_range->start)
            out.append(bound.itemDisplayName);
    return out;
}

QStringList ShiftTradesHelper::upperBounds() const
{
    QStringList out;
    if (m_range)
        for (const auto &bound : m_range->end)
            out.append(bound.itemDisplayName);
    return out;
}

void ShiftTradesHelper::chooseLowerBound(int row)
{
    // A missing range or a row outside the list leaves the offset as it was.
    if (m_range && row >= 0 && row < static_cast<int>(m_range->start.size()))
        chooseBound(m_range->start[static_cast<std::size_t>(row)], PartialReleaseRangeMode::start);
}

void ShiftTradesHelper::chooseUpperBound(int row)
{
    if (m_range && row >= 0 && row < static_cast<int>(m_range->end.size()))
        chooseBound(m_range->end[static_cast<std::size_t>(row)], PartialReleaseRangeMode::end);
}

bool ShiftTradesHelper::chooseReason(int type, const QString &comment)
{
    // The type is a position in allShiftReleaseReasonTypes, not a server code.
    if (type < 0 || type >= static_cast<int>(allShiftReleaseReasonTypes.size()))
        return false;
    // A comment over the limit gives no value: the form keeps its earlier reason and the caller
    // learns of it through false.
    auto value = ShiftTradeReasonFormValue::value(allShiftReleaseReasonTypes[static_cast<std::size_t>(type)], comment);
    if (!value)
        return false;
    setReason(std::move(*value));
    return true;
}

ShiftTradesHelper::~ShiftTradesHelper() = default;

QStringList ShiftTradesHelper::itemNames() const
{
    // Looked up by the number of the Item, so a new or moved enumerator needs the same change
    // here.
    static const QStringList names{QStringLiteral("caption"), QStringLiteral("header"), QStringLiteral("releaseTo"),
        QStringLiteral("reason"), QStringLiteral("releaseType")};
    QStringList out;
    for (const Item item : m_items)
        out.append(names.at(static_cast<qsizetype>(item)));
    return out;
}

void ShiftTradesHelper::prepareDataSource()
{
    // The rows are built once: a second build would show every row twice.
    if (m_prepared)
        return;
    m_prepared = true;
    // The order of the pushes is the order on screen. Two rows depend on the shift and the store:
    // the recipient on the setting, the release type on the duration, where 60 minutes give no row
    // and 61 do.
    m_items = {Item::caption, Item::header};
    if (m_state.isReleaseToSpecificEmployeeEnabled)
        m_items.push_back(Item::releaseTo);
    m_items.push_back(Item::reason);
    if (m_record.minutesDuration > longestWholeRelease)
        m_items.push_back(Item::releaseType);
    Q_EMIT changed();
}

void ShiftTradesHelper::setReleaseType(ReleaseType type)
{
    if (m_state.releaseType == type)
        return;
    m_state.releaseType = type;
    // Drops the chosen part, so switching back to partial starts from offset 0, the whole shift,
    // until a bound is picked again.
    if (type == ReleaseType::entire)
        m_state.minutesOffset = 0;
    Q_EMIT changed();
}

void ShiftTradesHelper::chooseBound(const ShiftPartialReleaseBoundVM &bound, PartialReleaseRangeMode side)
{
    // Both sides write the same offset, so the last pick wins: choosing an end after a start
    // replaces the start instead of narrowing the span from both sides.
    m_state.minutesOffset
        = partialReleaseOffset(m_record.shiftStart, m_record.shiftEnd, m_record.minutesDuration, bound.date, side);
    Q_EMIT changed();
}

void ShiftTradesHelper::setReason(ShiftTradeReasonDTO reason)
{
    m_state.reason = std::move(reason);
    Q_EMIT changed();
}

void ShiftTradesHelper::openCoworkerPicker()
{
    // No second picker while one is up, none while a request runs, and none when the form has no
    // recipient choice.
    if (m_pickerOpen || isBusy() || !hasReleaseTo())
        return;
    // Gets the current choice, so the picker can mark it once its list is loaded.
    m_picker = new ReleaseSelectEmployeeViewModel(
        m_record.shiftId, m_state.releaseToType.employeeId(), m_deps.tradeService, m_deps.analytics, this);
    // Going back hands the choice over, once.
    connect(m_picker, &TradeFlowModel::closeRequested, this, &ShiftTradesHelper::closeCoworkerPicker);
    m_pickerOpen = true;
    Q_EMIT coworkerPickerChanged();
}

void ShiftTradesHelper::closeCoworkerPicker()
{
    // The picker may signal closing more than once; m_pickerOpen lets the first through, and the
    // choice is not applied again.
    if (!m_pickerOpen || !m_picker)
        return;
    m_pickerOpen = false;
    // A coworker no longer listed is no choice: the release goes to anyone.
    setReleaseTo(m_picker->selectedEmployee());
    Q_EMIT coworkerPickerChanged();
    // Its page goes first; the model stays readable until then.
    m_picker->deleteLater();
}

void ShiftTradesHelper::setReleaseTo(std::optional<ReleasePossibleEmployeeDTO> employee)
{
    m_state.releaseToType = ReleaseToType{std::move(employee)};
    Q_EMIT changed();
}

QString ShiftTradesHelper::reasonTitle() const
{
    return kv::localizedValue(m_state.reason.reasonType);
}

QString ShiftTradesHelper::confirmationMessage() const
{
    // A chosen coworker decides the wording before the release type is looked at, so a part
    // offered to a named person gets this text too.
    if (m_state.releaseToType.employee)
        return fillTradeFormat(localized("Once released, %@ will need to accept this shift, and a manager will need to "
                                         "approve it before you are no longer responsible for this shift."),
            {m_state.releaseToType.employee->fullName});
    const QString anyone = localized("Once released, another employee will need to pick up this shift and a manager "
                                     "will need to approve it before you are no longer responsible for this shift.");
    if (m_state.releaseType != ReleaseType::partial || m_state.minutesOffset == 0)
        return anyone;
    const Calendar calendar = clientCalendar(m_deps.auth->clientTimeZoneName());
    // The sign of the offset tells which end of the shift the part is measured from. For 9:00 to
    // 17:00, an offset of 120 moves from the start and names 9:00 to 11:00; -120 moves back from
    // the end and names 15:00 to 17:00.
    const bool lastPart = m_state.minutesOffset < 0;
    const std::optional<Instant> moved = calendar.adding(CalendarComponent::minute,
        static_cast<int>(m_state.minutesOffset), lastPart ? m_record.shiftEnd : m_record.shiftStart);
    // A span the calendar cannot form is not named at all, rather than named as ending "now".
    if (!moved)
        return anyone;
    const DateFormatter time = shortTimeFormatter(m_deps.auth->clientTimeZoneName());
    const QString from = time.string(lastPart ? *moved : m_record.shiftStart);
    const QString to = time.string(lastPart ? m_record.shiftEnd : *moved);
    return fillTradeFormat(localized("Your shift from %@ to %@ will be released for pick up. The entire shift is still "
                                     "your responsibility until it's picked up and then approved by a manager."),
        {from, to});
}

bool ShiftTradesHelper::releaseShift()
{
    return send(
        [this] {
            // An entire release uses the same request with offset 0, since the request also
            // carries the coworker's id, which is empty for anyone.
            const std::int64_t offset = m_state.releaseType == ReleaseType::partial ? m_state.minutesOffset : 0;
            return m_deps.requests->releasePartialShift(
                m_record.shiftId, offset, PartialReleaseDTO{m_state.reason.reason, m_state.releaseToType.employeeId()});
        },
        [store = m_deps.store] {
            // Captures the store by itself, so the reload does not depend on this model still
            // being there.
            if (store)
                store->send(MyScheduleAction::reloadData(true));
        });
}

void ShiftTradesHelper::confirmRelease()
{
    (void)releaseShift();
}

void ShiftTradesHelper::requestConfirmation()
{
    if (isBusy())
        return;
    const AnalyticsEventLogger analytics(m_deps.analytics);
    const bool otherReason = m_state.reason.reasonType == ShiftReleaseReasonType::other;
    // The free text is logged for "Other" alone; with the remaining reasons it would just repeat
    // the title.
    analytics.logShiftReleaseDoneClicked(m_state.releaseToType.employeeId().has_value(),
        m_state.releaseType == ReleaseType::entire, kv::localizedValue(m_state.reason.reasonType),
        otherReason ? std::optional<QString>(m_state.reason.reason) : std::nullopt);
    QPointer<ShiftTradesHelper> self = this;
    // Both handlers hold their own copy of the logger, so the answer is logged even if the form
    // has gone. The release itself needs the form and is skipped without it.
    askConfirmation(
        localized("Action Confirmation"), confirmationMessage(), localized("Confirm"), localized("Cancel"), false,
        [self, analytics] {
            analytics.logShiftReleaseConfirmationOkClicked();
            if (self)
                self->confirmRelease();
        },
        [analytics] { analytics.logShiftReleaseConfirmationCancelClicked(); });
}

std::optional<ShiftTradeReasonDTO> ShiftTradeReasonFormValue::value(ShiftReleaseReasonType type, const QString &comment)
{
    // The limit applies to every reason type, even where the comment would not be used.
    if (comment.size() > commentLimit)
        return std::nullopt;
    // An empty comment for "Other" falls back to the reason's title, so the text sent is not blank
    // on that account. MyScheduleReleaseShiftViewModel sends the empty comment as it is.
    const QString text
        = type == ShiftReleaseReasonType::other && !comment.isEmpty() ? comment : kv::localizedValue(type);
    return ShiftTradeReasonDTO{text, type};
}

// Loads nothing yet: until loadData() succeeds the list is empty and selectedEmployee() finds
// nobody, even with an id given here.
ReleaseSelectEmployeeViewModel::ReleaseSelectEmployeeViewModel(std::int64_t shiftId,
    std::optional<std::int64_t> selectedEmployeeId, std::shared_ptr<ShiftTradeServiceProtocol> service,
    AnalyticsEventLogger::LoggerSource analytics, QObject *parent)
    : TradeFlowModel(nullptr, parent)
    , m_shiftId(shiftId)
    , m_selectedEmployeeId(selectedEmployeeId)
    , m_service(std::move(service))
    , m_analytics(std::move(analytics))
{
}

void ReleaseSelectEmployeeViewModel::logHelpClicked() const
{
    m_analytics.logSelectEmployeeHelpClicked();
}

void ReleaseSelectEmployeeViewModel::logSearchClicked() const
{
    m_analytics.logSelectEmployeeSearchClicked();
}

ReleaseSelectEmployeeViewModel::~ReleaseSelectEmployeeViewModel() = default;

QStringList ReleaseSelectEmployeeViewModel::employeeNames() const
{
    // Follows the filtered list, so a row on screen is the same number that selectRow() expects.
    QStringList names;
    for (const auto &employee : m_employees)
        names.append(employee.fullName);
    return names;
}

std::optional<ReleasePossibleEmployeeDTO> ReleaseSelectEmployeeViewModel::selectedEmployee() const
{
    // The whole list: a chosen coworker hidden by the search is still the choice.
    for (const auto &employee : m_raw)
        if (m_selectedEmployeeId && employee.id == *m_selectedEmployeeId)
            return employee;
    return std::nullopt;
}

int ReleaseSelectEmployeeViewModel::selectedRow() const
{
    // -1 covers three cases: anyone is chosen, the search hides the chosen coworker, or the loaded
    // list does not hold them.
    for (std::size_t i = 0; i < m_employees.size(); ++i)
        if (m_selectedEmployeeId && m_employees[i].id == *m_selectedEmployeeId)
            return static_cast<int>(i);
    return -1;
}

void ReleaseSelectEmployeeViewModel::setSearchString(const QString &text)
{
    m_searchString = text;
    filterEmployees();
    Q_EMIT changed();
}

// The row counts within the filtered list. If a search leaves two of ten coworkers, row 1 is the
// second of those two; the id is stored, so the choice survives the next search.
void ReleaseSelectEmployeeViewModel::selectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_employees.size()))
        return;
    m_selectedEmployeeId = m_employees[static_cast<std::size_t>(row)].id;
    Q_EMIT changed();
}

void ReleaseSelectEmployeeViewModel::selectAnyone()
{
    m_selectedEmployeeId.reset();
    Q_EMIT changed();
}

bool ReleaseSelectEmployeeViewModel::loadData()
{
    return request().run([this] { return m_service->getReleasePossibleEmployees(m_shiftId); },
        [this](std::vector<ReleasePossibleEmployeeDTO> loaded) {
            // Replaces the full list and filters it again with the current search text, so words
            // typed while loading take effect. The selected id is left alone.
            m_raw = std::move(loaded);
            filterEmployees();
            Q_EMIT changed();
        });
}

void ReleaseSelectEmployeeViewModel::load()
{
    (void)loadData();
}

void ReleaseSelectEmployeeViewModel::filterEmployees()
{
    // Outer blanks do not count: a search of spaces shows everyone, and "Anyone" with them.
    const QString term = m_searchString.trimmed();
    if (term.isEmpty()) {
        m_employees = m_raw;
        m_showAnyone = true;
        return;
    }
    m_employees.clear();
    // Matches any part of the full name regardless of case: "ann" finds both "Anna" and "Joanna".
    // Filtering starts from m_raw each time, so deleting a letter brings names back without
    // another request.
    for (const auto &employee : m_raw)
        if (employee.fullName.toLower().contains(term.toLower()))
            m_employees.push_back(employee);
    // The row's own text, as typed: "one" keeps "Anyone", "any" does not.
    m_showAnyone = localized("Anyone").contains(term, Qt::CaseSensitive);
}

} // namespace kv
