/*
 * Lets a manager adjust a paid time-off request day by day before approving it. The constructor
 * lays out one entry per store day in m_days, load() brings the balances and types, and
 * takeLoaded() fills in default hours. The edits to a day change m_days and end in publish(),
 * which rebuilds the day and week rows and signals the change. done() checks the result, turns the
 * paid days into adjustments and hands them to the environment, which also shows the alerts and
 * closes the editor.
 */
#include "ntoapprovalseditptoviewmodel.h"

#include "ntoapprovalseditptoenvironment.h"

#include "ntoapprovalshelper.h"

#include "approvals/approvalsservice.h"
#include "timeoff/ptobalanceformat.h"

#include "dto/calendar/storecalendar.h"
#include "dto/coding/json.h"
#include "dto/timeoff/adjustmentstimeoffcontainer.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "foundation/timezone.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <map>

namespace kv {

namespace {

// A zone name that is not known falls back to UTC, so dates still print.
DateFormatter ntoEditFormatter(const QString &pattern, const QString &zone)
{
    DateFormatOptions options;
    options.timeZone = TimeZone::named(zone).value_or(TimeZone::utc());
    return DateFormatter::withPattern(pattern, options);
}

Alert ntoEditAlert(const QString &title, const QString &message, std::function<void()> onOk = {})
{
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.buttons = {AlertButton::ok(std::move(onOk))};
    return alert;
}

} // namespace

// The request's own failure callback does nothing because load() shows an alert itself. A set
// without a start or an end gets no days.
NTOApprovalsEditPTOViewModel::NTOApprovalsEditPTOViewModel(
    Dependencies dependencies, older::UserRequestSet request, QStringList jobNames, std::vector<std::int64_t> jobIds)
    : d(std::move(dependencies))
    , m_requestSet(std::move(request))
    , m_jobNames(std::move(jobNames))
    , m_jobIds(std::move(jobIds))
    , m_request(this, ScreenRequest::ShowFailure([](const std::exception_ptr &) {}))
{
    // One day per store day from the start to the last day the set covers.
    const QString zone = d.auth->clientTimeZoneName();
    const Calendar calendar = clientCalendar(zone);
    if (m_requestSet.startDate && m_requestSet.endDate) {
        Instant day = calendar.startOfDay(*m_requestSet.startDate);
        // The end is exclusive, so one second is taken off: from March 1 00:00 to March 4 00:00
        // the last day is March 3, which makes three days. When start and end are equal nothing is
        // taken off, and that one day remains.
        const Instant last = *m_requestSet.endDate > *m_requestSet.startDate ? m_requestSet.endDate->addingSeconds(-1)
                                                                             : *m_requestSet.endDate;
        // The counter caps the list at 366 days, however long the period is.
        for (int guard = 0; day <= last && guard < 366; ++guard) {
            // Days begin as paid, with the request's type and no hours; populateDefaultHours()
            // sets the hours once the types are known.
            m_days.push_back(Day{day, true, m_requestSet.timeoffTypeId, 0});
            const auto next = calendar.adding(CalendarComponent::day, 1, day);
            if (!next)
                break;
            // Moved back to the start of the day, since a clock change can leave the added day at
            // another hour.
            day = calendar.startOfDay(*next);
        }
    }
    publish();
}

NTOApprovalsEditPTOViewModel::~NTOApprovalsEditPTOViewModel() = default;

// A negative index means that no job is chosen yet; an index past the names shows a dash.
QString NTOApprovalsEditPTOViewModel::jobText() const
{
    if (m_selectedJob < 0)
        return localized("Select Job");
    return m_selectedJob < m_jobNames.size() ? m_jobNames.at(m_selectedJob) : QStringLiteral("-");
}

QString NTOApprovalsEditPTOViewModel::unpaidText() const
{
    return d.helper->session().unpaidTimeOffText;
}

QStringList NTOApprovalsEditPTOViewModel::typeNames() const
{
    QStringList names;
    // Deleted types are left out, except the one the request was made with, so that it can still
    // be chosen.
    for (const auto &type : m_types)
        if (!type->deleted || (m_requestSet.timeoffTypeId && type->id == *m_requestSet.timeoffTypeId))
            names << type->name;
    return names;
}

void NTOApprovalsEditPTOViewModel::load()
{
    // Stops a second load after the first has finished. A failed load counts as finished too,
    // because its handler also goes through takeLoaded().
    if (m_loaded)
        return;
    const std::int64_t employee = m_requestSet.employeeId.value_or(0);
    m_request.run([service = d.service, employee] { return service->loadPaidTimeOffData(employee); },
        [this](ApprovalsPaidTimeOffData data) { takeLoaded(std::move(data.ptoBalances), std::move(data.ptoTypes)); },
        [this](const std::exception_ptr &) {
            // Empty lists first bring the screen to a settled state, then the alert appears. Its
            // OK button closes the editor through a captured environment, so it does not need this
            // view model.
            takeLoaded({}, {});
            d.environment->presentAlert(ntoEditAlert(localized("Failed to load PTO balances"),
                localized("Please, try again later"), [environment = d.environment] { environment->close(); }));
        });
}

void NTOApprovalsEditPTOViewModel::takeLoaded(std::vector<PTOBalancePtr> balances, std::vector<PTOTypeDTOPtr> types)
{
    // Balances and types must be in place before the default hours are worked out, and the hours
    // before publish() shows them. Filling in the defaults replaces whatever hours the days had.
    m_balances = std::move(balances);
    m_types = std::move(types);
    m_balanceRows.setItems(ptoBalanceRows(m_balances));
    m_loaded = true;
    populateDefaultHours();
    publish();
}

// Null when the day has no type or its type is not among those loaded. The hour checks then have
// no limit to apply.
PTOTypeDTOPtr NTOApprovalsEditPTOViewModel::typeOf(const Day &day) const
{
    if (!day.typeId)
        return nullptr;
    const auto found
        = std::find_if(m_types.begin(), m_types.end(), [&](const PTOTypeDTOPtr &t) { return t->id == *day.typeId; });
    return found == m_types.end() ? nullptr : *found;
}

// No value means no limit: either there are no balances at all or the type may go below zero.
// Otherwise the balance is matched by the type's name, and zero means that nothing can be booked.
std::optional<double> NTOApprovalsEditPTOViewModel::availableHours(const PTOTypeDTO &type) const
{
    if (m_balances.empty() || type.allowNegativeBalance)
        return std::nullopt;
    for (const auto &balance : m_balances)
        if (balance->registerTypeDescription == type.name)
            return balance->availableHours;
    // A type the employee holds no balance of has nothing to book.
    return 0.0;
}

void NTOApprovalsEditPTOViewModel::populateDefaultHours()
{
    // Only balances that name their type count here: without one, every day gets its type's default.
    const bool namedBalances = std::any_of(m_balances.begin(), m_balances.end(),
        [](const PTOBalancePtr &balance) { return !balance->registerTypeDescription.isEmpty(); });
    // Counts the hours already handed out per type name, so that days of one type draw on one
    // balance in date order. With a default of 8 and 20 hours available, four days get 8, 8, 4 and
    // 0.
    std::map<QString, double> given;
    for (Day &day : m_days) {
        const PTOTypeDTOPtr type = typeOf(day);
        const std::int64_t fallback = type ? type->defaultHoursValue : 0;
        const auto available = type && namedBalances ? availableHours(*type) : std::nullopt;
        if (!available) {
            day.hours = fallback;
            continue;
        }
        const double remaining = *available - given[type->name];
        // Grows by the full default even when the day gets less, so the days after a shortened one
        // get nothing. The remaining hours must be read before this step.
        given[type->name] += double(fallback);
        if (remaining >= double(fallback))
            day.hours = fallback;
        else if (remaining > 0)
            day.hours = std::int64_t(remaining);
        else
            day.hours = 0;
    }
}

// The map is keyed by the week's start, so the days add up per week and the weeks come out in date
// order. A day whose week start is not known counts as a week of its own.
std::vector<std::pair<Instant, std::int64_t>> NTOApprovalsEditPTOViewModel::hoursPerWeek() const
{
    std::map<Instant, std::int64_t> weeks;
    for (const Day &day : m_days) {
        // An unpaid day is not booked but keeps its hours in its pay week's total.
        if (day.hours <= 0)
            continue;
        const Instant start = d.auth->workWeekStart(day.date).value_or(day.date);
        weeks[start] += day.hours;
    }
    return {weeks.begin(), weeks.end()};
}

// Rebuilds both lists from m_days instead of patching single rows. Each row carries its position
// in m_days, the same number that setPaid(), pickType() and pickHours() take.
void NTOApprovalsEditPTOViewModel::publish()
{
    const QString zone = d.auth->clientTimeZoneName();
    const DateFormatter dayFormat = ntoEditFormatter(QStringLiteral("EEE, MMM d, yyyy"), zone);
    const bool typesKnown = !m_types.empty();
    QList<NTOApprovalsDateRow> rows;
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        const Day &day = m_days[i];
        const PTOTypeDTOPtr type = typeOf(day);
        NTOApprovalsDateRow row;
        row.index = int(i);
        row.dateText = dayFormat.string(day.date);
        row.paid = day.paid;
        row.approvalTypeText = day.paid ? localized("Paid Time Off") : d.helper->session().unpaidTimeOffText;
        // An unpaid day, or one whose type is not known, shows no type name.
        row.typeName = day.paid && type ? type->name : QString();
        row.canChooseType = day.paid && typesKnown;
        row.hoursText = QString::number(day.hours);
        rows.push_back(row);
    }
    m_dayRows.setItems(std::move(rows));
    const DateFormatter weekFormat = ntoEditFormatter(QStringLiteral("M/d/yyyy"), zone);
    const Calendar calendar = clientCalendar(zone);
    QList<NTOApprovalsWeekRow> weeks;
    for (const auto &[start, hours] : hoursPerWeek()) {
        // Without an end from the session, the week is taken to end six days after its start.
        const Instant end = d.auth->workWeekEndExcludingLastDay(start).value_or(
            calendar.adding(CalendarComponent::day, 6, start).value_or(start));
        weeks.push_back({QStringLiteral("%1 - %2").arg(weekFormat.string(start), weekFormat.string(end)),
            QStringLiteral("%1:00").arg(hours)});
    }
    m_weekRows.setItems(std::move(weeks));
    // Sent after both lists are filled, so listeners find the days and the week totals in step.
    Q_EMIT changed();
}

void NTOApprovalsEditPTOViewModel::pickJob(int index)
{
    if (m_jobNames.isEmpty()) {
        d.environment->presentAlert(ntoEditAlert(localized("Oops"), localized("User has no configured jobs.")));
        return;
    }
    // The index also selects from m_jobIds in done(), so the names and the ids must be in the same
    // order.
    if (index < 0 || index >= m_jobNames.size())
        return;
    m_selectedJob = index;
    Q_EMIT changed();
}

void NTOApprovalsEditPTOViewModel::setReasonText(const QString &text)
{
    // An empty text is ignored, and the earlier reason stays.
    if (text.isEmpty())
        return;
    // The shortened text is stored before the alert appears. The alert spells out the limit as a
    // number, so a change to reasonLimit must be made there too.
    m_reason = text.left(reasonLimit);
    if (text.size() > reasonLimit)
        d.environment->presentAlert(ntoEditAlert(localized("Alert"), localized("Reason shortened to 128 characters")));
    Q_EMIT changed();
}

void NTOApprovalsEditPTOViewModel::setPaid(int day, bool paid)
{
    if (day < 0 || std::size_t(day) >= m_days.size())
        return;
    m_days[std::size_t(day)].paid = paid;
    // An unpaid day loses its type, which also takes it out of the balance sum in pickHours(). Its
    // hours stay, but setting it back to paid does not bring the type back.
    if (!paid)
        m_days[std::size_t(day)].typeId.reset();
    publish();
}

void NTOApprovalsEditPTOViewModel::pickType(int day, const QString &name)
{
    if (day < 0 || std::size_t(day) >= m_days.size())
        return;
    // Types are found by name, and the first match is taken; an unknown name changes nothing.
    const auto found
        = std::find_if(m_types.begin(), m_types.end(), [&](const PTOTypeDTOPtr &t) { return t->name == name; });
    if (found == m_types.end())
        return;
    m_days[std::size_t(day)].typeId = (*found)->id;
    publish();
}

void NTOApprovalsEditPTOViewModel::warn(const QString &message)
{
    d.environment->presentAlert(ntoEditAlert(QStringLiteral("⚠️"), message));
}

// Returns whether the hours were taken; on false the day keeps its old hours. The type's minimum
// is checked first, then its balance, and a day without a known type only has to be within 1 to
// 24.
bool NTOApprovalsEditPTOViewModel::pickHours(int day, int hours)
{
    if (day < 0 || std::size_t(day) >= m_days.size() || hours < 1 || hours > 24)
        return false;
    Day &chosen = m_days[std::size_t(day)];
    if (const PTOTypeDTOPtr type = typeOf(chosen)) {
        // A minimum of zero means that the type has none.
        if (type->minimumHoursValue != 0 && hours < type->minimumHoursValue) {
            warn(localized("%1 request must be at least %2 hours. Adjust hours or select different time off type to "
                           "proceed")
                     .arg(type->name)
                     .arg(type->minimumHoursValue));
            return false;
        }
        if (const auto available = availableHours(*type)) {
            // Adds up the other days of the same type, leaving out this day's old hours, which the
            // new ones replace. With 20 hours available and two other days of 8, picking 4 passes
            // and picking 5 is refused.
            std::int64_t others = 0;
            for (std::size_t i = 0; i < m_days.size(); ++i)
                if (i != std::size_t(day) && m_days[i].typeId == chosen.typeId)
                    others += m_days[i].hours;
            if (*available < double(others + hours)) {
                warn(localized("Request exceeds the available hours for %1. Adjust hours or select a different time "
                               "off type to proceed.")
                         .arg(type->name));
                return false;
            }
        }
    }
    chosen.hours = hours;
    publish();
    return true;
}

void NTOApprovalsEditPTOViewModel::done()
{
    // Only paid days need hours. Zero can come from populateDefaultHours() when a balance has run
    // out, so this stops such a day until its hours are set.
    const bool missingHours
        = std::any_of(m_days.begin(), m_days.end(), [](const Day &day) { return day.paid && day.hours <= 0; });
    // The job is checked against the ids, not the names, because the loop below reads m_jobIds at
    // this index.
    if (m_selectedJob < 0 || m_selectedJob >= int(m_jobIds.size()) || missingHours) {
        d.environment->presentAlert(ntoEditAlert(localized("Incomplete Configuration"),
            localized("Please select a job and enter a number from 1-24 for hours")));
        return;
    }
    // Each day carries the whole request's period and today's date in the store, as the server books them.
    const Calendar calendar = clientCalendar(d.auth->clientTimeZoneName());
    const double created = calendar.startOfDay(d.environment->now()).toUDate();
    const double requestStart = m_requestSet.startDate ? m_requestSet.startDate->toUDate() : 0.0;
    const double requestEnd = m_requestSet.endDate ? m_requestSet.endDate->toUDate() : 0.0;
    AdjustmentsTimeOffContainer container;
    // Unpaid days produce no adjustment, so a request with only unpaid days goes on with an empty
    // list.
    for (const Day &day : m_days) {
        if (!day.paid)
            continue;
        AdjustmentTimeOffDTO adjustment;
        adjustment.clientId = d.auth->clientId();
        adjustment.empId = m_requestSet.employeeId.value_or(0);
        adjustment.requestSetId = m_requestSet.requestId.value_or(0);
        adjustment.timeoffTypeId = day.typeId.value_or(0);
        adjustment.hours = day.hours;
        adjustment.adjustmentDate = day.date.toUDate();
        adjustment.startDate = requestStart;
        adjustment.endDate = requestEnd;
        adjustment.reason = m_reason;
        adjustment.creatorId = d.auth->userId();
        adjustment.jobId = m_jobIds[std::size_t(m_selectedJob)];
        adjustment.creationDate = created;
        container.newAdjustments.push_back(std::move(adjustment));
    }
    // The container is encoded and read back as a JSON value, because the approval carries a plain
    // object as its body.
    const older::JSONValue body = older::JSONValue::fromJSON(json::encode(container));
    // The last value tells whether the employee has any balances loaded.
    NTOPaidApproval approval{m_requestSet.requestId.value_or(0), m_reason, body.toObject(), !m_balances.empty()};
    d.environment->approve(std::move(approval));
}

// Closes without handing over anything, so the edits are dropped.
void NTOApprovalsEditPTOViewModel::cancel()
{
    d.environment->close();
}

} // namespace kv
