#include "autopickupviewmodel.h"

#include "autopickupanalytics.h"
#include "autopickuplistcontroller.h"
#include "autopickupreleasedata.h"

#include "timeoff/monthcalendargrid.h"

#include "foundation/dateformatter.h"
#include "foundation/kvdatetime.h"
#include "foundation/localized.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>
#include <QLocale>

namespace kv {

namespace {

QString autoPickupDateText(QDate date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString autoPickupCountText(const std::optional<std::vector<std::int64_t>> &ids)
{
    if (!ids || ids->empty())
        return localized("Any");
    return localized("ScheduledOnWebWithFormat").replace(QStringLiteral("%d"), QString::number(ids->size()));
}

QDate autoPickupDeviceDay(Instant date)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(date.toUDate())).date();
}

} // namespace

const std::array<AutoPickupViewModel::BufferOption, 11> &AutoPickupViewModel::bufferOptions()
{
    static const std::array<BufferOption, 11> options{
        {{"None", 0}, {"2 Hours", 2}, {"4 Hours", 4}, {"6 Hours", 6}, {"8 Hours", 8}, {"12 Hours", 12},
            {"16 Hours", 16}, {"1 Day", 24}, {"2 Days", 48}, {"3 Days", 72}, {"4 Days", 96}}};
    return options;
}

AutoPickupViewModel::AutoPickupViewModel(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(m_deps.alerts ? m_deps.alerts : new AlertPresenter(this))
    , m_data(std::make_unique<AutoPickupReleaseData>(m_deps.dataCache, m_deps.analytics))
    , m_list(new AutoPickupListController(this))
    , m_load(this, m_alerts)
    , m_write(this, m_alerts)
{
    // Noon of the clock's day, so a test clock moves the calendar with it.
    const Instant noon = Instant::fromSecondsSince1970(double(QDateTime(today(), QTime(12, 0)).toSecsSinceEpoch()));
    m_grid = std::make_unique<MonthCalendarGrid>(Calendar::device(), noon, numberOfWeeksInCalendar);
    setModuleTitle(localized("AutoPickupRelease"));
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

Instant AutoPickupViewModel::now() const
{
    return m_deps.now ? m_deps.now() : Instant::now();
}

QDate AutoPickupViewModel::today() const
{
    return autoPickupDeviceDay(now());
}

void AutoPickupViewModel::setSegment(int segment)
{
    if (segment == m_segment || segment < 0 || segment > 1)
        return;
    m_segment = segment;
    m_createMenuShown = false;
    m_focusCell.reset();
    m_focusDay.reset();
    m_detail.reset();
    m_list->setEditing(false);
    Q_EMIT segmentChanged();
    Q_EMIT detailChanged();
    // The list, shown again, opens its first rule beside it.
    load(2, m_segment == 1);
}

// ---------------------------------------------------------------- load and list

void AutoPickupViewModel::load(int policy)
{
    load(policy, false);
}

void AutoPickupViewModel::load(int policy, bool showFirstRule)
{
    m_pendingFirstRule = m_pendingFirstRule || (showFirstRule && m_deps.isPad);
    const auto refresh = policy == 1 ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired;
    const auto finish = [this] {
        m_loadedOnce = true;
        rebuild();
        const int pending = std::exchange(m_pendingPolicy, 0);
        if (pending == 0 && std::exchange(m_pendingFirstRule, false))
            m_list->showFirstRule();
        Q_EMIT loadFinished();
        if (pending != 0)
            load(pending);
    };
    const bool started = m_load.run(
        [this, refresh] { return m_data->load(refresh); }, finish, [finish](const std::exception_ptr &) { finish(); });
    if (!started)
        m_pendingPolicy = m_pendingPolicy == 1 ? 1 : policy;
}

QString AutoPickupViewModel::ruleDateText(const QString &text)
{
    for (const QString &form : {QStringLiteral("M/d/yyyy"), QStringLiteral("MM/dd/yyyy")})
        if (const QDate date = QDate::fromString(text, form); date.isValid())
            return autoPickupDateText(date);
    return text;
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

    const QDate first = today();
    const QDate last = AutoPickupReleaseData::latestTradeDate(first);
    const auto &trades = m_data->tradesByDay();
    const auto &shifts = m_data->shiftsByDay();
    QList<AutoPickupCalendarMonth> months;
    for (int m = 0; m < int(m_grid->months().size()); ++m) {
        AutoPickupCalendarMonth month;
        month.index = m;
        month.title
            = DateFormatter::withPattern(QStringLiteral("MMMM yyyy")).string(m_grid->months()[std::size_t(m)].date);
        for (int item = 0; item < m_grid->itemCount(m); ++item) {
            const Instant date = m_grid->dateForCell(m, item);
            const QDate day = autoPickupDeviceDay(date);
            AutoPickupCalendarDay cell;
            cell.item = item;
            cell.key = AutoPickupReleaseData::dayKey(date);
            cell.dayText = QString::number(day.day());
            cell.monthText
                = day.day() == 1 ? DateFormatter::withPattern(QStringLiteral("MMM")).string(date) : QString();
            cell.active = m_grid->isActive(m, date);
            cell.today = day == first;
            cell.actionable = day >= first && day <= last;
            cell.highlighted = m_focusCell && m_focusCell->first == m && m_focusCell->second == item;
            if (const auto found = shifts.find(cell.key); found != shifts.end())
                for (const older::ShiftPtr &shift : found->second)
                    cell.shiftTitles << shift->shiftDurationDisplayString(true);
            if (const auto found = trades.find(cell.key); found != trades.end())
                for (const older::AutoTradeRule &rule : found->second) {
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

QStringList AutoPickupViewModel::weekdayTitles() const
{
    static const char *const keys[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList titles;
    const int first = m_grid->calendar().firstWeekday();
    for (int i = 0; i < 7; ++i)
        titles << localized(keys[(first - 1 + i) % 7]);
    return titles;
}

// ---------------------------------------------------------------- detail and delete

void AutoPickupViewModel::openRule(double tradeId)
{
    for (const older::AutoTradeRule &rule : m_data->trades())
        if (double(rule.tradeId) == tradeId) {
            m_detail = rule;
            m_detailFromCalendar = false;
            if (m_deps.analytics)
                m_deps.analytics->trackScreen(QStringLiteral("Auto Pickup Detail Screen"));
            Q_EMIT detailChanged();
            m_list->rebuild();
            return;
        }
}

void AutoPickupViewModel::closeDetail()
{
    if (!m_detail)
        return;
    m_detail.reset();
    Q_EMIT detailChanged();
    m_list->rebuild();
}

std::optional<std::int64_t> AutoPickupViewModel::detailTradeId() const
{
    return m_detail ? std::optional<std::int64_t>(m_detail->tradeId) : std::nullopt;
}

QString AutoPickupViewModel::detailTitle() const
{
    return m_detail ? localized(m_detail->pickup ? "AutoPickup" : "AutoRelease") : QString();
}

QStringList AutoPickupViewModel::detailNames() const
{
    if (!m_detail)
        return {};
    // The calendar's rule shows five rows; the list's seven.
    if (m_detailFromCalendar)
        return {
            localized("Date"), localized("Shift"), localized("Schedules"), localized("Jobs"), localized("Locations")};
    return {localized("Date"), localized("Shift"), localized("Schedules"), localized("Jobs"), localized("Locations"),
        localized("Employees"), localized("Buffer")};
}

QStringList AutoPickupViewModel::detailValues() const
{
    if (!m_detail)
        return {};
    if (m_detailFromCalendar) {
        const QString shift = m_detail->usingTimeRestriction
            ? QStringLiteral("%1, %2").arg(m_detail->shiftName, m_detail->timeRestriction)
            : m_detail->shiftName;
        return {ruleDateText(m_detail->date), shift, autoPickupCountText(m_detail->schedules),
            autoPickupCountText(m_detail->jobs), autoPickupCountText(m_detail->locations)};
    }
    return {ruleDateText(m_detail->date), shiftText(*m_detail), autoPickupCountText(m_detail->schedules),
        autoPickupCountText(m_detail->jobs), autoPickupCountText(m_detail->locations),
        autoPickupCountText(m_detail->employees),
        localized("HoursWithFormat").replace(QStringLiteral("%d"), QString::number(m_detail->bufferHours))};
}

void AutoPickupViewModel::askDeleteDetail()
{
    if (!m_detail)
        return;
    const std::int64_t id = m_detail->tradeId;
    Alert alert;
    alert.title = m_detail->pickup ? localized("Are you sure you want to delete this Auto Pickup?")
                                   : localized("Are you sure you want to delete this Auto Release?");
    const QPointer<AutoPickupViewModel> self(this);
    const bool fromCalendar = m_detailFromCalendar;
    alert.buttons = {{localized("Delete"), AlertButton::Style::destructive,
                         [self, id, fromCalendar] {
                             if (!self)
                                 return;
                             // The list's details delete as the list does; the calendar's as the calendar.
                             if (fromCalendar)
                                 self->deleteTrade(id);
                             else
                                 self->m_list->deleteFromDetails(id);
                         }},
        {localized("Cancel"), AlertButton::Style::cancel, {}}};
    alert.accessibilityIdentifier = QStringLiteral("autoPickupDeleteAlert");
    m_alerts->present(std::move(alert));
}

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
    if (m_createMenuShown || m_form)
        return;
    m_focusDay.reset();
    m_focusCell.reset();
    m_createMenuShown = true;
    Q_EMIT formChanged();
}

void AutoPickupViewModel::longPress(int month, int item)
{
    if (m_createMenuShown || m_form || m_detail)
        return;
    if (month < 0 || month >= int(m_grid->months().size()) || item < 0 || item >= m_grid->itemCount(month))
        return;
    const Instant date = m_grid->dateForCell(month, item);
    const QDate day = autoPickupDeviceDay(date);
    m_focusDay = day;
    if (!m_grid->isActive(month, date) || day < today() || day > AutoPickupReleaseData::latestTradeDate(today()))
        return;
    m_focusCell = std::pair{month, item};
    m_createMenuShown = true;
    rebuild();
    Q_EMIT formChanged();
}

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
    if (m_createMenuShown || m_form || m_detail)
        return;
    if (month < 0 || month >= int(m_grid->months().size()) || item < 0 || item >= m_grid->itemCount(month))
        return;
    const Instant date = m_grid->dateForCell(month, item);
    if (!m_grid->isActive(month, date))
        return;
    const auto found = m_data->tradesByDay().find(AutoPickupReleaseData::dayKey(date));
    if (found == m_data->tradesByDay().end() || index < 0 || index >= int(found->second.size()))
        return;
    m_detail = found->second[std::size_t(index)];
    m_detailFromCalendar = true;
    if (m_deps.analytics)
        m_deps.analytics->trackScreen(QStringLiteral("Auto Pickup Detail Screen"));
    Q_EMIT detailChanged();
}

void AutoPickupViewModel::tapShift(int month, int item, int index)
{
    if (m_createMenuShown || m_form || m_detail || !m_shiftDetail.isEmpty())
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
    QString schedule = shift->getScheduleJobLocationDisplayString();
    if (const auto state = shift->getStateCode())
        schedule += QStringLiteral("  ") + *state;
    m_shiftDetail = {shift->getDateAsTitle().value_or(autoPickupDateText(autoPickupDeviceDay(date))),
        m_data->dayPartName(shift->partId), shift->shiftDurationDisplayString(true), schedule};
    Q_EMIT shiftDetailChanged();
}

void AutoPickupViewModel::closeShiftDetail()
{
    if (m_shiftDetail.isEmpty())
        return;
    m_shiftDetail.clear();
    Q_EMIT shiftDetailChanged();
}

void AutoPickupViewModel::openCreate(bool pickup)
{
    Form form;
    form.pickup = pickup;
    form.bufferHours = pickup ? 2 : 0;
    form.date = m_focusDay.value_or(today());
    const QMap<QString, QString> options = m_data->shiftOptions();
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        form.shiftIds.insert(it.key());
    m_createMenuShown = false;
    m_form = std::move(form);
    if (m_deps.analytics) {
        m_deps.analytics->trackScreen(
            pickup ? QStringLiteral("Auto Pickup Create Screen") : QStringLiteral("Auto Release Create Screen"));
        // The shift chooser is part of the form here, so it opens with it.
        m_deps.analytics->trackScreen(QStringLiteral("Auto Pickup Checklist Screen"));
    }
    rebuildChoices();
    Q_EMIT formChanged();
}

QString AutoPickupViewModel::formTitle() const
{
    return localized(formPickup() ? "CreateAutoPickup" : "CreateAutoRelease");
}

QString AutoPickupViewModel::formWindowText() const
{
    const QDate first = today();
    return QStringLiteral("%1: %2   %3: %4")
        .arg(localized("Earliest trade date"), autoPickupDateText(AutoPickupReleaseData::earliestTradeDate(first)),
            localized("Latest trade date"), autoPickupDateText(AutoPickupReleaseData::latestTradeDate(first)));
}

QString AutoPickupViewModel::formDateText() const
{
    return m_form ? autoPickupDateText(m_form->date) : QString();
}

QDateTime AutoPickupViewModel::formDateTime() const
{
    return m_form ? QDateTime(m_form->date, QTime(12, 0)) : QDateTime();
}

QDateTime AutoPickupViewModel::earliestDateTime() const
{
    return QDateTime(AutoPickupReleaseData::earliestTradeDate(today()), QTime(0, 0));
}

QDateTime AutoPickupViewModel::latestDateTime() const
{
    return QDateTime(AutoPickupReleaseData::latestTradeDate(today()), QTime(23, 59));
}

void AutoPickupViewModel::setFormDate(const QDateTime &picked)
{
    const QDate day = picked.date();
    // Only a day of the window can be chosen.
    if (!m_form || !day.isValid() || day < today() || day > AutoPickupReleaseData::latestTradeDate(today()))
        return;
    m_form->date = day;
    Q_EMIT formChanged();
}

QStringList AutoPickupViewModel::bufferNames() const
{
    QStringList names;
    for (const BufferOption &option : bufferOptions())
        names << localized(option.name);
    return names;
}

int AutoPickupViewModel::formBufferIndex() const
{
    const auto &options = bufferOptions();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (m_form && options[i].hours == m_form->bufferHours)
            return int(i);
    return 0;
}

QString AutoPickupViewModel::formBufferText() const
{
    return localized(bufferOptions()[std::size_t(formBufferIndex())].name);
}

void AutoPickupViewModel::setFormBuffer(int index)
{
    if (!m_form || !m_form->pickup || index < 0 || index >= int(bufferOptions().size()))
        return;
    m_form->bufferHours = bufferOptions()[std::size_t(index)].hours;
    Q_EMIT formChanged();
}

QString AutoPickupViewModel::formShiftsText() const
{
    if (!m_form)
        return {};
    QStringList names;
    const QMap<QString, QString> options = m_data->shiftOptions();
    // A QMap walks its keys in text order: "10" before "9".
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        if (m_form->shiftIds.contains(it.key()))
            names << it.value();
    return names.join(QStringLiteral(", "));
}

void AutoPickupViewModel::rebuildChoices()
{
    QList<AutoPickupShiftChoice> choices;
    if (m_form) {
        const QMap<QString, QString> options = m_data->shiftOptions();
        for (auto it = options.cbegin(); it != options.cend(); ++it) {
            AutoPickupShiftChoice choice;
            choice.key = it.key();
            choice.name = it.value();
            choice.chosen = m_form->shiftIds.contains(it.key());
            const auto time = m_form->specials.constFind(it.key());
            choice.timeText = time == m_form->specials.cend()
                ? localized("AnytimeLowerCase")
                : localized("AfterLowerCaseWithFormat").replace(QStringLiteral("%@"), *time);
            choices << choice;
        }
    }
    m_choices.setItems(std::move(choices));
}

void AutoPickupViewModel::toggleShift(int index)
{
    if (!m_form || index < 0 || index >= int(m_choices.items().size()))
        return;
    const QString key = m_choices.items().at(index).key;
    if (m_form->shiftIds.contains(key)) {
        if (m_form->shiftIds.size() > 1)
            m_form->shiftIds.remove(key);
    } else {
        m_form->shiftIds.insert(key);
    }
    rebuildChoices();
    Q_EMIT formChanged();
}

void AutoPickupViewModel::setShiftAfter(int index, int hour, int minute)
{
    const QTime time(hour, minute);
    if (!m_form || !time.isValid() || index < 0 || index >= int(m_choices.items().size()))
        return;
    // The server reads the en_US "h:mm a" form, whatever the device's language.
    m_form->specials.insert(m_choices.items().at(index).key,
        QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("h:mm AP")));
    rebuildChoices();
    Q_EMIT formChanged();
}

void AutoPickupViewModel::resetShiftTimes()
{
    if (!m_form)
        return;
    m_form->specials.clear();
    rebuildChoices();
    Q_EMIT formChanged();
}

std::set<QString> AutoPickupViewModel::formShiftIds() const
{
    std::set<QString> keys;
    if (m_form)
        for (const QString &key : m_form->shiftIds)
            keys.insert(key);
    return keys;
}

QMap<QString, QString> AutoPickupViewModel::formSpecials() const
{
    if (!m_form)
        return {};
    // Only the times of the shifts that are sent.
    QMap<QString, QString> specials;
    for (auto it = m_form->specials.cbegin(); it != m_form->specials.cend(); ++it)
        if (m_form->shiftIds.contains(it.key()))
            specials.insert(it.key(), it.value());
    return specials;
}

void AutoPickupViewModel::cancelCreate()
{
    if (!m_form)
        return;
    m_form.reset();
    m_focusCell.reset();
    m_focusDay.reset();
    rebuildChoices();
    rebuild();
    Q_EMIT formChanged();
}

void AutoPickupViewModel::saveCreate()
{
    if (!m_form || m_write.isBusy())
        return;
    const Form form = *m_form;
    std::set<QString> keys = formShiftIds();
    QMap<QString, QString> specials = formSpecials();
    const bool started = m_write.run(
        [this, form, keys = std::move(keys), specials = std::move(specials)]() mutable {
            return m_data->createTrades(form.pickup, form.date, form.bufferHours, std::move(keys), std::move(specials));
        },
        [this](int taken) {
            Q_EMIT writeFinished(taken);
            // A tablet's list then opens its first rule beside it.
            load(1, m_segment == 1);
        },
        [this](const std::exception_ptr &) {
            Q_EMIT writeFinished(0);
            load(1, m_segment == 1);
        });
    if (!started)
        return;
    m_form.reset();
    m_focusCell.reset();
    m_focusDay.reset();
    rebuildChoices();
    Q_EMIT formChanged();
}

} // namespace kv
