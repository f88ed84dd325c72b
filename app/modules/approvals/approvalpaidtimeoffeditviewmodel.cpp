/*
 * Lets a manager adjust a paid time-off request day by day and approve it. loadIfNeeded() fetches
 * the balances and types, and setUp() turns them into one cell per day. The cells hold the
 * choices; the rows and the total are derived from them, so a change to a cell must be followed by
 * publishDays(), and by calculateTotalHours() before it when hours changed. Days are addressed by
 * their index in the cells. approve() checks the job and the hours, has the builder make the
 * adjustments and sends them.
 */
#include "approvalpaidtimeoffeditviewmodel.h"

#include "approvaldetailsopener.h"

#include "foundation/localized.h"
#include "mobilecore/network/kvbasicerror.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Counted in graphemes. The message in validateComment() spells out the same number, so the two
// change together.
constexpr int approvalsCommentLimit = 128;

/** A decimal integer: an optional sign and digits only, no spaces. */
std::optional<long long> approvalsEditHours(const std::optional<QString> &text)
{
    // The pattern is needed because toLongLong() alone skips surrounding spaces and would take " 8
    // ". "+8" gives 8, while "8.5" and an empty text give none.
    static const QRegularExpression wholeNumber(u"\\A[+-]?[0-9]+\\z"_s);
    if (!text || !wholeNumber.match(*text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const long long value = text->toLongLong(&ok);
    // Digits alone can still overflow: a number of twenty digits matches the pattern but does not
    // fit, and gives none.
    return ok ? std::optional<long long>(value) : std::nullopt;
}

/** User-perceived characters, not bytes or code units. */
int approvalsGraphemes(const QString &text)
{
    // The finder starts at 0 and stops at the end of each character: "abc" gives 1, 2, 3 and then
    // -1, so 3. A letter followed by a combining accent counts once, and an empty text gives 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

/**
 * Hours as the device's locale writes a number, with at most two decimals (12.5, 1,234.57); none for a
 * value that is no number.
 */
std::optional<QString> approvalsBalanceHours(double hours, const QLocale &locale)
{
    // Infinity and NaN give none, and setUp() then leaves that balance out of the list.
    if (!std::isfinite(hours))
        return std::nullopt;
    QString text = locale.toString(hours, 'f', 2);
    const QString point = locale.decimalPoint();
    if (const auto at = text.lastIndexOf(point); at >= 0) {
        qsizetype end = text.size();
        // Drops trailing zeros in the locale's own digits but never goes past the decimal point,
        // so the zeros of 100 survive. 12.50 becomes 12.5; for 8.00 both zeros go, and the step
        // below then removes the bare point, leaving 8.
        while (end > at + point.size() && text.at(end - 1) == locale.zeroDigit().front())
            --end;
        if (end == at + point.size())
            end = at;
        text.truncate(end);
    }
    return text;
}

} // namespace

ApprovalPaidTimeOffEditViewModel::ApprovalPaidTimeOffEditViewModel(TimeOffApprovalsRequestSetDTO timeOff,
    std::shared_ptr<const ApprovalsData> data, std::shared_ptr<const ApprovalsBuilder> builder,
    ApprovalDecisionContext context)
    : m_timeOff(std::move(timeOff))
    , m_data(data ? std::move(data) : std::make_shared<const ApprovalsData>())
    , m_builder(std::move(builder))
    , m_context(std::move(context))
    , m_request(this, m_context.showFailure)
    , m_commentsText(m_timeOff.reason)
{
    // Without configured jobs the list stays empty and chooseJob() refuses. value_or() returns a
    // copy, which the loop keeps alive while it runs.
    for (const auto &job : m_data->timeOffApprovals.jobs.value_or(std::vector<TimeOffApprovalsJobDTO>{}))
        m_jobNames << job.name;
}

ApprovalPaidTimeOffEditViewModel::~ApprovalPaidTimeOffEditViewModel() = default;

void ApprovalPaidTimeOffEditViewModel::setSpinner(std::shared_ptr<SpinnerPresenterProtocol> spinner)
{
    m_activity.setSpinner(std::move(spinner));
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
}

void ApprovalPaidTimeOffEditViewModel::loadIfNeeded()
{
    // The flag is set only by setUp(), so a failed load leaves it false and the next call tries
    // again, while calls during or after a good load do nothing.
    if (m_isInitialDataLoaded || m_request.isBusy())
        return;
    m_request.run([service = m_context.service,
                      employee = m_timeOff.employeeId] { return service->loadPaidTimeOffData(employee); },
        [this](ApprovalsPaidTimeOffData loaded) { setUp(std::move(loaded)); });
}

void ApprovalPaidTimeOffEditViewModel::setUp(ApprovalsPaidTimeOffData loaded)
{
    // Stored first, since the builder call below reads from it, as do requestType() and
    // pickHours() later.
    m_loaded = std::move(loaded);
    m_cells.clear();
    for (auto &seed : m_builder->adjustmentDays(m_timeOff, *m_data, m_loaded.ptoBalances, m_loaded.ptoTypes)) {
        AdjustmentTimeOffCell cell;
        cell.selectedRequestType = seed.defaultRequestType;
        cell.selectedTypeReason = seed.defaultTypeReason;
        cell.selectedHours = seed.defaultHours;
        // Moved last: the three defaults above are copied out of the seed while it is still whole.
        cell.seed = std::move(seed);
        m_cells.push_back(std::move(cell));
    }
    m_weekDateText = m_builder->adjustmentTimeOffWeekDatesStr(m_timeOff).value_or(QString());
    m_isPTOBalancesShown = !m_loaded.ptoBalances.empty();
    QList<PTOBalancesModel> lines;
    const QLocale locale;
    for (const auto &balance : m_loaded.ptoBalances) {
        const auto hours = balance ? approvalsBalanceHours(balance->availableHours, locale) : std::nullopt;
        // The last value is the line's position among those kept: if the first of three balances
        // is skipped, the other two get 0 and 1.
        if (hours)
            lines.append(
                {balance->registerTypeDescription, balance->registerTypeDescription, *hours, int(lines.size())});
    }
    m_balances.setItems(lines);
    m_isInitialDataLoaded = true;
    // The total must be ready before publishDays(), which emits changed().
    calculateTotalHours();
    publishDays();
}

void ApprovalPaidTimeOffEditViewModel::publishDays()
{
    QList<AdjustmentTimeOffRow> rows;
    // Each choice goes in twice, first with "No data" standing for a missing one and then as an
    // empty string, so the shown text is never mistaken for a real choice.
    for (const auto &cell : m_cells)
        rows.append({cell.seed.id, cell.seed.dateStr, cell.selectedRequestType.value_or(u"No data"_s),
            cell.selectedTypeReason.value_or(u"No data"_s), cell.selectedHours.value_or(u"No data"_s),
            cell.selectedRequestType.value_or(QString()), cell.selectedTypeReason.value_or(QString()),
            cell.selectedHours.value_or(QString()), cell.isDefaultTypeSelected()});
    m_days.setItems(rows);
    Q_EMIT changed();
}

void ApprovalPaidTimeOffEditViewModel::calculateTotalHours()
{
    // The pay week's hours: a day moved to the other kind books nothing but keeps its hours here.
    long long sum = 0;
    // Missing or unreadable hours count as 0: "8", "8" and none make "16:00". The minutes are
    // fixed because hours are whole numbers.
    for (const auto &cell : m_cells)
        sum += approvalsEditHours(cell.selectedHours).value_or(0);
    m_totalHours = QString::number(sum) + u":00"_s;
}

// The alert takes an exception, so the message is wrapped in one without being thrown. With no
// showFailure set, the refusal is silent.
void ApprovalPaidTimeOffEditViewModel::refuse(const QString &message, const std::optional<QString> &title)
{
    // Through the screen's error alert: once dismissed it is gone, and a later choice starts clean.
    if (m_context.showFailure)
        m_context.showFailure(std::make_exception_ptr(KVBasicError::genericError(message, title, std::nullopt)));
}

void ApprovalPaidTimeOffEditViewModel::chooseJob()
{
    if (m_jobNames.isEmpty()) {
        refuse(localized("User has no configured jobs."), localized("Oops"));
        return;
    }
    Q_EMIT jobChooserRequested();
}

// Null when the request names no type, when the loaded types lack it, and before loading.
// pickHours() and approve() both stop on null.
PTOTypeDTOPtr ApprovalPaidTimeOffEditViewModel::requestType() const
{
    if (!m_timeOff.timeoffTypeId)
        return nullptr;
    for (const auto &type : m_loaded.ptoTypes)
        if (type && type->id == *m_timeOff.timeoffTypeId)
            return type;
    return nullptr;
}

void ApprovalPaidTimeOffEditViewModel::pickJob(const QString &name)
{
    // Only a listed name is stored, because approve() finds the job again by its name.
    if (!m_jobNames.contains(name))
        return;
    m_selectedJobName = name;
    Q_EMIT changed();
}

bool ApprovalPaidTimeOffEditViewModel::validateComment(const QString &text)
{
    // 128 characters pass; 129 are refused and the previous comment stays.
    if (approvalsGraphemes(text) > approvalsCommentLimit) {
        refuse(localized("Reason shortened to 128 characters"));
        return false;
    }
    m_commentsText = text;
    Q_EMIT changed();
    return true;
}

QStringList ApprovalPaidTimeOffEditViewModel::requestTypes(int day) const
{
    // An index outside the cells gives an empty list, as any index does before loading.
    return day >= 0 && std::size_t(day) < m_cells.size() ? m_cells[std::size_t(day)].seed.requestTypes : QStringList();
}

QStringList ApprovalPaidTimeOffEditViewModel::typeReasons(int day) const
{
    return day >= 0 && std::size_t(day) < m_cells.size() ? m_cells[std::size_t(day)].seed.typeReasons : QStringList();
}

QStringList ApprovalPaidTimeOffEditViewModel::hourOptions()
{
    QStringList hours;
    for (int h = 1; h <= 24; ++h)
        hours << QString::number(h);
    return hours;
}

void ApprovalPaidTimeOffEditViewModel::pickType(int day, const QString &kind)
{
    if (day < 0 || std::size_t(day) >= m_cells.size())
        return;
    // The kind alone changes no total: the day's hours count whatever kind it shows.
    m_cells[std::size_t(day)].selectedRequestType = kind;
    publishDays();
}

void ApprovalPaidTimeOffEditViewModel::pickReason(int day, const QString &reason)
{
    if (day < 0 || std::size_t(day) >= m_cells.size())
        return;
    m_cells[std::size_t(day)].selectedTypeReason = reason;
    publishDays();
}

// Runs its checks in order: a readable number, a known type, the type's minimum, then the balance.
// On false the cell keeps its old hours; only the minimum and the exceeded balance show a message.
bool ApprovalPaidTimeOffEditViewModel::pickHours(int day, const QString &text)
{
    if (day < 0 || std::size_t(day) >= m_cells.size())
        return false;
    const auto hours = approvalsEditHours(text);
    const PTOTypeDTOPtr type = requestType();
    if (!hours || !type)
        return false;
    // A minimum of 0 means there is none. With a minimum of 4, "3" is refused and "4" passes.
    if (type->minimumHoursValue != 0 && *hours < type->minimumHoursValue) {
        refuse(localized("%1 request must be at least %2 hours. Adjust hours or select different time off type to "
                         "proceed")
                   .arg(type->name)
                   .arg(type->minimumHoursValue));
        return false;
    }
    // The balance is not checked when the type may go negative or when no balances were loaded.
    if (!type->allowNegativeBalance && !m_loaded.ptoBalances.empty()) {
        PTOBalancePtr balance;
        // Balances are matched to the type by name, and the first match wins.
        for (const auto &b : m_loaded.ptoBalances)
            if (!balance && b && b->registerTypeDescription == type->name)
                balance = b;
        if (!balance)
            return false;
        // Every other day draws on the balance, whatever kind it shows.
        long long others = 0;
        // Leaves out the edited day's old hours, as its new ones are added in the comparison
        // below; this relies on seed.id being the day's index. With 16 available and 8 and 4 on
        // the other days, 4 passes and 5 is refused, since 17 exceeds 16.
        for (const auto &cell : m_cells)
            if (cell.seed.id != day)
                others += approvalsEditHours(cell.selectedHours).value_or(0);
        if (balance->availableHours < double(others + *hours)) {
            refuse(localized("Request exceeds the available hours for %1. Adjust hours or select a different time "
                             "off type to proceed.")
                       .arg(type->name));
            return false;
        }
    }
    // Stored in plain form, so "+08" becomes "8". Zero or less becomes "1", the least that
    // approve() accepts.
    m_cells[std::size_t(day)].selectedHours = *hours > 0 ? QString::number(*hours) : u"1"_s;
    calculateTotalHours();
    publishDays();
    return true;
}

void ApprovalPaidTimeOffEditViewModel::approve()
{
    // Every day needs an hour or more, whatever kind it shows: a day the balance cut to 0 blocks the approval
    // even once moved to the other kind, though it would book nothing.
    bool hoursValid = true;
    // Missing hours fail just as 0 does. With no cells the flag stays true, and before loading it
    // is the null type further down that stops the approval.
    for (const auto &cell : m_cells)
        hoursValid = hoursValid && approvalsEditHours(cell.selectedHours).value_or(0) >= 1;
    if (!m_selectedJobName || !hoursValid) {
        refuse(localized("Please select a job and enter a number from 1-24 for hours"));
        return;
    }
    // A local copy: the iterator found in it must stay valid until job->id is read below. If two
    // jobs share a name, the first is used.
    const auto jobs = m_data->timeOffApprovals.jobs.value_or(std::vector<TimeOffApprovalsJobDTO>{});
    const auto job = std::ranges::find(jobs, *m_selectedJobName, &TimeOffApprovalsJobDTO::name);
    const PTOTypeDTOPtr type = requestType();
    if (job == jobs.end() || !type)
        return;
    std::vector<AdjustmentDayChoice> days;
    // The day's original kind goes along with the picked one, so the builder can tell whether the
    // day was moved.
    for (const auto &cell : m_cells)
        days.push_back({cell.seed.date, cell.selectedRequestType, cell.seed.defaultRequestType, cell.selectedHours});
    const QString reason = m_commentsText.value_or(QString());
    AdjustmentsTimeOffContainer adjustments
        = m_builder->adjustmentTimeOffs(m_timeOff, days, type->id, reason, job->id, Instant::now());
    // The adjustments are finished before sending and owned by the lambda, so later picks cannot
    // change what goes out.
    m_request.run(
        [service = m_context.service, id = m_timeOff.id, reason, adjustments = std::move(adjustments)] {
            return service->approvePaidTimeOff(id, reason, adjustments);
        },
        [host = m_context.host] {
            // Only the host is captured, not `this`: dismissing the modal ends this editor's model
            // while the handler is still running.
            if (const auto h = host.lock()) {
                h->reloadInbox();
                h->dismissModal();
                h->dismissCurrentDetailsView(h->isPad());
            }
        });
}

void ApprovalPaidTimeOffEditViewModel::cancel()
{
    // Closes the editor alone; the details stay open and nothing is sent.
    if (const auto host = m_context.host.lock())
        host->dismissModal();
}

} // namespace kv
