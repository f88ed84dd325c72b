/*
 * Runs the loading of one store day and keeps what the screens share around it: the date, the
 * failure mark, the filter, the notes and the employee detail. A change of date, filter or store
 * starts a load through m_load; its end passes through noteDayLoad to completeRosterLoad, which
 * has the subclass draw from the manager and then signals dayChanged. Loads carry the date they
 * were started for, because the user may move on before they end. A request made while another
 * load runs is remembered in m_pendingRefresh rather than started.
 */
#include "olderrosterday.h"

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

#include "uicore/alerts/kverroralertcontrollerfactory.h"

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
        // The result is dropped on purpose: the answer reaches the screen through the cache's
        // shiftEmpParser, which storeDayParts reads.
        auto schedule = cache->shiftEmpLoadDataWithRefresh(KVDataCacheRefreshPolicy::always);
        co_await std::move(schedule);
    }
    if (withContacts && cache) {
        // The contacts are asked with `always` whatever the caller passed; its policy governs the
        // schedule alone.
        auto contacts = cache->contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy::always);
        co_await std::move(contacts);
        // The cache is held by a QPointer and may have been destroyed while the chain was
        // suspended, so it is tested again after each wait before it is used.
        if (cache) {
            auto schedule = cache->shiftEmpLoadDataWithRefresh(*withContacts);
            co_await std::move(schedule);
        }
    }
    auto day = manager->rosterLoadDataWithRefresh(refresh, date);
    const bool loaded = co_await std::move(day);
    const auto roles = cache ? cache->rolesParser() : nullptr;
    // Roles are fetched after the day because the condition reads the manager's initial-load
    // state, which the day's load may have changed. A role list that is present but empty counts
    // as none held.
    if (cache && (!roles || roles->enabledRoles.empty()) && manager->hasPerformedInitialDataLoad()) {
        auto load = cache->shiftScheduleAllRolesWithRefresh(KVDataCacheRefreshPolicy::ifExpired);
        co_await std::move(load);
    }
    // The day's own result decides; what the contacts, schedule and roles loads returned has no
    // say in it.
    co_return loaded;
}

} // namespace

// Members are built in the order the header declares them, so m_deps comes first and everything
// after it reads m_deps, since the parameter has been moved from. Moving m_deps further down in
// the class would break m_contacts, the child controllers and today().
OlderRosterDay::OlderRosterDay(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_contacts({m_deps.manager, m_deps.auth, m_deps.contactActions, m_deps.photos})
    , m_detail(new OlderRosterDetailController(m_deps.manager, m_contacts, this))
    , m_filter(new OlderRosterFilterController(
          {[this] { return storeDayParts(); }, [this] { return enabledRoleNames(); }}, this))
    , m_notes(new OlderRosterNotesController(m_deps.manager, m_deps.storeZone, this))
    , m_load(this,
          [this](const std::exception_ptr &error) {
              m_deps.environment->presentAlert(KVErrorAlertControllerFactory::errorAlertControllerWithError(error));
          })
    , m_date(today())
{
    connect(m_filter, &OlderRosterFilterController::applied, this, &OlderRosterDay::storeFilter);
    // The notes' pop-over follows the day shown.
    connect(this, &OlderRosterDay::dayChanged, m_notes, [this] { m_notes->showDay(m_date); });
    // No dayChanged has been emitted yet, so the notes get their first day directly.
    m_notes->showDay(m_date);
}

// QObject deletes its children in its own destructor, which runs after this class's members are
// gone; the explicit delete comes earlier and also takes the filter off the parent's child list.
OlderRosterDay::~OlderRosterDay()
{
    // The filter reads the store's day parts through this controller: it goes while they are still here.
    delete m_filter;
}

QDate OlderRosterDay::today() const
{
    return m_deps.environment->today();
}

void OlderRosterDay::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    m_deps.environment->trackScreen(QStringLiteral("Roster Screen"));
    setModuleTitle(localized("Roster"));
    // The first load accepts cached data for the day (2) and renews the schedule only if it has
    // expired.
    loadWithSchedule(2, KVDataCacheRefreshPolicy::ifExpired);
}

void OlderRosterDay::loadWithSchedule(unsigned refresh, KVDataCacheRefreshPolicy schedule)
{
    const auto cache = m_deps.dataCache;
    const auto manager = m_deps.manager;
    const QDate date = m_date;
    // The lambda is no coroutine itself: it passes copies into the chain's by-value parameters,
    // which live in the coroutine's frame. The chain therefore doesn't touch this controller while
    // suspended, and the shared pointer keeps the manager alive until it ends.
    m_load.run([cache, manager, date, refresh,
                   schedule] { return olderRosterLoadChain(cache, manager, refresh, date, schedule); },
        [this, date](bool loaded) { noteDayLoad(date, loaded); },
        [this, date](const std::exception_ptr &) { noteDayLoad(date, false); });
}

void OlderRosterDay::noteDayLoad(QDate date, bool loaded)
{
    // A success clears the mark only for its own date. If 3 March failed and 4 March then loads,
    // the mark stays on 3 March, and emptyText ignores it while 4 March is shown. Only the latest
    // failed date is kept.
    if (loaded && m_failedDate == date)
        m_failedDate = QDate();
    else if (!loaded)
        m_failedDate = date;
    // Runs after a failure too, so the screen leaves its loading state and draws what the manager
    // holds; the mark must be set first because the redraw may read it.
    completeRosterLoad();
}

QString OlderRosterDay::emptyText() const
{
    // A failed load is never read as a day without shifts.
    if (m_failedDate.isValid() && m_failedDate == m_date)
        return localized("The roster of this day could not be loaded.");
    return m_hasShifts ? localized("No shifts match the filter.") : localized("No shifts on this day.");
}

void OlderRosterDay::refreshControlAction()
{
    pullToRefresh();
}

void OlderRosterDay::pullToRefresh()
{
    // Without the store's day parts, the user's schedule that brings them is asked again first.
    const auto schedule = m_deps.dataCache ? m_deps.dataCache->shiftEmpParser() : nullptr;
    // A schedule that was never loaded and one with an empty list of day parts are treated alike.
    loadDay(1, !schedule || schedule->dayParts.empty());
}

void OlderRosterDay::didStoreChangedNotification(const Notification &notification)
{
    KVModuleMasterViewController::didStoreChangedNotification(notification);
    // Another store: its day parts come with the user's schedule there, asked of the server.
    loadWithSchedule(1, KVDataCacheRefreshPolicy::always);
}

void OlderRosterDay::load(int refresh)
{
    loadDay(refresh, false);
}

void OlderRosterDay::loadDay(int refresh, bool scheduleFirst)
{
    const auto cache = m_deps.dataCache;
    const auto manager = m_deps.manager;
    // The date is fixed here, so the result is booked to the day that was asked for even if m_date
    // moves meanwhile.
    const QDate date = m_date;
    const auto finish = [this, date](bool loaded) {
        noteDayLoad(date, loaded);
        // The user moved to another day or filter while this one loaded: show that too.
        const int pending = m_pendingRefresh;
        // Cleared before load() is called, since that call may set it again.
        m_pendingRefresh = 0;
        // Example: 3 March is loading and the user taps next twice. Both taps leave 1 pending and
        // m_date ends at 5 March, so one forced load of 5 March follows and 4 March is skipped.
        // With nothing pending but another date shown, the load is forced as well.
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

void OlderRosterDay::previousDay()
{
    m_date = m_date.addDays(-1);
    // Emitted before the load so that the title and notes move at once; the rows are redrawn when
    // the load ends.
    Q_EMIT dayChanged();
    load(1);
}

void OlderRosterDay::nextDay()
{
    m_date = m_date.addDays(1);
    Q_EMIT dayChanged();
    load(1);
}

void OlderRosterDay::datePickerShown()
{
    if (!m_deps.isPad)
        m_deps.environment->trackScreen(QStringLiteral("Date Picker Screen"));
}

void OlderRosterDay::chooseDate(QDate date)
{
    // An invalid date leaves the shown day untouched and starts no load.
    if (!date.isValid())
        return;
    m_date = date;
    Q_EMIT dayChanged();
    // The tablet's chooser always asks the server, the phone's answers from the cache while it is fresh.
    load(m_deps.isPad ? 1 : 2);
}

QString OlderRosterDay::dateTitle() const
{
    const QString text = olderRosterDayText(m_date);
    return m_date == today() ? olderRosterFormat("TodayWithFormat", text) : text;
}

bool OlderRosterDay::showsLoadError() const
{
    // Stays false until a first load has ended, so the banner can't appear over a screen that is
    // still loading.
    return m_loaded && m_deps.manager->shouldShowLoadDataErrorBanner(Instant::now());
}

QDateTime OlderRosterDay::lastRefresh() const
{
    const auto date = m_deps.manager->dataLoadDate();
    // Seconds become whole milliseconds, so 1.5 gives 1500; the cast to qint64 cuts off any finer
    // fraction.
    return date ? QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000)) : QDateTime();
}

QString OlderRosterDay::loadErrorText() const
{
    const auto date = m_deps.manager->dataLoadDate();
    if (!date)
        return localized("Pull Down to Refresh");
    // The kit's banner date: short date and time of the device's locale and zone (month, day, year, hour, minute and
    // period), not Qt's default locale, which on a machine without one writes seconds and a 24-hour clock.
    return localized("Last Updated") + QLatin1Char(' ')
        + KVDateTimeFormatter::initMonthDayYearHourMinutePeriod3().stringFromDate(*date);
}

std::vector<older::ClientShift> OlderRosterDay::storeDayParts() const
{
    // The store's day parts come with the user's schedule; a schedule without them leaves the day's own.
    const auto schedule = m_deps.dataCache ? m_deps.dataCache->shiftEmpParser() : nullptr;
    if (schedule && !schedule->dayParts.empty())
        return schedule->dayParts;
    return m_deps.manager->rosterClientShiftsForDate(m_date);
}

std::vector<QString> OlderRosterDay::enabledRoleNames() const
{
    std::vector<QString> names;
    const auto roles = m_deps.dataCache ? m_deps.dataCache->rolesParser() : nullptr;
    if (roles)
        for (const older::Role &role : roles->enabledRoles)
            names.push_back(role.name);
    return names;
}

std::optional<std::vector<older::ClientShift>> OlderRosterDay::selectedDayParts() const
{
    const auto ids = m_deps.manager->storedDayPartIds();
    // nullopt means no choice is stored, which differs from an empty vector: that one means a
    // choice is stored but none of its ids matches a current day part.
    if (!ids)
        return std::nullopt;
    const std::vector<older::ClientShift> parts = storeDayParts();
    std::vector<older::ClientShift> chosen;
    // The result follows the order of the stored ids: B, A against parts A, B, C gives B, A. Ids
    // without a part are left out.
    for (const QString &id : *ids)
        for (const older::ClientShift &part : parts)
            if (part.shiftId == id)
                chosen.push_back(part);
    return chosen;
}

void OlderRosterDay::completeRosterLoad()
{
    RosterDataManager &manager = *m_deps.manager;
    const std::optional<std::vector<older::ClientShift>> selected = selectedDayParts();
    // Both ends must exist for the day to count as having shifts, and both are sought within the
    // selected day parts.
    m_hasShifts = manager.rosterEarliestStartDateForDate(m_date, std::nullopt, selected).has_value()
        && manager.rosterLatestEndDateForDate(m_date, std::nullopt, selected).has_value();
    m_loaded = true;
    // The flags are set before drawing so that the subclass and the bindings read the new state.
    // The detail closes after the redraw, and loadFinished comes last, when the screen already
    // shows the result.
    drawDay();
    closeDetail();
    Q_EMIT dayChanged();
    Q_EMIT loadFinished();
}

ImageCache *OlderRosterDay::photos() const
{
    return m_contacts.photoCache();
}

void OlderRosterDay::callEmployee(const QString &employeeId)
{
    m_contacts.call(employeeId);
}

void OlderRosterDay::textEmployee(const QString &employeeId)
{
    m_contacts.text(employeeId);
}

void OlderRosterDay::emailEmployee(const QString &employeeId)
{
    m_contacts.sendEmail(employeeId);
}

void OlderRosterDay::messageEmployee(const QString &employeeId)
{
    m_contacts.sendMessage(employeeId);
}

bool OlderRosterDay::hasNotes() const
{
    const auto notes = m_deps.manager->dayNotes(m_date);
    return notes && !notes->empty();
}

// ---- the employee detail

void OlderRosterDay::closeDetail()
{
    // detailClosing() stands first so that it runs on every call: the screen drops its marked row
    // even when the detail itself isn't shown.
    if (!detailClosing() && !m_detail->detailShown())
        return;
    m_detail->clear();
}

// ---- the filter

void OlderRosterDay::beginFilter()
{
    m_filter->begin(m_deps.manager->storedDayPartIds(), m_deps.manager->storedRoleNames());
    m_deps.environment->trackScreen(QStringLiteral("Roster Configurations Screen"));
}

void OlderRosterDay::storeFilter(const QStringList &dayPartIds, const QStringList &roleNames)
{
    // Stored before loading, because completeRosterLoad reads the day part choice back from the
    // manager. The day itself hasn't changed, so cached data will do (2).
    m_deps.manager->storeFilter(dayPartIds, roleNames);
    load(2);
}

} // namespace kv
