/*
 * Runs the screen that lists the schedule week by week and day by day, and opens a day, a week's
 * posting status, the pay modal or the broadcast list over or beside it. Loads go through
 * startLoad(), one at a time, and end in completeLoad(), which builds the weeks anew, then the
 * rows, then refreshes whatever is open and the banners. The rows are a snapshot made by rebuild()
 * from the data cache, the weeks and the open day, so a change to one of these has to be followed
 * by another rebuild(). A day and a week are not open together: opening one closes the other.
 * Answers that may come late, for the broadcast banner and the pay modal, carry a round number and
 * are dropped once a newer round has begun.
 */
#include "olderschedulelistviewcontroller.h"

#include "broadcastmessagesprocessor.h"
#include "myscheduleannouncewidgethelper.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacachetypes.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"
#include "models/autopickupparser.h"
#include "models/availableshiftsparser.h"
#include "models/schedule.h"
#include "models/shift.h"
#include "pay/mypaymodalenvironment.h"
#include "pay/payscreens.h"
#include "services/olderroadfailure.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/shellenvironment.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"

#include "dto/account/kvperm.h"
#include "mobilecore/cachelayers/ewacachelayerprotocol.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/notificationcenter.h"
#include "uicomponents/alerts/alert.h"

#include "dto/calendar/storeformatters.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTimeZone>
#include <QLocale>

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace kv {

namespace {

// A day's lines, as the week list draws them: a line for each of the user's shifts (the pick-ups coworkers
// ask of the user included), by their start, then a line for each day part without such a shift, or with
// shifts to pick up beside it where the store lists those. A line's place among them is its index, the one
// the tablet's selection names; a day part with nothing to tell takes its place but draws nothing.
//
// `choices` receives what a phone's chooser offers for each of those lines: the shift's times, "Shift
// Available" or "Shifts Available" after the day part's name (no name when the store has one day part), or
// the bare name of a day part with nothing to tell.
QList<OlderScheduleDayLine> olderScheduleDayLines(const older::Schedule &schedule, const QDate &date, bool withEnd,
    bool isPad, bool showNonOverlapping, const MyScheduleHelper &helper, QList<std::pair<QString, QString>> &choices)
{
    // Keeps the shift, its line and its chooser text in one entry, so that sorting by start cannot
    // pull them apart; the shift itself is needed just for its start time.
    struct Own {
        older::ShiftPtr shift;
        OlderScheduleDayLine line;
        QString choice;
    };
    // With a single day part the name would tell the user nothing, so the format stays empty. With
    // several, "Morning" and "8:00am" become "Morning: 8:00am".
    const QString prefixFormat = schedule.dayParts.size() == 1 ? QString() : u"%1: "_qs;
    const auto prefixed = [&](const QString &partName, const QString &text) -> QString {
        return (prefixFormat.isEmpty() ? QString() : prefixFormat.arg(partName)) + text;
    };
    QList<QString> partChoices;
    std::vector<Own> own;
    QList<OlderScheduleDayLine> parts;
    const bool preApprovedOffers = helper.isPreApprovedOffersEnabled();
    for (const older::ClientShift &part : schedule.dayParts) {
        const QString key = MyScheduleHelper::employeeShiftKey(date, int(part.dayIndex)).value_or(QString());
        // The day part's shifts fall into two groups: those drawn one line each, and those that
        // are merely counted on the day part's own line.
        std::vector<older::ShiftPtr> mine;
        std::vector<older::ShiftPtr> open;
        if (const auto found = schedule.employeeShifts.find(key); found != schedule.employeeShifts.end())
            mine = found->second;
        // A pick-up that a coworker asked of the user is stored among the available shifts, yet it
        // counts as one of the user's lines here and not in the number of shifts to pick up.
        if (const auto found = schedule.availableShifts.find(key); found != schedule.availableShifts.end())
            for (const older::ShiftPtr &shift : found->second)
                if (shift)
                    (olderschedule::isDirectPickup(*shift) ? mine : open).push_back(shift);
        // Null entries have to go before the loop below, which dereferences each shift; the
        // available ones were checked while they were sorted into groups.
        std::erase(mine, nullptr);
        for (const older::ShiftPtr &shift : mine) {
            OlderScheduleDayLine line;
            line.shiftKey = key;
            line.shiftId = shift->shiftId;
            line.ownShift = true;
            line.dayPartName = part.partName;
            const QString choice = prefixed(part.partName, shift->shiftDurationDisplayString(withEnd));
            // A shift shared from another store gets a fixed text in the list and skips the trade
            // state, the place and the note. Its times still show in the phone's chooser, as the
            // choice was made above.
            if (dynamic_cast<const older::SharedShift *>(shift.get())) {
                line.text = localized("ScheduledInAnotherStore");
                own.push_back({shift, line, choice});
                continue;
            }
            const int state = shift->getState();
            line.text = shift->shiftDurationDisplayString(withEnd);
            // A pick-up asked of the user shows its times alone, tagged as the coworker's request.
            line.pickupRequest = state == older::Shift::requestedDirectPickup;
            if (!line.pickupRequest) {
                const QString where = isPad ? shift->getScheduleJobLocationDisplayString()
                                            : shift->getJobLocationDisplayString(QString());
                if (!where.isEmpty())
                    line.text += u"  "_qs + where;
            }
            // A shift in a trade shows which kind; an asked pick-up is not the user's yet and has no slot.
            switch (state) {
            case older::Shift::none:
            case older::Shift::requestedDirectPickup:
                break;
            case older::Shift::requestedSwap:
            case older::Shift::requestedSwapAccepted:
            case older::Shift::swapsPending:
            case older::Shift::swapsAccepted:
                line.tradeIcon = u"swap"_qs;
                line.tradeName = localized("Swap");
                break;
            case older::Shift::acceptedDirectPickup:
                line.tradeIcon = u"pickup"_qs;
                line.tradeName = localized("Pick Up");
                break;
            // Every state not named above reads as a release, so a state added to the shift shows
            // as "Released" until it gets its own case.
            default:
                line.tradeIcon = u"release"_qs;
                line.tradeName = localized("Released");
                break;
            }
            // The slot follows the icon, so a shift outside any trade, or a pick-up still being
            // asked of the user, leaves none.
            line.iconSlot = !line.tradeIcon.isEmpty();
            line.hasNote = !line.pickupRequest && helper.shiftNote(*shift) != nullptr;
            own.push_back({shift, line, choice});
        }

        // Bulk offers are counted apart from the open shifts and add to them below, but not while
        // the store has pre-approved offers switched off.
        const int bulk = preApprovedOffers ? helper.getBulkOffersCount(key) : 0;
        // A day part in which the user has a shift gets no second line, unless the store lists
        // shifts beside the user's own and there is at least one to pick up.
        if (!mine.empty() && !(showNonOverlapping && (!open.empty() || bulk > 0)))
            continue;
        OlderScheduleDayLine line;
        line.shiftKey = key;
        line.dayPartName = part.partName;
        QString choice = part.partName;
        if (!open.empty() || bulk > 0) {
            // Two open shifts and one bulk offer make a count of 3: the line takes the plural text
            // with 3 in it, while the chooser says "Shifts Available" without the number.
            const int count = int(open.size()) + bulk;
            choice = prefixed(part.partName, count == 1 ? localized("Shift Available") : localized("Shifts Available"));
            // The translated text carries a "%d" placeholder, which QString::arg() does not fill,
            // hence the replacement by hand.
            line.text = count == 1 ? localized("1 Shift Available")
                                   : localized("NShiftsAvailable").replace(u"%d"_qs, QString::number(count));
            // One bulk offer is enough to mark the line as pre-approved; without any, an open
            // shift flagged as offered does it, again subject to the store's switch.
            line.preApproved = bulk > 0
                || (preApprovedOffers
                    && std::ranges::any_of(open, [](const older::ShiftPtr &shift) { return shift->offered; }));
            // The pick-up the user asked for is told by its trade status, never by a translated text.
            if (std::ranges::any_of(
                    open, [](const older::ShiftPtr &s) { return olderschedule::isPendingPickup(*s); })) {
                line.iconSlot = true;
                line.tradeIcon = u"pickup"_qs;
                line.tradeName = localized("RequestedPickup");
            }
        }
        // Added even when the text is empty: the entry still takes an index and a choice, and is
        // filtered out after the numbering.
        parts << line;
        partChoices << choice;
    }
    // The user's shifts by their start (a shift without one last), ahead of the day parts.
    std::ranges::stable_sort(own, [](const Own &a, const Own &b) {
        // A shift without a start compares as not less than any other, which puts it last and
        // keeps the ordering valid for the sort. Two such shifts count as equal, and the stable
        // sort leaves them in the order of their day parts.
        const auto start = [](const Own &o) { return o.shift->getStartDate(); };
        const auto as = start(a);
        const auto bs = start(b);
        return as && (!bs || as->toUDate() < bs->toUDate());
    });
    QList<OlderScheduleDayLine> lines;
    // The caller's list is filled from scratch, in the same order as the lines before the silent
    // ones are removed.
    choices.clear();
    for (Own &entry : own) {
        // The key is read from the line before the next statement moves the line away.
        choices.append({entry.choice, entry.line.shiftKey});
        lines << std::move(entry.line);
    }
    for (qsizetype i = 0; i < parts.size(); ++i)
        choices.append({partChoices[i], parts[i].shiftKey});
    lines << parts;
    for (int i = 0; i < lines.size(); ++i)
        lines[i].dayPartIndex = i;
    lines.removeIf([](const OlderScheduleDayLine &line) { return line.text.isEmpty(); });
    return lines;
}

std::optional<std::vector<older::ScheduleSystemMessage>> olderScheduleBroadcasts(KVDataCache *cache)
{
    // No cache and no schedule both give nullopt, which callers can tell from a loaded schedule
    // whose message list is empty.
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule)
        return std::nullopt;
    return schedule->systemMessages;
}

// The banner of one round of selection; a later round wins over one that ends after it.
QCoro::Task<void> olderScheduleBannerRound(QPointer<OlderScheduleListViewController> screen,
    std::shared_ptr<ClientServiceProtocol> service, std::optional<std::vector<older::ScheduleSystemMessage>> raw,
    std::function<void(std::vector<BroadcastMessagePartial>)> apply)
{
    // The parameters are taken by value, so the coroutine's frame owns them while it is suspended;
    // references could outlive what the caller passed.
    auto select = broadcastmessages::prepareForBanner(std::move(service), std::move(raw));
    std::vector<BroadcastMessagePartial> fresh = co_await std::move(select);
    // The screen may have been destroyed during the wait. The callback holds a bare pointer to it,
    // so it must not run unless the QPointer is still set.
    if (screen)
        apply(std::move(fresh));
}

} // namespace

// The other members read m_deps because the deps argument has already been moved from. Members are
// initialised in the order the header declares them, so m_deps has to stay declared ahead of those
// that use it.
OlderScheduleListViewController::OlderScheduleListViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_helper(m_deps.helper, this)
    , m_zantoBanner(
          {m_deps.analytics, m_deps.zantoLinker, [this](Alert alert) { presentScreenAlert(std::move(alert)); }}, this)
    , m_week(m_deps.isPad, this)
{
    m_payActivity.setSpinner(m_deps.spinner);
    connect(&m_week, &OlderScheduleWeekController::closed, this, &OlderScheduleListViewController::closeWeek);
    if (m_deps.scheduleStore) {
        // Once the last-seen mark of the broadcasts moves, the banner may have to show another
        // message or none; other actions of the store leave this screen alone.
        m_deps.scheduleStore->subscribe(this, [this](const MyScheduleAction &action) {
            if (action.kind == MyScheduleAction::Kind::broadcastMessagesLastSeenUpdated)
                refreshBroadcastBanner();
        });
    }
}

OlderScheduleListViewController::~OlderScheduleListViewController() = default;

void OlderScheduleListViewController::presentScreenAlert(Alert alert)
{
    // Without a presenter the alert is dropped silently.
    if (m_deps.presentAlert)
        m_deps.presentAlert(std::move(alert));
}

void OlderScheduleListViewController::viewDidLoad()
{
    // The base class goes first, then the title and the observers. The list is drawn from what the
    // helper can already give before the load is started, so the user sees rows while the server
    // is being asked.
    KVModuleMasterViewController::viewDidLoad();
    AnalyticsEventLogger([logger = m_deps.analytics] { return logger; }).logMyScheduleViewed();
    if (m_deps.trackScreen)
        m_deps.trackScreen(u"Schedule Screen"_qs);
    setModuleTitle(localized("MySchedule"));
    if (NotificationCenter *center = notifications()) {
        center->observe(olderschedule::scheduleChangedNotification(), this, [this](const Notification &) {
            trackUnreachable(olderschedule::scheduleChangedNotification());
            load(1);
        });
        center->observe(
            olderschedule::broadcastMessagesChangedNotification(), this, [this](const Notification &) { load(1); });
        center->observe(olderschedule::directReleaseNotification(), this, [this](const Notification &notification) {
            // A notification without a shift id gives an empty string here, which leaves just the
            // reload: completeLoad() opens nothing for an empty id.
            loadDataAndOpenShift(notification.userInfo.value(u"shiftId"_qs).toString());
        });
    }
    m_weeks = m_helper.buildScheduleWeeks();
    rebuild();
    // Every load of the schedule asks the server.
    load(1);
}

// Records that the named trigger came while the network was unreachable. It does not hold back the
// load; the callers go on to ask for one regardless.
void OlderScheduleListViewController::trackUnreachable(const QString &notification)
{
    ShellEnvironment *env = environment();
    if (env && !env->isReachable())
        trackEvent(u"Network"_qs, notification, u"Internet connection is unreachable"_qs);
}

void OlderScheduleListViewController::didBecomeActiveNotification(const Notification &notification)
{
    KVModuleMasterViewController::didBecomeActiveNotification(notification);
    trackUnreachable(u"KVApplicationDidBecomeActive"_qs);
    // Back within seconds of the last load: what the list shows is fresh.
    KVDataCache *cache = m_helper.dataCache();
    const std::optional<Instant> loaded = cache ? cache->lastRefresh(DataCacheKey::employeeSchedule) : std::nullopt;
    // A cache with no recorded load does not trigger one from here; the comparison needs a time to
    // measure from.
    if (loaded && Instant::now().secondsSince(*loaded) > becameActiveReloadSeconds)
        load(1);
}

bool OlderScheduleListViewController::isDataStale(std::optional<Instant> loaded, Instant now)
{
    // Data that was never loaded counts as stale. The limit itself is still fresh: staleness
    // starts when more than staleSeconds have passed.
    return !loaded || now.secondsSince(*loaded) > staleSeconds;
}

bool OlderScheduleListViewController::shouldShowLoadDataErrorBanner() const
{
    // The banner shows for any of three reasons: there is no cache, the last good load is too old,
    // or the last refresh ended in an error even though the data is recent.
    KVDataCache *cache = m_helper.dataCache();
    if (!cache)
        return true;
    return isDataStale(cache->lastRefresh(DataCacheKey::employeeSchedule), Instant::now())
        || cache->lastRefreshError(DataCacheKey::employeeSchedule) != nullptr;
}

void OlderScheduleListViewController::viewDidAppear()
{
    KVModuleMasterViewController::viewDidAppear();
    // The helper decides whether the announcement is due; this screen just raises the flag when
    // called back, and dismissAnnounceWidget() lowers it.
    MyScheduleAnnounceWidgetHelper::presentAnnounceWidgetViewIfNeeded(m_deps.widgetCenter, this, [this] {
        m_announceWidgetShown = true;
        Q_EMIT announceWidgetChanged();
    });
}

QUrl OlderScheduleListViewController::announceWidgetHelpURL() const
{
    return MyScheduleAnnounceWidgetHelper::supportApppleURL(m_deps.widgetHelpHost);
}

void OlderScheduleListViewController::dismissAnnounceWidget()
{
    if (!m_announceWidgetShown)
        return;
    m_announceWidgetShown = false;
    Q_EMIT announceWidgetChanged();
}

void OlderScheduleListViewController::refreshControlAction()
{
    // Marked as pulled by the user, which makes completeLoad() leave out the calendar sync that
    // follows the other loads.
    startLoad(1, true);
}

void OlderScheduleListViewController::didStoreChangedNotification(const Notification &notification)
{
    KVModuleMasterViewController::didStoreChangedNotification(notification);
    // The filter names another store's jobs and schedules: it never carries over.
    closeDay();
    // An open chooser and a shift waiting to be opened both refer to the old store's days, so they
    // are dropped before the new store's schedule is asked for.
    cancelChooser();
    m_shiftToOpen.clear();
    if (AvailableShiftsFilterDataSourceProtocol *source = m_helper.filterDataSource())
        source->purgeAll();
    trackUnreachable(u"KVRevealFrontDidStoreChangedNotification"_qs);
    load(1);
}

void OlderScheduleListViewController::load(int policy)
{
    startLoad(policy, false);
}

void OlderScheduleListViewController::startLoad(int policy, bool pulled)
{
    // A policy of 1 forces a request; any other value accepts cached data that has not expired.
    const auto refresh = policy == 1 ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired;
    // Asks made during a load are merged into one follow-up. The follow-up counts as pulled just
    // when each merged ask was a pull: a pull followed by a change notification gives true, then
    // false, so the calendar is synced after it.
    if (m_loading) {
        // One load at a time; the newest ask follows it, a forced one winning, a reload's calendar sync kept.
        m_pendingPolicy = m_pendingPolicy == 1 ? 1 : int(refresh);
        m_pendingPulled = m_pendingPulled && pulled;
        return;
    }
    // Both flags are set before the helper is called, because its callback reads m_pulled and
    // clears m_loading.
    m_loading = true;
    m_pulled = pulled;
    Q_EMIT loadingChanged();
    m_helper.loadData(
        refresh, [this](KVDataCacheLoadResponse, const OlderScheduleLoadReport &report) { completeLoad(report); });
}

// Ends a load, good or failed, in a fixed order: banners of freshness, weeks, bulk offers, rows,
// open details, then the signals, a pending link or shift, and last the queued load. The weeks
// come before the rows because rebuild() walks them, and the details after, as they read the new
// data.
void OlderScheduleListViewController::completeLoad(const OlderScheduleLoadReport &report)
{
    m_lastReport = report;
    m_loaded = true;
    // A failed load shows no alert: the banner tells the weeks are not fresh, with the date of the last good load.
    KVDataCache *cache = m_helper.dataCache();
    const std::optional<Instant> loadDate = cache ? cache->lastRefresh(DataCacheKey::employeeSchedule) : std::nullopt;
    // The screen's own banner always follows (a phone draws it); a tablet draws the front's.
    const bool notFresh = shouldShowLoadDataErrorBanner();
    if (notFresh)
        m_loadDataErrorView.openModuleLoadDataErrorBannerWithUpdatedDate(loadDate);
    else
        m_loadDataErrorView.closeModuleLoadDataErrorBanner();
    if (m_deps.isPad)
        showLoadDataErrorBanner(&m_loadDataErrorView, loadDate, notFresh);
    // The shown time moves on just when the schedule itself was loaded; a failure of another
    // source does not hold it back.
    if (loadDate && !report.failed(OlderScheduleSource::employeeSchedule))
        updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(loadDate->toUDate()), QTimeZone::utc()));
    if (!m_pulled && m_deps.startCalendarSync)
        m_deps.startCalendarSync();
    // The weeks may start on another date or be fewer than before, so indexes kept from the last
    // load are checked again wherever they are used.
    m_weeks = m_helper.buildScheduleWeeks();
    // Has to precede rebuild(), which counts the bulk offers for each day part's line.
    if (m_helper.isPreApprovedOffersEnabled())
        m_helper.setupBulkOffers();
    rebuild();
    // Refreshes the open week with the new dates and statuses; showWeek() clears it when its index
    // no longer exists.
    if (m_weekShown >= 0)
        showWeek();
    if (m_day)
        m_day->scheduleReloaded();
    refreshBroadcastBanner();
    refreshZantoBanner();
    // Cleared before the signals go out, so that a listener sees the load as finished.
    m_loading = false;
    Q_EMIT loadingChanged();
    Q_EMIT scheduleChanged();
    // True means that a link was waiting, whether or not it could be used, and it keeps the
    // tablet's default day below from being opened over the link's.
    const bool linked = followPendingLink(!report.failed(OlderScheduleSource::employeeSchedule));
    // While another load is queued the shift id is kept, since the shift may arrive with that one.
    // The exchange empties the member before the shift is opened, so it opens once.
    if (!m_shiftToOpen.isEmpty() && m_pendingPolicy == 0)
        openShift(std::exchange(m_shiftToOpen, QString()));
    // A tablet's pane beside the list is never left empty: without a day or a week chosen, the first day shows.
    else if (m_deps.isPad && !linked && !m_day && m_weekShown < 0 && m_shiftToOpen.isEmpty() && !m_weeks.empty())
        openDay(0, 0);
    Q_EMIT loadFinished();
    if (m_pendingPolicy != 0) {
        // The queue is copied and reset before the next load starts, so a new ask made during it
        // begins from a clean state. The pulled flag goes back to true because later asks are
        // combined into it with a logical and.
        const int next = m_pendingPolicy;
        const bool pulled = m_pendingPulled;
        m_pendingPolicy = 0;
        m_pendingPulled = true;
        startLoad(next, pulled);
    }
}

// Follows a deep link left with the front screen. Returns whether one was pending; a failed load
// still uses it up, so the link does not fire on a later load.
bool OlderScheduleListViewController::followPendingLink(bool loaded)
{
    RevealFrontViewController *front = revealFrontViewController();
    if (!front)
        return false;
    const QVariant pending = front->linkCoordinator();
    if (!pending.isValid() || pending.isNull())
        return false;
    const auto link = pending.value<DeepLinkingTransitionCoordinator>();
    // A directly released shift's link names the shift, which its notice opens; any other names a day by the
    // store's midnight in milliseconds: its week comes to the top, the first week when none starts that day.
    if (loaded && !m_weeks.empty() && link.objectId && link.action != DeepLinkingModule::availableDirectReleaseShift) {
        // The store's zone decides the date: midnight of December 18 at UTC+1 is 23:00 UTC on
        // December 17, and read as UTC it would match the wrong day.
        const QDate day = QDateTime::fromMSecsSinceEpoch(*link.objectId, m_helper.storeZone()).date();
        const auto week = std::ranges::find(m_weeks, day, &OlderScheduleWeek::firstDate);
        const int weekIndex = week == m_weeks.end() ? 0 : int(week - m_weeks.begin());
        // A phone has to leave the day to show the list again. A tablet keeps it beside the list,
        // and openDay() below replaces it.
        if (!m_deps.isPad)
            closeDay();
        closeWeek();
        cancelChooser();
        // Read after closeDay(), which rebuilds the rows.
        const auto &rows = m_rows.items();
        const auto header = std::ranges::find_if(rows, [&](const OlderScheduleRow &r) {
            return r.kind == OlderScheduleRowKind::WeekHeader && r.weekIndex == weekIndex;
        });
        // The list position differs from the week index because day rows lie between the headers:
        // after a first week of seven days, the header of week 1 is row 8.
        if (header != rows.end())
            Q_EMIT rowRequested(int(header - rows.begin()));
        if (m_deps.isPad)
            openDay(weekIndex, 0);
    }
    // Used or not, the link is done with once a load ended.
    front->setLinkCoordinator(QVariant());
    return true;
}

void OlderScheduleListViewController::loadDataAndOpenShift(const QString &shiftId)
{
    // The id is stored before the load is asked for, and a later request replaces an earlier one
    // still waiting. If a load is already running, the id waits for the queued one.
    m_shiftToOpen = shiftId;
    load(1);
}

void OlderScheduleListViewController::openShift(const QString &shiftId)
{
    if (shiftId.isEmpty())
        return;
    // Looks for the shift among the lines drawn as the user's own, so an id that is just
    // available, or lies outside the listed weeks, opens nothing.
    for (const OlderScheduleRow &row : m_rows.items()) {
        if (row.kind != OlderScheduleRowKind::Day)
            continue;
        const auto line = std::ranges::find_if(
            row.lines, [&](const OlderScheduleDayLine &l) { return l.ownShift && l.shiftId == shiftId; });
        if (line == row.lines.end())
            continue;
        cancelChooser();
        openDayAt(row.weekIndex, row.dayIndex, line->shiftKey);
        // Leaving at once is necessary: opening the day rebuilds the rows this loop walks over.
        return;
    }
}

QStringList OlderScheduleListViewController::chooserTitles() const
{
    QStringList titles;
    // With no chooser up both indexes are -1, which no day row carries, and the list comes out
    // empty.
    for (const OlderScheduleRow &row : m_rows.items())
        if (row.kind == OlderScheduleRowKind::Day && row.weekIndex == m_chooserWeek && row.dayIndex == m_chooserDay)
            for (const auto &choice : row.choices)
                titles << choice.first;
    return titles;
}

void OlderScheduleListViewController::chooseDay(int weekIndex, int dayIndex)
{
    // A tablet shows the whole day beside the list, so it goes straight there; the choice of a
    // line is asked on phones.
    if (!m_deps.isPad) {
        const auto row = std::ranges::find_if(m_rows.items(), [&](const OlderScheduleRow &r) {
            return r.kind == OlderScheduleRowKind::Day && r.weekIndex == weekIndex && r.dayIndex == dayIndex;
        });
        // A day of several lines asks which one first.
        if (row != m_rows.items().end() && row->choices.size() > 1) {
            m_chooserWeek = weekIndex;
            m_chooserDay = dayIndex;
            Q_EMIT chooserChanged();
            return;
        }
    }
    openDay(weekIndex, dayIndex);
}

// The line is an index into the row's choices, the order chooserTitles() gives, and not into its
// drawn lines, from which silent day parts are missing. An index out of range closes the chooser
// and opens nothing.
void OlderScheduleListViewController::chooseLine(int line)
{
    // Copied first because cancelChooser() resets both members before the day is opened.
    const int week = m_chooserWeek;
    const int day = m_chooserDay;
    QString shiftKey;
    for (const OlderScheduleRow &row : m_rows.items())
        if (row.kind == OlderScheduleRowKind::Day && row.weekIndex == week && row.dayIndex == day && line >= 0
            && line < row.choices.size())
            shiftKey = row.choices[line].second;
    cancelChooser();
    if (!shiftKey.isEmpty())
        openDayAt(week, day, shiftKey);
}

void OlderScheduleListViewController::cancelChooser()
{
    if (m_chooserWeek < 0)
        return;
    m_chooserWeek = -1;
    m_chooserDay = -1;
    Q_EMIT chooserChanged();
}

// The key is taken by value on purpose: callers pass one that lives in a row, and openDay()
// replaces the rows before the key is used.
void OlderScheduleListViewController::openDayAt(int weekIndex, int dayIndex, QString shiftKey)
{
    if (weekIndex < 0 || std::size_t(weekIndex) >= m_weeks.size())
        return;
    const QDate date = m_weeks[std::size_t(weekIndex)].firstDate.addDays(dayIndex);
    // A day already open on that date is kept, along with its state, and is just turned to the day
    // part.
    if (!m_day || m_day->date() != date)
        openDay(weekIndex, dayIndex);
    // Checked again because openDay() does nothing for a day index outside the week, which would
    // leave another day or none open.
    if (m_day && m_day->date() == date)
        m_day->focusDayPart(shiftKey);
}

void OlderScheduleListViewController::refreshZantoBanner()
{
    // What the cache holds within its lifetime, whether this load brought it or a failed one left it.
    const QTimeZone zone = m_helper.storeZone();
    // An invalid zone is passed on as an empty name.
    m_zantoBanner.apply(m_helper.zantoConfig(), zone.isValid() ? QString::fromUtf8(zone.id()) : QString());
}

// Updates two separate things: the button, which shows while the cached schedule has a message
// that can be decoded, and the banner, which depends on the service's selection and is filled in
// when that answer arrives.
void OlderScheduleListViewController::refreshBroadcastBanner()
{
    const auto raw = olderScheduleBroadcasts(m_helper.dataCache());
    // The signal is sent just when the button's state flips, as this runs after each load.
    if (const bool any = raw && !broadcastmessages::decodeAll(&*raw).empty(); any != m_broadcastButtonShown) {
        m_broadcastButtonShown = any;
        Q_EMIT broadcastChanged();
    }
    if (!m_deps.clientService)
        return;
    // Each refresh takes the next number. If round 5 starts while round 4 still waits, the answer
    // of 4 finds m_broadcastRound at 5 and is discarded, however late it comes.
    const std::uint64_t round = ++m_broadcastRound;
    (void)olderScheduleBannerRound(QPointer(this), m_deps.clientService, olderScheduleBroadcasts(m_helper.dataCache()),
        [this, round](std::vector<BroadcastMessagePartial> fresh) {
            if (round != m_broadcastRound)
                return;
            // The latest message of the answer leads the banner.
            std::ranges::reverse(fresh);
            const auto banner = BroadcastMessagesBannerViewModel::make(fresh);
            // When nothing is left to show, the flag hides the banner and the previous content
            // stays in place unseen.
            m_broadcastBannerShown = banner.has_value();
            if (banner)
                m_broadcastBanner = *banner;
            Q_EMIT broadcastChanged();
        });
}

void OlderScheduleListViewController::openBroadcasts()
{
    // Needs both the service and the store, and does nothing while the list is already open.
    if (m_broadcastList || !m_deps.clientService || !m_deps.scheduleStore)
        return;
    const auto raw = olderScheduleBroadcasts(m_helper.dataCache());
    std::vector<BroadcastMessagePartial> decoded = broadcastmessages::decodeAll(raw ? &*raw : nullptr);
    if (decoded.empty())
        return;
    // Turned round as for the banner, so the list starts with the same end of the messages.
    std::ranges::reverse(decoded);
    std::vector<BroadcastMessageDTO> messages;
    messages.reserve(decoded.size());
    for (const BroadcastMessagePartial &message : decoded)
        messages.push_back(message.toListMessage());
    BroadcastMessageListViewModel::Dependencies deps;
    deps.service = m_deps.clientService;
    deps.store = m_deps.scheduleStore;
    deps.trackScreen = m_deps.trackScreen;
    // The callback may outlive the screen, so it holds a QPointer and does nothing once the screen
    // is gone.
    deps.dismissed = [screen = QPointer(this)] {
        if (screen)
            screen->closeBroadcasts();
    };
    m_broadcastList.reset(new BroadcastMessageListViewModel(std::move(messages), std::move(deps)));
    Q_EMIT broadcastChanged();
}

void OlderScheduleListViewController::closeBroadcasts()
{
    if (!m_broadcastList)
        return;
    m_broadcastList.reset();
    Q_EMIT broadcastChanged();
    // What was read in the list can change which message the banner should show, so the selection
    // runs again.
    refreshBroadcastBanner();
}

QString OlderScheduleListViewController::weekTitle(int weekIndex, const OlderScheduleWeek &week)
{
    if (weekIndex == 0)
        return localized("ThisWeek").toUpper();
    if (weekIndex == 1)
        return localized("NextWeek").toUpper();
    // From the third week on the title is the range of dates, such as "Wed, Dec 18 - Tue, Dec 24".
    return olderschedule::localeDate(week.firstDate, "ddd, MMM d") + u" - "_qs
        + olderschedule::localeDate(week.lastDate, "ddd, MMM d");
}

QString OlderScheduleListViewController::weekHeaderText(int weekIndex, const OlderScheduleWeek &week,
    int numberOfSchedules, int numberOfPostedSchedules, bool schedulesCount)
{
    const QString title = weekTitle(weekIndex, week);
    // The posted number fills %1 and the total %2, so 2 posted out of 3 reads "2 of 3 posted"
    // whichever order a translation puts them in.
    const QString posted = (schedulesCount ? localized("Schedules: %1 of %2 posted") : localized("%1 of %2 posted"))
                               .arg(numberOfPostedSchedules)
                               .arg(numberOfSchedules);
    return title + u", "_qs + posted;
}

QString OlderScheduleListViewController::dayText(const QDate &date, bool today)
{
    const QString text = olderschedule::localeDate(date, "ddd, MMM d");
    return today ? text + u" - "_qs + localized("TodayKey") : text;
}

// Builds every row anew: for each week a header, then one row per day. Nothing is carried over
// from the old rows; selection comes from the open day, and the texts from the cached schedule and
// the user's permissions.
void OlderScheduleListViewController::rebuild()
{
    // Set before the rows are made, as each line compares its key with it. It also records what
    // the rows now mark, so that openDay()'s follower can tell when another rebuild is due.
    m_markedDayPartKey = m_deps.isPad && m_day ? m_day->shownDayPartKey() : QString();
    KVDataCache *cache = m_helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    const bool withEnd = m_helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes);
    const bool showNonOverlapping = m_helper.auth().hasClientPermission(KV_PERM::nonOverlappingShiftsAvailable);
    QList<OlderScheduleRow> rows;
    for (std::size_t w = 0; w < m_weeks.size(); ++w) {
        const OlderScheduleWeek &week = m_weeks[w];
        // The store's schedules are those of the first cached week; the posted ones are counted in this week,
        // none in a week the cache holds nothing of.
        const older::WeekSchedule *entry = weekScheduleOf(week);
        const int schedules
            = schedule && !schedule->weekSchedules.empty() ? int(schedule->weekSchedules.front().schedules.size()) : 0;
        const int posted = entry ? int(std::ranges::count(entry->schedules, QStringLiteral("posted"))) : 0;
        OlderScheduleRow header;
        header.kind = OlderScheduleRowKind::WeekHeader;
        // Keys are made from dates, so a row's key stays the same across loads even when its week
        // index changes.
        header.key = u"week-"_qs + week.firstDate.toString(Qt::ISODate);
        header.title = weekHeaderText(int(w), week, schedules, posted);
        // Has to match the beginning of the text weekHeaderText() makes, the comma included.
        header.titleLead = weekTitle(int(w), week) + u',';
        // With no schedule cached both counts are 0, and the header then counts as all posted.
        header.allPosted = schedules == posted;
        header.weekIndex = int(w);
        // A week the server gives no scheduled hours has no hours line, and so no pay link either; one of 0
        // hours tells its 0.00.
        if (entry && entry->weekNetScheduledHours) {
            header.hoursText
                = localized("Scheduled Hours") + u": "_qs + QString::number(*entry->weekNetScheduledHours, 'f', 2);
            // The pay link needs the loader, the store's pay integration and the week's start,
            // which openMyPay() hands to the loader.
            header.myPay = m_deps.loadPayModal && m_helper.auth().hasMyPayIntegration() && entry->weekStart;
        }
        rows.push_back(std::move(header));
        for (int d = 0; d < week.numberOfDays; ++d) {
            const QDate date = week.firstDate.addDays(d);
            OlderScheduleRow day;
            day.kind = OlderScheduleRowKind::Day;
            day.key = u"day-"_qs + date.toString(Qt::ISODate);
            day.weekIndex = int(w);
            day.dayIndex = d;
            // Today is told by position, the first day of the first week, and not by asking the
            // clock, so it relies on the weeks starting at today.
            day.today = w == 0 && d == 0;
            day.title = dayText(date, day.today);
            day.dateText = olderschedule::localeDate(date, "ddd, MMM d");
            day.todayText = day.today ? localized("TodayKey") : QString();
            day.selected = m_deps.isPad && detailDate() == date;
            // Without a schedule the days are still listed, with their dates and time off but no
            // lines.
            if (schedule) {
                day.lines = olderScheduleDayLines(
                    *schedule, date, withEnd, m_deps.isPad, showNonOverlapping, m_helper, day.choices);
                QStringList texts;
                for (OlderScheduleDayLine &line : day.lines) {
                    texts << line.dayPartName + u"  "_qs + line.text;
                    // More than one line can be marked, since the user's shift and the available
                    // shifts of the same day part share one shift key.
                    line.selected = day.selected && line.shiftKey == m_markedDayPartKey;
                }
                day.subtitle = texts.join(u'\n');
                markAutoTrades(day, *schedule, date);
            }
            // Also true for a day that has nothing but shifts to pick up.
            day.hasShifts = !day.lines.isEmpty();
            const ScheduleApprovedTimeoffs off = m_helper.approvedTimeOffs(date);
            day.timeOffs = off.timeOffs;
            day.timeOff = off.timeOffs.join(u'\n');
            day.fullDayOff = off.isFullDay;
            rows.push_back(std::move(day));
        }
    }
    m_rows.setItems(std::move(rows));
}

// Flags the day when the user has an automatic pick-up or release rule for one of its day parts.
// The flags add up over the day parts, so one day can carry both.
void OlderScheduleListViewController::markAutoTrades(
    OlderScheduleRow &day, const older::Schedule &schedule, const QDate &date) const
{
    KVDataCache *cache = m_helper.dataCache();
    const auto parser = cache ? cache->autoRequestParser() : nullptr;
    if (!parser || !parser->autoTrades())
        return;
    // A rule names its day as "M/d/yyyy" and its day part by number; for each day part the first rule counts.
    static const QRegularExpression decimal(u"^[+-]?[0-9]+$"_qs);
    // Text that is not a plain whole number gives nullopt instead of being handed on to the
    // conversion.
    const auto number = [](const QString &text) {
        return decimal.match(text).hasMatch() ? olderschedule::shiftNumber(text) : std::nullopt;
    };
    // The pattern writes no leading zeros: March 5, 2025 is "3/5/2025", and the rule's date is
    // compared as text.
    const QString dayText = date.toString(u"M/d/yyyy"_qs);
    for (const older::ClientShift &part : schedule.dayParts) {
        const auto partNumber = number(part.shiftId);
        // This check matters: an empty number would otherwise equal that of a rule whose own
        // number cannot be read.
        if (!partNumber)
            continue;
        const auto rule = std::ranges::find_if(*parser->autoTrades(),
            [&](const older::AutoTradeRule &r) { return r.date == dayText && number(r.shiftId) == partNumber; });
        if (rule == parser->autoTrades()->end())
            continue;
        (rule->pickup ? day.autoPickup : day.autoRelease) = true;
    }
}

std::optional<QDate> OlderScheduleListViewController::detailDate() const
{
    return m_day ? std::optional(m_day->date()) : std::nullopt;
}

void OlderScheduleListViewController::openDay(int weekIndex, int dayIndex)
{
    // Both indexes are checked, as they can come from the page and may be older than the current
    // weeks.
    if (weekIndex < 0 || std::size_t(weekIndex) >= m_weeks.size() || dayIndex < 0
        || dayIndex >= m_weeks[std::size_t(weekIndex)].numberOfDays)
        return;
    const QDate date = m_weeks[std::size_t(weekIndex)].firstDate.addDays(dayIndex);
    // Tapping the open day again leaves it untouched, with any sheet over it.
    if (m_day && m_day->date() == date)
        return;
    closeWeek();
    // Deleted later and not at once, because the call may have come from within that day or its
    // page.
    if (m_day)
        m_day->deleteLater();
    // Replaced before rebuild() is called, which takes the selected date and the marked day part
    // from m_day.
    m_day = new OlderScheduleDayViewController(*this, date, this);
    // On a tablet the day's row marks the day part the detail beside it shows.
    if (m_deps.isPad) {
        // Rebuilds the list just when the day part shown differs from the marked one, since the
        // day's rows also change for other reasons. It reads m_day and not the sender, so a late
        // signal from a day being deleted is judged by the current one.
        const auto follow = [this] {
            if (m_day && m_day->shownDayPartKey() != m_markedDayPartKey)
                rebuild();
        };
        connect(m_day, &OlderScheduleDayViewController::shownDayPartChanged, this, follow);
        connect(m_day, &OlderScheduleDayViewController::rowsChanged, this, follow);
    }
    rebuild();
    Q_EMIT detailChanged();
}

// Finds the server's week that belongs to a listed week, or null. The result points into the
// schedule the cache holds, so it is meant for immediate use and must not be kept across a load.
const older::WeekSchedule *OlderScheduleListViewController::weekScheduleOf(const OlderScheduleWeek &week) const
{
    KVDataCache *cache = m_helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule)
        return nullptr;
    const QTimeZone zone = m_helper.storeZone();
    for (const older::WeekSchedule &entry : schedule->weekSchedules) {
        // A week lacking either end cannot be compared and is passed over.
        if (!entry.weekStart || !entry.weekEnd)
            continue;
        const QDate start = QDateTime::fromMSecsSinceEpoch(qint64(entry.weekStart->toUDate()), zone).date();
        const QDate end = QDateTime::fromMSecsSinceEpoch(qint64(entry.weekEnd->toUDate()), zone).date();
        // Sharing one day is enough, because a listed week may be shorter than the server's:
        // December 18 to 21 matches an entry of December 15 to 21, as 21 is not before 15 and 18
        // is not after 21. The first match wins.
        if (week.lastDate >= start && week.firstDate <= end)
            return &entry;
    }
    return nullptr;
}

/** The week's earnings modal over the list: shown over it, its failure told over the screen. */
class OlderScheduleListViewController::PayModalEnvironment final : public MyPayModalEnvironment {
public:
    // The round is fixed at creation, so each answer can be checked against the request it belongs
    // to.
    PayModalEnvironment(QPointer<OlderScheduleListViewController> screen, std::uint64_t round)
        : m_screen(std::move(screen)), m_round(round)
    {
    }

    void present(PayScreen modal) override
    {
        // An answer is dropped when the screen is gone, or when closeMyPay() or a newer request
        // has moved the round on.
        if (!m_screen || m_screen->m_payRound != m_round)
            return;
        m_screen->m_payModalPage = modal.page;
        // Ownership of the model passes to the screen, which frees it when the modal closes.
        m_screen->m_payModal.reset(modal.model.release());
        // The indicator goes once the modal is up.
        m_screen->setPayLoading(false);
        Q_EMIT m_screen->payModalChanged();
    }
    void showFailure(std::exception_ptr error) override
    {
        if (!m_screen || m_screen->m_payRound != m_round)
            return;
        // The indicator goes before the alert shows.
        m_screen->setPayLoading(false);
        Q_EMIT m_screen->payModalChanged();
        m_screen->presentScreenAlert(KVErrorAlertControllerFactory::errorAlertControllerWithError(error));
    }
    void close() override
    {
        if (m_screen && m_screen->m_payRound == m_round)
            m_screen->closeMyPay();
    }

private:
    // Turns null by itself when the screen is destroyed, which the three overrides check before
    // touching it.
    QPointer<OlderScheduleListViewController> m_screen;
    std::uint64_t m_round;
};

// Does not send payModalChanged() itself; each caller does so after its other changes, so the page
// sees them together.
void OlderScheduleListViewController::setPayLoading(bool loading)
{
    m_payLoading = loading;
    m_payActivity.setShown(loading);
}

void OlderScheduleListViewController::openMyPay(int weekIndex)
{
    // One modal or request at a time: a second tap while the first is loading or shown is ignored.
    if (!m_deps.loadPayModal || m_payLoading || m_payModal || weekIndex < 0 || std::size_t(weekIndex) >= m_weeks.size())
        return;
    const older::WeekSchedule *entry = weekScheduleOf(m_weeks[std::size_t(weekIndex)]);
    if (!entry || !entry->weekStart)
        return;
    // Set before the loader is called, because an answer given at once would clear it again; set
    // afterwards, the indicator would stay up.
    setPayLoading(true);
    Q_EMIT payModalChanged();
    m_deps.loadPayModal(*entry->weekStart, std::make_shared<PayModalEnvironment>(this, ++m_payRound));
}

void OlderScheduleListViewController::closeMyPay()
{
    if (!m_payModal && !m_payLoading)
        return;
    // Moving the round on makes an answer still under way arrive as outdated, so closing during
    // the load cancels it in effect.
    ++m_payRound;
    setPayLoading(false);
    m_payModal.reset();
    m_payModalPage.clear();
    Q_EMIT payModalChanged();
}

void OlderScheduleListViewController::showWeek()
{
    // After a load with fewer weeks the kept index can lie past the end; the week view is then
    // emptied.
    if (m_weekShown < 0 || std::size_t(m_weekShown) >= m_weeks.size()) {
        m_week.clear();
        return;
    }
    const OlderScheduleWeek &dates = m_weeks[std::size_t(m_weekShown)];
    OlderScheduleWeekController::Week week{.index = m_weekShown, .dates = dates, .storeSchedules = {}, .statuses = {}};
    KVDataCache *cache = m_helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    // The store's schedules are those of the first cached week; the posted ones are counted in the week shown.
    if (schedule && !schedule->weekSchedules.empty())
        week.storeSchedules = schedule->weekSchedules.front().schedules.keys();
    // Without a matching cached week the statuses stay empty, while the store's schedules are
    // still listed.
    if (const older::WeekSchedule *entry = weekScheduleOf(dates))
        week.statuses = entry->schedules;
    m_week.show(std::move(week));
}

void OlderScheduleListViewController::openWeek(int weekIndex)
{
    if (weekIndex < 0 || std::size_t(weekIndex) >= m_weeks.size() || weekIndex == m_weekShown)
        return;
    // Closed first, as the week takes the day's place; openDay() does the reverse.
    closeDay();
    m_weekShown = weekIndex;
    showWeek();
    Q_EMIT weekChanged();
    // Read after showWeek(), which gives the week controller the data it counts.
    const auto [posted, total] = m_week.postedCounts();
    AnalyticsEventLogger([logger = m_deps.analytics] {
        return logger;
    }).logMyScheduleStatusViewed(u"%1 of %2"_qs.arg(posted).arg(total));
}

void OlderScheduleListViewController::closeWeek()
{
    if (m_weekShown < 0)
        return;
    // Reset before clear(), so that a closed signal leading back here would find nothing left to
    // close.
    m_weekShown = -1;
    m_week.clear();
    Q_EMIT weekChanged();
}

void OlderScheduleListViewController::closeDay()
{
    if (!m_day)
        return;
    // The page over it goes with the next frame; its controller after that.
    m_day->closeSheets();
    m_day->deleteLater();
    // Set to null before rebuild(), so that the new rows carry neither a selected day nor a marked
    // day part.
    m_day = nullptr;
    rebuild();
    Q_EMIT detailChanged();
}

} // namespace kv
