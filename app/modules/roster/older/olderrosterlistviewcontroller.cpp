#include "olderrosterlistviewcontroller.h"

#include "olderrosterdetailcontroller.h"
#include "olderrosterenvironment.h"
#include "olderrosterfiltercontroller.h"
#include "olderrosternotescontroller.h"
#include "olderrostertexts.h"

#include "rosterdatamanager.h"

#include "datacache/kvdatacache.h"
#include "dto/schedule/clientdaynote.h"
#include "models/availableshiftsparser.h"
#include "models/preloadparser.h"
#include "models/schedule.h"

#include "uicore/alerts/erroralerts.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "mobilecore/async/cancellationerror.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace kv {

namespace {

/**
 * The contacts, the user's schedule (for the store's day parts) with `withContacts`' policy, the day, then the
 * roles when none are held. Without `withContacts`, the day alone; `scheduleFirst` asks the schedule again
 * alone, before the day.
 */
QCoro::Task<bool> olderRosterLoadChain(QPointer<KVDataCache> cache, std::shared_ptr<RosterDataManager> manager,
    unsigned refresh, QDate date, std::optional<KVDataCacheRefreshPolicy> withContacts, bool scheduleFirst = false)
{
    if (scheduleFirst && cache) {
        auto schedule = cache->shiftEmpLoadDataWithRefresh(KVDataCacheRefreshPolicy::always);
        co_await std::move(schedule);
    }
    if (withContacts && cache) {
        auto contacts = cache->contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy::always);
        co_await std::move(contacts);
        if (cache) {
            auto schedule = cache->shiftEmpLoadDataWithRefresh(*withContacts);
            co_await std::move(schedule);
        }
    }
    auto day = manager->rosterLoadDataWithRefresh(refresh, date);
    const bool loaded = co_await std::move(day);
    const auto roles = cache ? cache->rolesParser() : nullptr;
    if (cache && (!roles || roles->enabledRoles.empty()) && manager->hasPerformedInitialDataLoad()) {
        auto load = cache->shiftScheduleAllRolesWithRefresh(KVDataCacheRefreshPolicy::ifExpired);
        co_await std::move(load);
    }
    co_return loaded;
}

/** A contact entry that stands for a value: present, not empty once trimmed, and not the server's "none". */
bool olderRosterUsable(const std::optional<QString> &entry, const QString &none)
{
    if (!entry)
        return false;
    const QString trimmed = entry->trimmed();
    return !trimmed.isEmpty() && trimmed.compare(none, Qt::CaseInsensitive) != 0;
}

} // namespace

OlderRosterListViewController::OlderRosterListViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_contacts({m_deps.manager, m_deps.auth, m_deps.contactActions, m_deps.photos})
    , m_detail(new OlderRosterDetailController(m_deps.manager, m_contacts, this))
    , m_filter(new OlderRosterFilterController(
          {[this] { return storeDayParts(); }, [this] { return enabledRoleNames(); }}, this))
    , m_notes(new OlderRosterNotesController(m_deps.manager, m_deps.storeZone, this))
    , m_load(this,
          [this](const std::exception_ptr &error) { m_deps.environment->presentAlert(ErrorAlerts::alertFor(error)); })
    , m_date(today())
{
    connect(&m_timeLineTimer, &QTimer::timeout, this, [this] {
        // The first tick comes at the next full minute, the later ones every minute.
        m_timeLineTimer.setSingleShot(false);
        m_timeLineTimer.setInterval(60 * 1000);
        timeLineTick();
    });
    connect(m_filter, &OlderRosterFilterController::applied, this, &OlderRosterListViewController::storeFilter);
    // The notes' pop-over follows the day shown.
    connect(this, &OlderRosterListViewController::dayChanged, m_notes, [this] { m_notes->showDay(m_date); });
    m_notes->showDay(m_date);
}

OlderRosterListViewController::~OlderRosterListViewController()
{
    // The filter reads the store's day parts through this controller: it goes while they are still here.
    delete m_filter;
}

QDate OlderRosterListViewController::today() const
{
    return m_deps.environment->today();
}

void OlderRosterListViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    m_deps.environment->trackScreen(QStringLiteral("Roster Screen"));
    setModuleTitle(localized("Roster"));
    const auto cache = m_deps.dataCache;
    const auto manager = m_deps.manager;
    const QDate date = m_date;
    const auto schedule = KVDataCacheRefreshPolicy::ifExpired;
    m_load.run([cache, manager, date, schedule] { return olderRosterLoadChain(cache, manager, 2, date, schedule); },
        [this, date](bool loaded) { noteDayLoad(date, loaded); },
        [this, date](const std::exception_ptr &) { noteDayLoad(date, false); });
}

void OlderRosterListViewController::noteDayLoad(QDate date, bool loaded)
{
    if (loaded && m_failedDate == date)
        m_failedDate = QDate();
    else if (!loaded)
        m_failedDate = date;
    completeRosterLoad();
}

QString OlderRosterListViewController::emptyText() const
{
    // A failed load is never read as a day without shifts.
    if (m_failedDate.isValid() && m_failedDate == m_date)
        return localized("The roster of this day could not be loaded.");
    return m_hasShifts ? localized("No shifts match the filter.") : localized("No shifts on this day.");
}

void OlderRosterListViewController::refreshControlAction()
{
    pullToRefresh();
}

void OlderRosterListViewController::pullToRefresh()
{
    // Without the store's day parts, the user's schedule that brings them is asked again first.
    const auto schedule = m_deps.dataCache ? m_deps.dataCache->shiftEmpParser() : nullptr;
    loadDay(1, !schedule || schedule->dayParts.empty());
}

void OlderRosterListViewController::didStoreChangedNotification(const Notification &notification)
{
    KVModuleMasterViewController::didStoreChangedNotification(notification);
    const auto cache = m_deps.dataCache;
    const auto manager = m_deps.manager;
    const QDate date = m_date;
    // Another store: its day parts come with the user's schedule there, asked of the server.
    const auto schedule = KVDataCacheRefreshPolicy::always;
    m_load.run([cache, manager, date, schedule] { return olderRosterLoadChain(cache, manager, 1, date, schedule); },
        [this, date](bool loaded) { noteDayLoad(date, loaded); },
        [this, date](const std::exception_ptr &) { noteDayLoad(date, false); });
}

void OlderRosterListViewController::load(int refresh)
{
    loadDay(refresh, false);
}

void OlderRosterListViewController::loadDay(int refresh, bool scheduleFirst)
{
    const auto cache = m_deps.dataCache;
    const auto manager = m_deps.manager;
    const QDate date = m_date;
    const auto finish = [this, date](bool loaded) {
        noteDayLoad(date, loaded);
        // The user moved to another day or filter while this one loaded: show that too.
        const int pending = m_pendingRefresh;
        m_pendingRefresh = 0;
        if (date != m_date || pending != 0)
            load(pending != 0 ? pending : 1);
    };
    const bool started = m_load.run(
        [cache, manager, date, refresh, scheduleFirst] {
            return olderRosterLoadChain(cache, manager, unsigned(refresh), date, std::nullopt, scheduleFirst);
        },
        [finish](bool loaded) { finish(loaded); }, [finish](const std::exception_ptr &) { finish(false); });
    if (!started)
        m_pendingRefresh = m_pendingRefresh == 1 ? 1 : refresh;
}

void OlderRosterListViewController::previousDay()
{
    m_date = m_date.addDays(-1);
    Q_EMIT dayChanged();
    load(1);
}

void OlderRosterListViewController::nextDay()
{
    m_date = m_date.addDays(1);
    Q_EMIT dayChanged();
    load(1);
}

void OlderRosterListViewController::datePickerShown()
{
    if (!m_deps.isPad)
        m_deps.environment->trackScreen(QStringLiteral("Date Picker Screen"));
}

void OlderRosterListViewController::chooseDate(QDate date)
{
    if (!date.isValid())
        return;
    m_date = date;
    Q_EMIT dayChanged();
    // The tablet's chooser always asks the server, the phone's answers from the cache while it is fresh.
    load(m_deps.isPad ? 1 : 2);
}

QString OlderRosterListViewController::dateTitle() const
{
    const QString text = QLocale().toString(m_date, QStringLiteral("ddd, MMM d"));
    return m_date == today() ? olderRosterFormat("TodayWithFormat", text) : text;
}

bool OlderRosterListViewController::showsLoadError() const
{
    return m_loaded && m_deps.manager->shouldShowLoadDataErrorBanner(Instant::now());
}

QDateTime OlderRosterListViewController::lastRefresh() const
{
    const auto date = m_deps.manager->dataLoadDate();
    return date ? QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000)) : QDateTime();
}

QString OlderRosterListViewController::loadErrorText() const
{
    const auto date = m_deps.manager->dataLoadDate();
    if (!date)
        return localized("Pull Down to Refresh");
    // The kit's banner date: short date and time of the device's locale and zone (month, day, year, hour, minute and
    // period), not Qt's default locale, which on a machine without one writes seconds and a 24-hour clock.
    return localized("Last Updated") + QLatin1Char(' ')
        + KVDateTimeFormatter::initMonthDayYearHourMinutePeriod3().stringFromDate(*date);
}

std::vector<older::ClientShift> OlderRosterListViewController::storeDayParts() const
{
    // The store's day parts come with the user's schedule; a schedule without them leaves the day's own.
    const auto schedule = m_deps.dataCache ? m_deps.dataCache->shiftEmpParser() : nullptr;
    if (schedule && !schedule->dayParts.empty())
        return schedule->dayParts;
    return m_deps.manager->rosterClientShiftsForDate(m_date);
}

std::vector<QString> OlderRosterListViewController::enabledRoleNames() const
{
    std::vector<QString> names;
    const auto roles = m_deps.dataCache ? m_deps.dataCache->rolesParser() : nullptr;
    if (roles)
        for (const older::Role &role : roles->enabledRoles)
            names.push_back(role.name);
    return names;
}

std::optional<std::vector<older::ClientShift>> OlderRosterListViewController::selectedDayParts() const
{
    const auto ids = m_deps.manager->storedDayPartIds();
    if (!ids)
        return std::nullopt;
    const std::vector<older::ClientShift> parts = storeDayParts();
    std::vector<older::ClientShift> chosen;
    for (const QString &id : *ids)
        for (const older::ClientShift &part : parts)
            if (part.shiftId == id)
                chosen.push_back(part);
    return chosen;
}

void OlderRosterListViewController::completeRosterLoad()
{
    RosterDataManager &manager = *m_deps.manager;
    const std::optional<std::vector<older::ClientShift>> selected = selectedDayParts();
    m_hasShifts = manager.rosterEarliestStartDateForDate(m_date, std::nullopt, selected).has_value()
        && manager.rosterLatestEndDateForDate(m_date, std::nullopt, selected).has_value();
    m_sections.clear();
    m_shiftsByEmployee.clear();
    if (m_hasShifts) {
        const QStringList names = manager.rosterScheduleNamesForDate(m_date);
        if (!names.isEmpty()) {
            const std::vector<older::ClientShift> parts = selected && !selected->empty() ? *selected : storeDayParts();
            for (const older::ClientShift &part : parts) {
                if (manager.rosterEmployeeShiftsForDate(m_date, part).empty())
                    continue;
                DayPartSection section{part, {}};
                QStringList sorted = names;
                std::sort(sorted.begin(), sorted.end(),
                    [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
                for (const QString &name : sorted) {
                    auto shifts
                        = manager.rosterEmployeeShiftsForDate(m_date, name, std::vector<older::ClientShift>{part});
                    if (!shifts.empty())
                        section.schedules.push_back({name, std::move(shifts)});
                }
                m_sections.push_back(std::move(section));
            }
        }
        // Every shift of the employee that day, whatever the filter.
        for (const older::ClientShift &part : storeDayParts())
            for (const older::ShiftPtr &shift : manager.rosterEmployeeShiftsForDate(m_date, part))
                if (!shift->ownerId.trimmed().isEmpty())
                    m_shiftsByEmployee[shift->ownerId.trimmed()].push_back(shift);
        for (auto &[owner, shifts] : m_shiftsByEmployee)
            std::stable_sort(shifts.begin(), shifts.end(), [](const older::ShiftPtr &a, const older::ShiftPtr &b) {
                return a->start.value_or(Instant{}) < b->start.value_or(Instant{});
            });
    }
    m_earliest = manager.rosterEarliestStartDateForDate(m_date, std::nullopt, selected);
    m_latest = manager.rosterLatestEndDateForDate(m_date, std::nullopt, selected);
    const bool named = !manager.rosterScheduleNamesForDate(m_date).isEmpty();
    const QDateTime noon(today(), QTime(12, 0), m_deps.zone);
    m_axis = rostertimeline::axisOf(
        m_earliest, m_latest, named, Instant{double(noon.toMSecsSinceEpoch()) / 1000.0}, m_deps.zone);
    m_openRow.clear();
    m_loaded = true;
    closeDetail();
    rebuildRows();
    rebuildChart();
    Q_EMIT dayChanged();
    Q_EMIT loadFinished();
}

ImageCache *OlderRosterListViewController::photos() const
{
    return m_contacts.photoCache();
}

OlderRosterRow OlderRosterListViewController::employeeRow(const older::Shift &shift, const QString &key) const
{
    OlderRosterRow row;
    row.kind = OlderRosterRowKind::Employee;
    row.key = key;
    row.title = shift.ownerName.value_or(localized("NoName"));
    row.subtitle = shift.shiftDurationDisplayString(true);
    row.detail = shift.getJobLocationDisplayString(QString());
    row.employeeId = shift.ownerId.trimmed();
    row.photo = m_contacts.photo(row.employeeId);
    const std::optional<QString> phone = m_contacts.phone(row.employeeId);
    row.phone = olderRosterUsable(phone, QStringLiteral("no number")) ? phone->trimmed() : localized("NoNumber");
    row.hours = olderRosterFormat("HoursShortDecimalWithFormat", olderRosterHours(shift.hours));
    if (shift.hours > olderRosterWeekHours)
        row.overtime
            = olderRosterFormat("HoursShortIntDecimalWithFormat", olderRosterHours(shift.hours - olderRosterWeekHours));
    row.timeoff = shift.timeoff;
    row.released = shift.tradeStatus == QStringLiteral("released");
    row.expandable = !row.employeeId.isEmpty();
    row.selected = key == m_openRow;
    return row;
}

void OlderRosterListViewController::rebuildRows()
{
    QList<OlderRosterRow> rows;
    const auto notes = m_deps.manager->dayNotes(m_date);
    if (notes && !notes->empty()) {
        OlderRosterRow header;
        header.kind = OlderRosterRowKind::DayNotesHeader;
        header.key = QStringLiteral("notes");
        header.title = localized("Day Notes");
        header.open = m_notesOpen;
        rows.push_back(header);
        if (m_notesOpen) {
            for (const ClientDayNotePtr &note : *notes)
                rows.push_back(m_notes->rowOf(*note));
        }
    }
    if (m_sections.empty()) {
        if (m_deps.manager->dataLoadDate() || m_failedDate == m_date) {
            OlderRosterRow empty;
            empty.kind = OlderRosterRowKind::NoShifts;
            empty.key = QStringLiteral("noShifts");
            empty.title = emptyText();
            rows.push_back(empty);
        }
        m_rows.setItems(std::move(rows));
        return;
    }
    const bool canMessage = m_contacts.canMessage();
    for (const DayPartSection &section : m_sections) {
        OlderRosterRow title;
        title.kind = OlderRosterRowKind::DayPart;
        title.key = QStringLiteral("part:") + section.part.shiftId;
        title.title = section.part.partName.toUpper();
        rows.push_back(title);
        for (const ScheduleSection &schedule : section.schedules) {
            OlderRosterRow header;
            header.kind = OlderRosterRowKind::Schedule;
            header.key = title.key + QStringLiteral("/schedule:") + schedule.name;
            header.title = schedule.name;
            rows.push_back(header);
            for (const older::ShiftPtr &shift : schedule.shifts) {
                const QString key = header.key + QStringLiteral("/shift:") + shift->shiftId;
                rows.push_back(employeeRow(*shift, key));
                if (key != m_openRow)
                    continue;
                const QString owner = shift->ownerId.trimmed();
                for (const older::ShiftPtr &own : m_shiftsByEmployee[owner]) {
                    OlderRosterRow expanded;
                    expanded.kind = OlderRosterRowKind::ExpandedShift;
                    expanded.key = key + QStringLiteral("/own:") + own->shiftId;
                    expanded.title = own->shiftDurationDisplayString(true);
                    expanded.subtitle = own->getJobLocationDisplayString(QString());
                    rows.push_back(expanded);
                }
                OlderRosterRow contact;
                contact.kind = OlderRosterRowKind::Contact;
                contact.key = key + QStringLiteral("/contact");
                contact.employeeId = owner;
                contact.canCall = olderRosterUsable(m_contacts.phone(owner), QStringLiteral("no number"));
                contact.canEmail = olderRosterUsable(m_contacts.email(owner), QStringLiteral("no email"));
                contact.canMessage = canMessage;
                rows.push_back(contact);
            }
        }
    }
    m_rows.setItems(std::move(rows));
}

void OlderRosterListViewController::toggleDayNotes()
{
    const auto notes = m_deps.manager->dayNotes(m_date);
    if (!notes || notes->empty())
        return;
    m_notesOpen = !m_notesOpen;
    rebuildRows();
}

void OlderRosterListViewController::toggleRow(const QString &key)
{
    const auto &items = m_rows.items();
    const auto row = std::ranges::find_if(items, [&](const OlderRosterRow &r) { return r.key == key; });
    if (row == items.end() || row->kind != OlderRosterRowKind::Employee || !row->expandable)
        return;
    m_openRow = m_openRow == key ? QString() : key;
    rebuildRows();
    if (m_openRow.isEmpty())
        return;
    const QString contactKey = m_openRow + QStringLiteral("/contact");
    const auto &rows = m_rows.items();
    const auto contact = std::ranges::find_if(rows, [&](const OlderRosterRow &r) { return r.key == contactKey; });
    if (contact != rows.end())
        Q_EMIT rowOpened(int(contact - rows.begin()));
}

void OlderRosterListViewController::callEmployee(const QString &employeeId)
{
    m_contacts.call(employeeId);
}

void OlderRosterListViewController::textEmployee(const QString &employeeId)
{
    m_contacts.text(employeeId);
}

void OlderRosterListViewController::emailEmployee(const QString &employeeId)
{
    m_contacts.sendEmail(employeeId);
}

void OlderRosterListViewController::messageEmployee(const QString &employeeId)
{
    m_contacts.sendMessage(employeeId);
}

// ---- the tablet chart

Instant OlderRosterListViewController::now() const
{
    return m_deps.environment->now();
}

bool OlderRosterListViewController::hasNotes() const
{
    const auto notes = m_deps.manager->dayNotes(m_date);
    return notes && !notes->empty();
}

QString OlderRosterListViewController::chartTitle() const
{
    QStringList names;
    const auto selected = selectedDayParts();
    for (const older::ClientShift &part : selected ? *selected : storeDayParts())
        names.append(part.partName);
    QString parts;
    if (names.size() == 2)
        parts = names.first() + localized("TwoItemSep") + names.last();
    else
        parts = names.join(localized("CommaSeparator"));
    return QLocale().toString(m_date, QStringLiteral("ddd, MMM d")) + QStringLiteral(" - ") + parts;
}

void OlderRosterListViewController::rebuildChart()
{
    QList<OlderRosterChartRow> rows;
    m_chartShifts.clear();
    if (m_axis.hours > 0) {
        const std::optional<std::vector<older::ClientShift>> selected = selectedDayParts();
        const QStringList names = m_deps.manager->rosterScheduleNamesForDate(m_date);
        for (int section = 0; section < names.size(); ++section) {
            OlderRosterChartRow header;
            header.key = QStringLiteral("schedule:") + names[section];
            header.header = true;
            header.section = section;
            header.name = names[section];
            rows.push_back(header);
            for (const older::ShiftPtr &shift :
                m_deps.manager->rosterEmployeeShiftsForDate(m_date, names[section], selected)) {
                const auto start = shift->getStartDate();
                const auto end = shift->getEndDate();
                if (!start || !end)
                    continue;
                OlderRosterChartRow row;
                row.key = header.key + QStringLiteral("/shift:") + shift->shiftId;
                row.section = section;
                row.name = shift->ownerName.value_or(localized("NoName"));
                row.barText = rostertimeline::barText(
                    shift->jobJob.value_or(QString()), shift->loc.value_or(QString()), *start, *end, m_deps.zone);
                row.barMarkup = rostertimeline::barMarkup(
                    shift->jobJob.value_or(QString()), shift->loc.value_or(QString()), *start, *end, m_deps.zone);
                row.startMinutes = rostertimeline::minutesFrom(m_axis.origin, *start);
                row.endMinutes = rostertimeline::minutesFrom(m_axis.origin, *end);
                row.overtime = shift->hours > olderRosterWeekHours;
                row.active = row.key == m_detailKey;
                m_chartShifts[row.key] = shift;
                rows.push_back(row);
            }
        }
    }
    m_chartRows.setItems(std::move(rows));
    m_timeLineTimer.stop();
    m_nowMinutes = -1;
    m_nowText.clear();
    if (m_axis.hours > 0 && m_earliest && m_latest) {
        const Instant at = now();
        if (!(at < *m_earliest) && !(*m_latest < at)) {
            m_nowMinutes = rostertimeline::minutesFrom(m_axis.origin, at);
            m_nowText = olderRosterTimeOfDay(
                QDateTime::fromMSecsSinceEpoch(qint64(at.secondsSince1970 * 1000), m_deps.zone).time());
            const int second
                = QDateTime::fromMSecsSinceEpoch(qint64(at.secondsSince1970 * 1000), m_deps.zone).time().second();
            m_timeLineTimer.setSingleShot(true);
            m_timeLineTimer.start((60 - second) * 1000);
        }
    }
    Q_EMIT nowChanged();
}

void OlderRosterListViewController::timeLineTick()
{
    if (!m_latest || m_axis.hours <= 0)
        return;
    const Instant at = now();
    if (*m_latest < at) {
        // The day's last shift has ended: the line goes, and its timer with it.
        m_timeLineTimer.stop();
        m_nowMinutes = -1;
        m_nowText.clear();
    } else {
        m_nowMinutes = rostertimeline::minutesFrom(m_axis.origin, at);
        m_nowText = olderRosterTimeOfDay(
            QDateTime::fromMSecsSinceEpoch(qint64(at.secondsSince1970 * 1000), m_deps.zone).time());
    }
    Q_EMIT nowChanged();
}

double OlderRosterListViewController::chartX(double width, int minutes) const
{
    return rostertimeline::xOf(width, m_axis.hours, minutes);
}

double OlderRosterListViewController::barWidth(double width, int startMinutes, int endMinutes) const
{
    return rostertimeline::barOf(width, m_axis.hours, startMinutes, endMinutes).width;
}

QStringList OlderRosterListViewController::hourLabels() const
{
    QStringList texts;
    // The texts do not depend on the width; their places do.
    for (const rostertimeline::HourLabel &label :
        rostertimeline::hourLabels(1000, m_axis.hours, m_axis.origin, m_deps.zone))
        texts.append(label.text);
    return texts;
}

QVariantList OlderRosterListViewController::bands(double width) const
{
    std::vector<rostertimeline::DayPartSpan> spans;
    for (const older::ClientShift &part : m_deps.manager->rosterClientShiftsForDate(m_date)) {
        const QDateTime start(m_date, QTime(int(part.startHour), int(part.startMinute)), m_deps.zone);
        QDateTime end(m_date, QTime(int(part.endHour), int(part.endMinute)), m_deps.zone);
        if (part.endHour <= part.startHour)
            end = end.addDays(1);
        spans.push_back({Instant{double(start.toMSecsSinceEpoch()) / 1000.0},
            Instant{double(end.toMSecsSinceEpoch()) / 1000.0}, part.dayIndex % 2 == 1});
    }
    QVariantList out;
    for (const rostertimeline::Band &band : rostertimeline::dayPartBands(width, m_axis.hours, m_axis.origin, spans))
        out.append(QVariant::fromValue(OlderRosterBand{band.x, band.width, band.lightBlue}));
    return out;
}

// ---- the employee detail

void OlderRosterListViewController::openDetail(const QString &key)
{
    const auto found = m_chartShifts.find(key);
    if (found == m_chartShifts.end())
        return;
    // The chart is drawn anew with this row active, and its shifts with it.
    const older::ShiftPtr shift = found->second;
    m_detailKey = key;
    rebuildChart();
    m_detail->show(*shift, m_date);
}

void OlderRosterListViewController::closeDetail()
{
    if (!m_detail->detailShown() && m_detailKey.isEmpty())
        return;
    m_detailKey.clear();
    rebuildChart();
    m_detail->clear();
}

// ---- the filter

void OlderRosterListViewController::beginFilter()
{
    m_filter->begin(m_deps.manager->storedDayPartIds(), m_deps.manager->storedRoleNames());
    m_deps.environment->trackScreen(QStringLiteral("Roster Configurations Screen"));
}

void OlderRosterListViewController::storeFilter(const QStringList &dayPartIds, const QStringList &roleNames)
{
    m_deps.manager->storeFilter(dayPartIds, roleNames);
    load(2);
}

} // namespace kv
