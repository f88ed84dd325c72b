/*
 * Drives the calendar and the list of rules: loads the data, draws it as month cells, and opens
 * details, the create form and deletions. Data flows one way: load() fills m_data, and rebuild()
 * turns its per-day maps into cells for m_months. Taps come back as month, item and index, checked
 * against the grid and those same maps. Selection and focus are kept apart from the cells, in
 * m_selectedMarker and m_focusCell, so a change to either shows only after a rebuild(). A load
 * asked for while another runs is remembered and started when that one ends.
 */
#include "autopickupviewmodel.h"

#include "autopickupanalytics.h"
#include "autopickupdetailcontroller.h"
#include "autopickupformcontroller.h"
#include "autopickuplistcontroller.h"
#include "autopickupreleasedata.h"
#include "autopickupshiftdetailcontroller.h"

#include "timeoff/monthcalendargrid.h"

#include "foundation/dateformatter.h"
#include "foundation/kvdatetime.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/timezone.h"
#include "foundation/localized.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealviewcontrollerhelper.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace kv {

namespace {

QDate autoPickupDeviceDay(Instant date)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(date.toUDate())).date();
}

} // namespace

// The initialisers read m_deps, not deps, which has been moved from by then. Without an alert
// presenter in the dependencies, one is made as a child of this object. The rule details get the
// address of m_write, so they share one write runner with deleteTrade().
AutoPickupViewModel::AutoPickupViewModel(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(m_deps.alerts ? m_deps.alerts : new AlertPresenter(this))
    , m_detail(new AutoPickupDetailController(m_deps.isPad, m_alerts, &m_write, this))
    , m_shiftDetail(new AutoPickupShiftDetailController(this))
    , m_data(std::make_unique<AutoPickupReleaseData>(m_deps.dataCache, m_deps.analytics))
    , m_list(new AutoPickupListController(this))
    , m_form(new AutoPickupFormController(this))
    , m_load(this, m_alerts)
    , m_write(this, m_alerts)
{
    // Noon of the clock's day, so a test clock moves the calendar with it.
    const Instant noon = Instant::fromSecondsSince1970(double(QDateTime(today(), QTime(12, 0)).toSecsSinceEpoch()));
    m_grid = std::make_unique<MonthCalendarGrid>(Calendar::device(), noon, numberOfWeeksInCalendar);
    connect(m_detail, &AutoPickupDetailController::closed, m_list, &AutoPickupListController::rebuild);
    connect(m_detail, &AutoPickupDetailController::detailChanged, this, &AutoPickupViewModel::markerDetailChanged);
    connect(m_shiftDetail, &AutoPickupShiftDetailController::changed, this, &AutoPickupViewModel::markerDetailChanged);
    // The list's details delete as the list does; the calendar's as the calendar.
    connect(m_detail, &AutoPickupDetailController::deleteConfirmed, this, [this](qint64 id, bool fromCalendar) {
        if (fromCalendar)
            deleteTrade(id);
        else
            m_list->deleteFromDetails(id);
    });
    setModuleTitle(localized("AutoPickupRelease"));
    // Needs m_grid, made above. No load has run yet, so this lays out the day cells without shifts
    // or rules.
    rebuild();
}

AutoPickupViewModel::~AutoPickupViewModel() = default;

void AutoPickupViewModel::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    if (!m_deps.analytics)
        return;
    // The list is the module's first screen on both devices; the tablet shows it inside the calendar's container.
    m_deps.analytics->logAutoPickupAndReleaseViewed();
    if (m_deps.isPad)
        m_deps.analytics->trackScreen(QStringLiteral("Auto Pickup Screen"));
}

// The injected clock when there is one, else the system's. The day limits and the staleness banner
// both read the time here, so they agree under a test clock.
Instant AutoPickupViewModel::now() const
{
    return m_deps.now ? m_deps.now() : Instant::now();
}

QDate AutoPickupViewModel::today() const
{
    return autoPickupDeviceDay(now());
}

// The later of the device's day and the store's. With the device at 10 June 23:00 and the store
// already on 11 June, the first day is 11 June; the last is still counted from the device's day,
// 10 June + 29 = 9 July.
QDate AutoPickupViewModel::firstRuleDay() const
{
    const QDate store = QDateTime::fromMSecsSinceEpoch(qint64(now().toUDate()), m_deps.storeZone).date();
    return std::max(today(), store);
}

// Segment 0 is the calendar and 1 the list; another value, or the current one, changes nothing.
// Menu, focus, details, editing and month header are cleared before segmentChanged() is emitted,
// so listeners don't see the old segment's state in the new one.
void AutoPickupViewModel::setSegment(int segment)
{
    if (segment == m_segment || segment < 0 || segment > 1)
        return;
    m_segment = segment;
    m_createMenuShown = false;
    m_focusCell.reset();
    m_focusDay.reset();
    m_detail->reset();
    m_list->setEditing(false);
    setMonthHeader(std::nullopt);
    if (m_segment == 0) {
        // The calendar shown again starts at its first day, and its header names that month once loaded.
        m_headerFromFirstMonth = true;
        Q_EMIT calendarReset();
    }
    Q_EMIT segmentChanged();
    // The list, shown again, opens its first rule beside it.
    load(2, m_segment == 1);
}

// ---------------------------------------------------------------- load and list

void AutoPickupViewModel::load(int policy)
{
    load(policy, false);
}

// Policy 1 loads in every case; other values load only what has expired. The wish to show the
// first rule counts on tablets only and is kept across calls until a load ends with no other
// waiting.
void AutoPickupViewModel::load(int policy, bool showFirstRule)
{
    m_pendingFirstRule = m_pendingFirstRule || (showFirstRule && m_deps.isPad);
    const auto refresh = policy == 1 ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired;
    // Success and failure end the same way, so the error banner, the waiting load and
    // loadFinished() don't depend on the outcome. The rebuild comes first, so that showFirstRule()
    // works on the rows just loaded.
    const auto finish = [this] {
        m_loadedOnce = true;
        rebuild();
        // The exchange is evaluated last, so the flag stays set until a load ends on a tablet
        // showing the calendar.
        if (m_deps.isPad && m_segment == 0 && std::exchange(m_headerFromFirstMonth, false))
            setMonthHeader(0);
        const int pending = std::exchange(m_pendingPolicy, 0);
        if (pending == 0 && std::exchange(m_pendingFirstRule, false))
            m_list->showFirstRule();
        Q_EMIT loadFinished();
        if (pending != 0)
            load(pending);
    };
    const bool started = m_load.run(
        [this, refresh] { return m_data->load(refresh); }, finish, [finish](const std::exception_ptr &) { finish(); });
    // Only one waiting load is kept, and a forced one is not weakened: 2, then 1, then 2 during a
    // running load leaves 1. Zero stands for none waiting.
    if (!started)
        m_pendingPolicy = m_pendingPolicy == 1 ? 1 : policy;
}

// Tries the form without leading zeros, then the padded one. Text that fits neither is returned
// unchanged, so an unexpected date still shows.
QString AutoPickupViewModel::ruleDateText(const QString &text)
{
    for (const QString &form : {QStringLiteral("M/d/yyyy"), QStringLiteral("MM/dd/yyyy")})
        if (const QDate date = QDate::fromString(text, form); date.isValid())
            return dayText(date);
    return text;
}

QString AutoPickupViewModel::dayText(QDate day)
{
    // The device's own form would differ from the app's other short dates.
    DateFormatOptions options;
    options.locale = KVDateTimeFormatter::serverLocale();
    return DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::none, options).string(day);
}

QString AutoPickupViewModel::shiftText(const older::AutoTradeRule &rule)
{
    if (!rule.usingTimeRestriction)
        return rule.shiftName;
    return QStringLiteral("%1, after %2").arg(rule.shiftName, rule.timeRestriction);
}

void AutoPickupViewModel::rebuild()
{
    m_list->rebuild();

    const QDate deviceToday = today();
    const QDate first = firstRuleDay();
    const QDate last = AutoPickupReleaseData::latestTradeDate(deviceToday);
    const auto &trades = m_data->tradesByDay();
    const auto &shifts = m_data->shiftsByDay();
    QList<AutoPickupCalendarMonth> months;
    for (int m = 0; m < int(m_grid->months().size()); ++m) {
        AutoPickupCalendarMonth month;
        month.index = m;
        month.title
            = DateFormatter::withSkeleton(QStringLiteral("MMMM y")).string(m_grid->months()[std::size_t(m)].date);
        for (int item = 0; item < m_grid->itemCount(m); ++item) {
            const Instant date = m_grid->dateForCell(m, item);
            const QDate day = autoPickupDeviceDay(date);
            AutoPickupCalendarDay cell;
            cell.item = item;
            // Must come from the same dayKey() as the keys of the two maps, or the lookups below
            // find nothing.
            cell.key = AutoPickupReleaseData::dayKey(date);
            cell.dayText = QString::number(day.day());
            cell.monthText
                = day.day() == 1 ? DateFormatter::withPattern(QStringLiteral("MMM")).string(date) : QString();
            cell.active = m_grid->isActive(m, date);
            cell.today = day == deviceToday;
            // Both ends are included; longPress() applies the same limits, so a cell drawn as
            // actionable also takes the press.
            cell.actionable = day >= first && day <= last;
            cell.highlighted = m_focusCell && m_focusCell->first == m && m_focusCell->second == item;
            // The conditional picks which field receives the index; the other keeps -1, so a rule
            // and a shift are not both marked.
            if (m_selectedMarker && m_selectedMarker->month == m && m_selectedMarker->item == item)
                (m_selectedMarker->rule ? cell.selectedRule : cell.selectedShift) = m_selectedMarker->index;
            if (const auto found = shifts.find(cell.key); found != shifts.end())
                for (const older::ShiftPtr &shift : found->second)
                    cell.shiftTitles << shift->shiftDurationDisplayString(true);
            if (const auto found = trades.find(cell.key); found != trades.end())
                for (const older::AutoTradeRule &rule : found->second) {
                    // The three lists grow together, one entry per rule, in the order of the day's
                    // vector. tapRule() uses a marker's position as an index into that vector, so
                    // skipping or sorting entries here would open the wrong rule.
                    cell.ruleTitles << localized(rule.pickup ? "AutoPickup" : "AutoRelease");
                    cell.ruleTexts << (rule.usingTimeRestriction
                            ? QStringLiteral("%1 after %2").arg(rule.shiftName, rule.timeRestriction)
                            : rule.shiftName);
                    cell.rulePickups << rule.pickup;
                }
            month.days << QVariant::fromValue(cell);
        }
        months << month;
    }
    m_months.setItems(std::move(months));
    Q_EMIT listChanged();
}

// Before the first load ends there is no successful load, which counts as stale; without
// m_loadedOnce the banner would show at once on opening.
bool AutoPickupViewModel::showsLoadError() const
{
    return m_loadedOnce && m_data->shouldShowLoadDataErrorBanner(now());
}

QString AutoPickupViewModel::loadErrorText() const
{
    const std::optional<Instant> last = m_data->dataLoadDate();
    if (!last)
        return localized("Pull Down to Refresh");
    return localized("Last Updated") + u' ' + KVDateTime::dateTimeStringFromDate(*last);
}

void AutoPickupViewModel::showMonth(int section)
{
    if (section < 0 || section >= int(m_grid->months().size()) || m_monthHeaderSection == section)
        return;
    setMonthHeader(section);
}

// The direction is "later" only between two known months: 1 to 2 sets it, while 2 to 1, or none to
// 2, does not. It is worked out before the section is overwritten, as it compares old and new.
void AutoPickupViewModel::setMonthHeader(std::optional<int> section)
{
    if (section == m_monthHeaderSection)
        return;
    m_monthHeaderLater = section && m_monthHeaderSection && *section > *m_monthHeaderSection;
    m_monthHeaderSection = section;
    Q_EMIT monthHeaderChanged();
}

QString AutoPickupViewModel::monthHeaderText() const
{
    if (!m_monthHeaderSection)
        return {};
    return DateFormatter::withSkeleton(QStringLiteral("MMMM y"))
        .string(m_grid->months()[std::size_t(*m_monthHeaderSection)].date);
}

// Splits the header at its first blank: "June 2024" gives "June" here and " 2024" from
// monthHeaderRest(). The rest keeps the blank, so the two joined give the full text.
QString AutoPickupViewModel::monthHeaderName() const
{
    const QString text = monthHeaderText();
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

QString AutoPickupViewModel::monthHeaderRest() const
{
    const QString text = monthHeaderText();
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? QString() : text.mid(blank);
}

// Runs when either kind of details opens or closes. The marker's kind decides which controller is
// asked; if its details are gone the marker is dropped, and the rebuild redraws the cell either
// way. Details opened from the list have no marker and need no redraw here.
void AutoPickupViewModel::markerDetailChanged()
{
    if (!m_selectedMarker)
        return;
    if (!(m_selectedMarker->rule ? m_detail->detailShown() : m_shiftDetail->shown()))
        m_selectedMarker.reset();
    rebuild();
}

QStringList AutoPickupViewModel::weekdayTitles() const
{
    static const char *const keys[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList titles;
    const int first = m_grid->calendar().firstWeekday();
    // firstWeekday() counts from 1 for Sunday. With 2, the indexes run 1 to 6 and then 7 % 7 = 0,
    // giving Mon to Sat and then Sun.
    for (int i = 0; i < 7; ++i)
        titles << localized(keys[(first - 1 + i) % 7]);
    return titles;
}

// ---------------------------------------------------------------- detail and delete

void AutoPickupViewModel::openRule(const QString &tradeId)
{
    if (const auto id = qmlid::parse(tradeId))
        openRule(*id);
}

// An id no longer among the current rules opens nothing.
void AutoPickupViewModel::openRule(std::int64_t tradeId)
{
    for (const older::AutoTradeRule &rule : m_data->trades())
        if (rule.tradeId == tradeId) {
            m_detail->show(rule, false);
            if (m_deps.analytics)
                m_deps.analytics->trackScreen(QStringLiteral("Auto Pickup Detail Screen"));
            m_list->rebuild();
            return;
        }
}

void AutoPickupViewModel::closeDetail()
{
    if (!m_detail->detailShown())
        return;
    m_detail->reset();
    m_list->rebuild();
}

void AutoPickupViewModel::detailTapped()
{
    if (m_deps.isPad)
        didTapMasterViewCell();
}

void AutoPickupViewModel::rowSwipeBegan()
{
    if (!m_deps.isPad)
        return;
    if (RevealViewControllerHelper *helper = revealViewControllerHelper())
        helper->willBeginEditingMasterView();
}

std::optional<std::int64_t> AutoPickupViewModel::detailTradeId() const
{
    return m_detail->detailTradeId();
}

// Each outcome closes the details, reports a count of 1 or 0 through writeFinished(), and loads
// again, which regroups the rules by day for the calendar.
void AutoPickupViewModel::deleteTrade(std::int64_t tradeId)
{
    m_write.run([this, tradeId] { return m_data->deleteTrade(tradeId); },
        [this](bool deleted) {
            closeDetail();
            rebuild();
            Q_EMIT writeFinished(deleted ? 1 : 0);
            load(2);
        },
        [this](const std::exception_ptr &) {
            closeDetail();
            Q_EMIT writeFinished(0);
            load(2);
        });
}

// ---------------------------------------------------------------- create

void AutoPickupViewModel::openCreateMenu()
{
    if (m_createMenuShown || m_form->formShown())
        return;
    // Opened this way, the menu belongs to no day, so the form gets none.
    m_focusDay.reset();
    m_focusCell.reset();
    fillCreateMenu();
    m_createMenuShown = true;
    Q_EMIT formChanged();
}

void AutoPickupViewModel::fillCreateMenu()
{
    // The handler knows the kind by row number alone: row 0 is pick-up. Reordering the titles
    // means changing that test too.
    m_createMenu.configureMenuItems({localized("CreateAutoPickup"), localized("CreateAutoRelease")},
        [this](PopoverMenuController *, int row) { openCreate(row == 0); });
}

void AutoPickupViewModel::longPress(int month, int item)
{
    if (m_createMenuShown || m_form->formShown() || m_detail->detailShown())
        return;
    if (month < 0 || month >= int(m_grid->months().size()) || item < 0 || item >= m_grid->itemCount(month))
        return;
    const Instant date = m_grid->dateForCell(month, item);
    const QDate day = autoPickupDeviceDay(date);
    m_focusDay = day;
    if (!m_grid->isActive(month, date) || day < firstRuleDay() || day > AutoPickupReleaseData::latestTradeDate(today()))
        return;
    // Set before the rebuild, which reads it to highlight the pressed cell.
    m_focusCell = std::pair{month, item};
    fillCreateMenu();
    m_createMenuShown = true;
    rebuild();
    Q_EMIT formChanged();
}

// openCreate() has already lowered the flag when a row was chosen, so a close that follows returns
// early and leaves the focus to the form; formClosed() clears it.
void AutoPickupViewModel::closeCreateMenu()
{
    if (!m_createMenuShown)
        return;
    m_createMenuShown = false;
    m_focusCell.reset();
    m_focusDay.reset();
    rebuild();
    Q_EMIT formChanged();
}

void AutoPickupViewModel::tapRule(int month, int item, int index)
{
    if (m_createMenuShown || m_form->formShown() || m_detail->detailShown())
        return;
    if (month < 0 || month >= int(m_grid->months().size()) || item < 0 || item >= m_grid->itemCount(month))
        return;
    const Instant date = m_grid->dateForCell(month, item);
    if (!m_grid->isActive(month, date))
        return;
    const auto found = m_data->tradesByDay().find(AutoPickupReleaseData::dayKey(date));
    // The index dates from the last rebuild, so it is checked against the day's current rules.
    if (found == m_data->tradesByDay().end() || index < 0 || index >= int(found->second.size()))
        return;
    if (m_deps.analytics)
        m_deps.analytics->trackScreen(QStringLiteral("Auto Pickup Detail Screen"));
    // The marker shows selected while its details are open.
    m_selectedMarker = SelectedMarker{month, item, true, index};
    m_detail->show(found->second[std::size_t(index)], true);
}

void AutoPickupViewModel::tapShift(int month, int item, int index)
{
    if (m_createMenuShown || m_form->formShown() || m_detail->detailShown() || m_shiftDetail->shown())
        return;
    if (month < 0 || month >= int(m_grid->months().size()) || item < 0 || item >= m_grid->itemCount(month))
        return;
    const Instant date = m_grid->dateForCell(month, item);
    if (!m_grid->isActive(month, date))
        return;
    const auto found = m_data->shiftsByDay().find(AutoPickupReleaseData::dayKey(date));
    if (found == m_data->shiftsByDay().end() || index < 0 || index >= int(found->second.size()))
        return;
    const older::ShiftPtr &shift = found->second[std::size_t(index)];
    if (!shift)
        return;
    // Set before show(), whose changed() signal reaches markerDetailChanged(); without a marker
    // that returns early and the cell would not be drawn as selected.
    m_selectedMarker = SelectedMarker{month, item, false, index};
    m_shiftDetail->show(*shift, m_data->dayPartName(shift->partId), autoPickupDeviceDay(date));
}

// Keeps m_focusDay, so a form opened by a long press starts with the pressed day.
void AutoPickupViewModel::openCreate(bool pickup)
{
    m_createMenuShown = false;
    m_form->open(pickup, m_focusDay);
    Q_EMIT formChanged();
}

void AutoPickupViewModel::formClosed()
{
    // The calendar day the form was for is no longer marked.
    m_focusCell.reset();
    m_focusDay.reset();
    rebuild();
}

} // namespace kv
