#include "olderschedulelistviewcontroller.h"

#include "broadcastmessagesprocessor.h"
#include "myscheduleannouncewidgethelper.h"

#include "datacache/kvdatacache.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"
#include "models/availableshiftsparser.h"
#include "models/schedule.h"
#include "models/shift.h"
#include "services/olderroadfailure.h"
#include "uicore/alerts/erroralerts.h"

#include "dto/account/kvperm.h"
#include "mobilecore/cachelayers/ewacachelayerprotocol.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/alerts/alert.h"

#include "dto/calendar/storeformatters.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QLocale>

#include <QPointer>

#include <algorithm>

namespace kv {

namespace {

const QLatin1StringView olderSchedulePendingPickup("requestedPickup");

QString olderScheduleLocaleDate(const QDate &date, const char *pattern)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QString::fromLatin1(pattern));
}

// The device's clock time of an instant of the older road's shifts.
QString olderScheduleClockText(Instant at)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(QDateTime::fromMSecsSinceEpoch(qint64(at.toUDate())).time(), u"h:mm a");
}

bool olderScheduleIsPending(const older::Shift &shift)
{
    return shift.tradeStatus && *shift.tradeStatus == olderSchedulePendingPickup;
}

// "Morning 7:00am-3:30pm" lines of the user's own shifts of a day, in day-part order.
QString olderScheduleOwnShiftLines(const older::Schedule &schedule, const QDate &date, bool withEnd)
{
    QStringList lines;
    for (const older::ClientShift &part : schedule.dayParts) {
        const auto key = MyScheduleHelper::employeeShiftKey(date, int(part.dayIndex));
        const auto found = schedule.employeeShifts.find(key.value_or(QString()));
        if (found == schedule.employeeShifts.end())
            continue;
        for (const older::ShiftPtr &shift : found->second)
            if (shift)
                lines << part.partName + u"  "_qs + shift->shiftDurationDisplayString(withEnd);
    }
    return lines.join(u'\n');
}

std::optional<std::vector<older::ScheduleSystemMessage>> olderScheduleBroadcasts(KVDataCache *cache)
{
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
    auto select = broadcastmessages::prepareForBanner(std::move(service), std::move(raw));
    std::vector<BroadcastMessagePartial> fresh = co_await std::move(select);
    if (screen)
        apply(std::move(fresh));
}

} // namespace

OlderScheduleListViewController::OlderScheduleListViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_helper(m_deps.helper, this)
    , m_trade(this, [this](const std::exception_ptr &error) { presentAlert(ErrorAlerts::alertFor(error)); })
    , m_zantoBanner(
          {m_deps.analytics, m_deps.zantoLinker, [this](Alert alert) { presentAlert(std::move(alert)); }}, this)
{
    if (m_deps.scheduleStore) {
        m_deps.scheduleStore->subscribe(this, [this](const MyScheduleAction &action) {
            if (action.kind == MyScheduleAction::Kind::broadcastMessagesLastSeenUpdated)
                refreshBroadcastBanner();
        });
    }
}

OlderScheduleListViewController::~OlderScheduleListViewController() = default;

void OlderScheduleListViewController::presentAlert(Alert alert)
{
    if (pickupShown() || releaseShown() || swapShown())
        m_sheetAlerts.present(std::move(alert));
    else if (m_deps.presentAlert)
        m_deps.presentAlert(std::move(alert));
}

void OlderScheduleListViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("My Schedule"));
    m_weeks = m_helper.buildScheduleWeeks();
    rebuild();
    load(2);
}

void OlderScheduleListViewController::viewDidAppear()
{
    KVModuleMasterViewController::viewDidAppear();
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
    load(1);
}

void OlderScheduleListViewController::didStoreChangedNotification(const Notification &notification)
{
    KVModuleMasterViewController::didStoreChangedNotification(notification);
    // The filter names another store's jobs and schedules: it never carries over.
    closeFilter();
    if (AvailableShiftsFilterDataSourceProtocol *source = m_helper.filterDataSource())
        source->purgeAll();
    closeDay();
    load(1);
}

void OlderScheduleListViewController::load(int policy)
{
    const auto refresh = policy == 1 ? KVDataCacheRefreshPolicy::always : KVDataCacheRefreshPolicy::ifExpired;
    if (m_loading) {
        // One load at a time; the newest ask follows it, a forced one winning.
        m_pendingPolicy = m_pendingPolicy == 1 ? 1 : int(refresh);
        return;
    }
    m_loading = true;
    Q_EMIT loadingChanged();
    m_helper.loadData(
        refresh, [this](KVDataCacheLoadResponse, const OlderScheduleLoadReport &report) { completeLoad(report); });
}

void OlderScheduleListViewController::completeLoad(const OlderScheduleLoadReport &report)
{
    m_lastReport = report;
    m_loaded = true;
    // A failed schedule leaves the weeks of the last good load on screen, marked as not fresh.
    m_loadErrorText = report.failed(OlderScheduleSource::employeeSchedule)
        ? localized("Your schedule could not be refreshed. Pull down to try again.")
        : QString();
    m_weeks = m_helper.buildScheduleWeeks();
    if (m_helper.isPreApprovedOffersEnabled())
        m_helper.setupBulkOffers();
    rebuild();
    rebuildDetail();
    refreshBroadcastBanner();
    refreshZantoBanner(report);
    m_loading = false;
    Q_EMIT loadingChanged();
    Q_EMIT scheduleChanged();
    Q_EMIT loadFinished();
    if (m_pendingPolicy != 0) {
        const int next = m_pendingPolicy;
        m_pendingPolicy = 0;
        load(next);
    }
}

void OlderScheduleListViewController::refreshZantoBanner(const OlderScheduleLoadReport &report)
{
    // What the load brought, or kept when the cache was fresh; a failed or skipped source shows nothing.
    const OlderScheduleSourceResult *source = report.result(OlderScheduleSource::ewaBannerInfo);
    std::optional<ZantoOrganizationConfigDTO> config;
    if (source && source->ran && !source->failed() && m_deps.helper.ewaCache)
        config = m_deps.helper.ewaCache->zantoOrganizationConfig().storedValue();
    const QTimeZone zone = m_helper.storeZone();
    m_zantoBanner.apply(std::move(config), zone.isValid() ? QString::fromUtf8(zone.id()) : QString());
}

void OlderScheduleListViewController::refreshBroadcastBanner()
{
    if (!m_deps.clientService)
        return;
    const std::uint64_t round = ++m_broadcastRound;
    (void)olderScheduleBannerRound(QPointer(this), m_deps.clientService, olderScheduleBroadcasts(m_helper.dataCache()),
        [this, round](std::vector<BroadcastMessagePartial> fresh) {
            if (round != m_broadcastRound)
                return;
            // The latest message of the answer leads the banner.
            std::ranges::reverse(fresh);
            const bool any = !fresh.empty();
            m_broadcastHeader = any ? broadcastmessages::bannerHeader(fresh.size()) : QString();
            m_broadcastTitle = any ? fresh.front().title : QString();
            m_broadcastBody = any ? fresh.front().message : QString();
            Q_EMIT broadcastChanged();
        });
}

void OlderScheduleListViewController::openBroadcasts()
{
    if (m_broadcastList || !m_deps.clientService || !m_deps.scheduleStore)
        return;
    const auto raw = olderScheduleBroadcasts(m_helper.dataCache());
    std::vector<BroadcastMessagePartial> decoded = broadcastmessages::decodeAll(raw ? &*raw : nullptr);
    if (decoded.empty())
        return;
    std::ranges::reverse(decoded);
    std::vector<BroadcastMessageDTO> messages;
    messages.reserve(decoded.size());
    for (const BroadcastMessagePartial &message : decoded)
        messages.push_back(message.toListMessage());
    BroadcastMessageListViewModel::Dependencies deps;
    deps.service = m_deps.clientService;
    deps.store = m_deps.scheduleStore;
    deps.storeTimeZone = m_helper.storeZone().isValid() ? QString::fromUtf8(m_helper.storeZone().id()) : QString();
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
    refreshBroadcastBanner();
}

QString OlderScheduleListViewController::weekHeaderText(
    int weekIndex, const OlderScheduleWeek &week, int numberOfSchedules, int numberOfPostedSchedules)
{
    QString title;
    if (weekIndex == 0)
        title = localized("This Week").toUpper();
    else if (weekIndex == 1)
        title = localized("Next Week").toUpper();
    else
        title = olderScheduleLocaleDate(week.firstDate, "MMM d") + u" - "_qs
            + olderScheduleLocaleDate(week.lastDate, "MMM d");
    const QString posted = localized("%1 of %2 posted").arg(numberOfPostedSchedules).arg(numberOfSchedules);
    return title + u", "_qs + posted;
}

QString OlderScheduleListViewController::dayText(const QDate &date, bool today)
{
    const QString text = olderScheduleLocaleDate(date, "ddd, MMM d");
    return today ? text + u" - "_qs + localized("Today") : text;
}

void OlderScheduleListViewController::rebuild()
{
    KVDataCache *cache = m_helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    const bool withEnd = m_helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes);
    const bool showNonOverlapping = m_helper.auth().hasClientPermission(KV_PERM::nonOverlappingShiftsAvailable);
    QList<OlderScheduleRow> rows;
    for (std::size_t w = 0; w < m_weeks.size(); ++w) {
        const OlderScheduleWeek &week = m_weeks[w];
        int schedules = 0;
        int posted = 0;
        if (schedule) {
            const QTimeZone zone = m_helper.storeZone();
            for (const older::WeekSchedule &entry : schedule->weekSchedules) {
                if (!entry.weekStart || !entry.weekEnd)
                    continue;
                const QDate start = QDateTime::fromMSecsSinceEpoch(qint64(entry.weekStart->toUDate()), zone).date();
                const QDate end = QDateTime::fromMSecsSinceEpoch(qint64(entry.weekEnd->toUDate()), zone).date();
                if (week.lastDate < start || week.firstDate > end)
                    continue;
                schedules += int(entry.schedules.size());
                posted += int(std::ranges::count(entry.schedules, QStringLiteral("posted")));
            }
        }
        OlderScheduleRow header;
        header.kind = OlderScheduleRowKind::WeekHeader;
        header.key = u"week-"_qs + week.firstDate.toString(Qt::ISODate);
        header.title = weekHeaderText(int(w), week, schedules, posted);
        header.weekIndex = int(w);
        rows.push_back(std::move(header));
        for (int d = 0; d < week.numberOfDays; ++d) {
            const QDate date = week.firstDate.addDays(d);
            OlderScheduleRow day;
            day.kind = OlderScheduleRowKind::Day;
            day.key = u"day-"_qs + date.toString(Qt::ISODate);
            day.weekIndex = int(w);
            day.dayIndex = d;
            day.today = w == 0 && d == 0;
            day.title = dayText(date, day.today);
            day.selected = m_deps.isPad && m_detailDate == date;
            if (schedule) {
                day.subtitle = olderScheduleOwnShiftLines(*schedule, date, withEnd);
                int available = 0;
                bool pending = false;
                for (const older::ClientShift &part : schedule->dayParts) {
                    const QString key
                        = MyScheduleHelper::employeeShiftKey(date, int(part.dayIndex)).value_or(QString());
                    const bool ownHere = schedule->employeeShifts.contains(key);
                    // A day part with the user's own shift lists its open shifts only where the store allows it.
                    if (ownHere && !showNonOverlapping)
                        continue;
                    const int bulk = int(bulkOffersFor(key).size());
                    available += bulk;
                    day.preApproved = day.preApproved || bulk > 0;
                    const auto found = schedule->availableShifts.find(key);
                    if (found == schedule->availableShifts.end())
                        continue;
                    available += int(found->second.size());
                    day.preApproved = day.preApproved
                        || (m_helper.isPreApprovedOffersEnabled()
                            && std::ranges::any_of(
                                found->second, [](const older::ShiftPtr &s) { return s && s->offered; }));
                    pending = pending || std::ranges::any_of(found->second, [](const older::ShiftPtr &s) {
                        return s && olderScheduleIsPending(*s);
                    });
                }
                // The pending pick-up is told by its trade status, never by a translated text.
                if (pending)
                    day.detail = localized("Requested Pickup");
                else if (available > 0)
                    day.detail = available == 1 ? localized("1 Available Shift")
                                                : localized("%1 Available Shifts").arg(available);
            }
            day.hasShifts = !day.subtitle.isEmpty() || !day.detail.isEmpty();
            const ScheduleApprovedTimeoffs off = m_helper.approvedTimeOffs(date);
            day.timeOff = off.timeOffs.join(u'\n');
            rows.push_back(std::move(day));
        }
    }
    m_rows.setItems(std::move(rows));
}

QString OlderScheduleListViewController::detailTitle() const
{
    return m_detailDate ? olderScheduleLocaleDate(*m_detailDate, "dddd, MMMM d") : QString();
}

QString OlderScheduleListViewController::detailTimeOff() const
{
    return m_detailDate ? m_helper.approvedTimeOffs(*m_detailDate).timeOffs.join(u'\n') : QString();
}

void OlderScheduleListViewController::openDay(int weekIndex, int dayIndex)
{
    if (weekIndex < 0 || std::size_t(weekIndex) >= m_weeks.size() || dayIndex < 0
        || dayIndex >= m_weeks[std::size_t(weekIndex)].numberOfDays)
        return;
    m_detailDate = m_weeks[std::size_t(weekIndex)].firstDate.addDays(dayIndex);
    rebuildDetail();
    rebuild();
    Q_EMIT detailChanged();
}

void OlderScheduleListViewController::closeDay()
{
    if (!m_detailDate)
        return;
    m_detailDate.reset();
    cancelPickup();
    cancelRelease();
    cancelSwap();
    m_detailRows.setItems({});
    rebuild();
    Q_EMIT detailChanged();
}

void OlderScheduleListViewController::rebuildDetail()
{
    if (!m_detailDate)
        return;
    KVDataCache *cache = m_helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    const bool withEnd = m_helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes);
    const bool showNonOverlapping = m_helper.auth().hasClientPermission(KV_PERM::nonOverlappingShiftsAvailable);
    const QString storeName = m_helper.auth().clientName();
    QList<OlderScheduleDetailRow> rows;
    bool hiddenByFilter = false;
    if (schedule) {
        for (const older::ClientShift &part : schedule->dayParts) {
            const QString key
                = MyScheduleHelper::employeeShiftKey(*m_detailDate, int(part.dayIndex)).value_or(QString());
            const auto own = schedule->employeeShifts.find(key);
            const auto open = schedule->availableShifts.find(key);
            const bool ownHere = own != schedule->employeeShifts.end() && !own->second.empty();
            // The store's open shifts and its bulk offers of the day part, filtered and ordered as one list.
            std::vector<older::ShiftPtr> offered;
            if (open != schedule->availableShifts.end())
                offered = open->second;
            const auto bulk = bulkOffersFor(key);
            offered.insert(offered.end(), bulk.begin(), bulk.end());
            const bool listsOpen = !offered.empty() && (!ownHere || showNonOverlapping);
            const auto shown = listsOpen
                ? MyScheduleHelper::sortAvailableShifts(m_helper.filterAvailableShifts(offered))
                : std::vector<older::ShiftPtr>();
            hiddenByFilter = hiddenByFilter || (listsOpen && shown.empty());
            const bool openHere = !shown.empty();
            if (!ownHere && !openHere)
                continue;
            OlderScheduleDetailRow header;
            header.kind = OlderScheduleRowKind::DayPart;
            header.key = u"part-"_qs + key;
            header.title = part.partName;
            rows.push_back(std::move(header));
            if (ownHere) {
                for (const older::ShiftPtr &shift : own->second) {
                    if (!shift)
                        continue;
                    OlderScheduleDetailRow row;
                    row.kind = OlderScheduleRowKind::OwnShift;
                    row.key = u"own-"_qs + shift->shiftId;
                    row.shiftId = shift->shiftId;
                    row.title = shift->shiftDurationDisplayString(withEnd);
                    row.subtitle = shift->getScheduleJobLocationDisplayString();
                    const auto *shared = dynamic_cast<const older::SharedShift *>(shift.get());
                    row.detail = shared ? shared->storeName : storeName;
                    row.state = shift->getStateCode().value_or(QString());
                    // Only a shift of this store, from today on and not already in a trade, is given up.
                    row.canRelease = !shared && shift->getState() == older::Shift::none
                        && *m_detailDate >= m_helper.todayAtStore();
                    row.canSwap = row.canRelease;
                    rows.push_back(std::move(row));
                }
            }
            if (openHere) {
                for (const older::ShiftPtr &shift : shown) {
                    if (!shift)
                        continue;
                    if (shift->isBulk) {
                        OlderScheduleDetailRow row;
                        row.kind = OlderScheduleRowKind::BulkOffer;
                        row.key = u"bulk-"_qs + shift->shiftId;
                        row.shiftId = shift->shiftId;
                        row.title = shift->shiftDurationDisplayString(withEnd);
                        row.subtitle
                            = shift->getScheduleJobLocationDisplayString() + u'\n' + slotsText(shift->bulkOffersCount);
                        row.detail = localized("House Shift");
                        row.state = localized("Pre-approved");
                        rows.push_back(std::move(row));
                        continue;
                    }
                    OlderScheduleDetailRow row;
                    row.kind = OlderScheduleRowKind::AvailableShift;
                    row.key = u"open-"_qs + shift->shiftId;
                    row.shiftId = shift->shiftId;
                    row.title = shift->shiftDurationDisplayString(withEnd);
                    row.subtitle = shift->getScheduleJobLocationDisplayString();
                    row.detail = shift->ownerName.value_or(QString());
                    const bool pending = olderScheduleIsPending(*shift);
                    row.state = pending ? localized("Requested Pickup") : QString();
                    row.canPickUp = !pending;
                    row.canCancelPickUp = pending;
                    rows.push_back(std::move(row));
                }
            }
        }
    }
    if (rows.isEmpty()) {
        OlderScheduleDetailRow none;
        none.kind = OlderScheduleRowKind::NoShifts;
        none.key = u"none"_qs;
        none.title
            = hiddenByFilter ? localized("No available shifts match the filter.") : localized("No shifts on this day.");
        rows.push_back(std::move(none));
    }
    m_detailRows.setItems(std::move(rows));
}

std::shared_ptr<older::Shift> OlderScheduleListViewController::availableShift(const QString &shiftId) const
{
    KVDataCache *cache = m_helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule || !m_detailDate)
        return nullptr;
    for (const older::ClientShift &part : schedule->dayParts) {
        const auto found = schedule->availableShifts.find(
            MyScheduleHelper::employeeShiftKey(*m_detailDate, int(part.dayIndex)).value_or(QString()));
        if (found == schedule->availableShifts.end())
            continue;
        for (const older::ShiftPtr &shift : found->second)
            if (shift && shift->shiftId == shiftId)
                return shift;
    }
    return nullptr;
}

std::vector<std::shared_ptr<older::Shift>> OlderScheduleListViewController::bulkOffersFor(const QString &shiftKey) const
{
    if (!m_helper.isPreApprovedOffersEnabled())
        return {};
    return m_helper.getBulkOffers(shiftKey);
}

std::shared_ptr<older::Shift> OlderScheduleListViewController::bulkOfferShift(const QString &shiftId) const
{
    if (!m_helper.isPreApprovedOffersEnabled())
        return nullptr;
    for (const auto &shift : m_helper.bulkOfferShifts())
        if (shift->shiftId == shiftId)
            return shift;
    return nullptr;
}

QString OlderScheduleListViewController::slotsText(std::int64_t count)
{
    if (count == 1)
        return u"1 "_qs + localized("available slot");
    return QString::number(count) + u' ' + localized("available slots");
}

void OlderScheduleListViewController::acceptBulkOffer(const QString &shiftId)
{
    const std::shared_ptr<older::Shift> shift = bulkOfferShift(shiftId);
    bool number = false;
    const std::int64_t id = shiftId.toLongLong(&number);
    if (!shift || !shift->start || !number)
        return;
    const Instant start = *shift->start;
    m_trade.run([this, id, start] { return m_helper.acceptBulkOfferAndViolations(id, start); },
        [this, shiftId](std::optional<QString> violations) {
            if (!violations) {
                load(1);
                return;
            }
            // Nothing was taken: the store's rules ask the user to confirm first; cancel leaves the offer.
            Alert alert;
            alert.title = localized("Approval Required");
            alert.message = *violations;
            alert.accessibilityIdentifier = u"olderScheduleBulkApproval"_qs;
            alert.buttons.push_back(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
            alert.buttons.push_back(
                AlertButton{localized("Confirm"), AlertButton::Style::defaultStyle, [screen = QPointer(this), shiftId] {
                                if (screen)
                                    screen->confirmBulkOffer(shiftId);
                            }});
            presentAlert(std::move(alert));
        });
}

void OlderScheduleListViewController::confirmBulkOffer(const QString &shiftId)
{
    bool number = false;
    const std::int64_t id = shiftId.toLongLong(&number);
    if (!number || !bulkOfferShift(shiftId))
        return;
    m_trade.run([this, id] { return m_helper.acceptBulkOffer(id); }, [this] { load(1); });
}

void OlderScheduleListViewController::declineBulkOffer(const QString &shiftId)
{
    bool number = false;
    const std::int64_t id = shiftId.toLongLong(&number);
    if (!number || !bulkOfferShift(shiftId))
        return;
    m_trade.run([this, id] { return m_helper.declineBulkOffer(id); }, [this] { load(1); });
}

std::pair<std::shared_ptr<older::Shift>, QString> OlderScheduleListViewController::ownShift(
    const QString &shiftId) const
{
    KVDataCache *cache = m_helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule || !m_detailDate)
        return {};
    for (const older::ClientShift &part : schedule->dayParts) {
        const auto found = schedule->employeeShifts.find(
            MyScheduleHelper::employeeShiftKey(*m_detailDate, int(part.dayIndex)).value_or(QString()));
        if (found == schedule->employeeShifts.end())
            continue;
        for (const older::ShiftPtr &shift : found->second)
            if (shift && shift->shiftId == shiftId)
                return {shift, part.partName};
    }
    return {};
}

QStringList OlderScheduleListViewController::reasonTitles()
{
    return {localized("Personal"), localized("Sick"), localized("FamilyObligation"), localized("WorkingAtAnotherJob"),
        localized("OutOfTown"), localized("Other")};
}

QString OlderScheduleListViewController::releaseConfirmationText()
{
    return localized("Once released, another employee will need to pick up this shift and a manager will need to "
                     "approve it before you are no longer responsible for this shift.");
}

void OlderScheduleListViewController::beginRelease(const QString &shiftId)
{
    const auto [shift, partName] = ownShift(shiftId);
    if (!shift || shift->getState() != older::Shift::none)
        return;
    // The sheet keeps the chosen shift's id: a reload meanwhile cannot move it to another shift.
    m_releaseShiftId = shiftId;
    m_releaseTitle = partName + u"  "_qs + shift->shiftDurationDisplayString(true);
    m_releaseSubtitle = shift->getScheduleJobLocationDisplayString();
    m_releaseReasonCode = 0;
    m_releaseOtherShown = false;
    m_releaseReason.clear();
    Q_EMIT releaseChanged();
}

void OlderScheduleListViewController::cancelRelease()
{
    if (!m_releaseShiftId)
        return;
    m_releaseShiftId.reset();
    m_releaseOtherShown = false;
    m_releaseReason.clear();
    Q_EMIT releaseChanged();
}

void OlderScheduleListViewController::chooseReleaseReason(int code)
{
    if (!m_releaseShiftId || code < 0 || code > otherReasonCode)
        return;
    if (code == otherReasonCode)
        m_releaseOtherShown = true;
    else
        m_releaseReasonCode = code;
    Q_EMIT releaseChanged();
}

void OlderScheduleListViewController::closeReleaseOther()
{
    if (!m_releaseOtherShown)
        return;
    m_releaseOtherShown = false;
    Q_EMIT releaseChanged();
}

bool OlderScheduleListViewController::setReleaseReason(const QString &reason)
{
    if (!acceptsReasonLength(reason.size()))
        return false;
    if (reason != m_releaseReason) {
        m_releaseReason = reason;
        Q_EMIT releaseChanged();
    }
    return true;
}

void OlderScheduleListViewController::doneRelease()
{
    if (!m_releaseShiftId || m_trade.isBusy())
        return;
    const QString shiftId = *m_releaseShiftId;
    const int code = m_releaseReasonCode;
    const auto send = [screen = QPointer(this), shiftId, code] {
        // Only the release the user confirmed: the sheet may have moved on to another shift meanwhile.
        if (screen && screen->m_releaseShiftId == shiftId)
            screen->sendRelease(code, QString());
    };
    Alert alert;
    alert.title = localized("Action Confirmation");
    alert.message = releaseConfirmationText();
    alert.accessibilityIdentifier = u"olderScheduleReleaseConfirmation"_qs;
    alert.buttons.push_back(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
    alert.buttons.push_back(AlertButton{localized("Confirm"), AlertButton::Style::defaultStyle, send});
    presentAlert(std::move(alert));
}

void OlderScheduleListViewController::doneReleaseOther()
{
    if (!m_releaseShiftId || !m_releaseOtherShown)
        return;
    sendRelease(otherReasonCode, m_releaseReason);
}

void OlderScheduleListViewController::sendRelease(int reasonCode, const QString &reason)
{
    bool number = false;
    const std::int64_t shiftId = m_releaseShiftId.value_or(QString()).toLongLong(&number);
    QPointer<KVDataCache> cache(m_helper.dataCache());
    if (!number || !cache || !m_detailDate)
        return;
    const QDate date = *m_detailDate;
    m_trade.run(
        [cache, shiftId, reason, reasonCode, date] {
            return fromOlderRoad(cache->tradeReleaseShift(shiftId, reason, reasonCode, date, std::nullopt));
        },
        [this](bool taken) {
            if (!taken)
                return;
            cancelRelease();
            load(1);
        });
}

QString OlderScheduleListViewController::swapConfirmationText()
{
    return localized("You have initiated a shift swap. The other person will need to accept this swap and a manager "
                     "will need to approve it before you are no longer responsible for this shift.");
}

QString OlderScheduleListViewController::swapWithShiftId() const
{
    return m_swapWith ? m_swapWith->shiftId : QString();
}

QString OlderScheduleListViewController::swapWithTitle() const
{
    return m_swapWith ? m_swapWithPartName + u"  "_qs + m_swapWith->shiftDurationDisplayString(true) : QString();
}

QString OlderScheduleListViewController::swapWithSubtitle() const
{
    if (!m_swapWith)
        return {};
    const QDate day(int(m_swapWith->year), int(m_swapWith->month), int(m_swapWith->day));
    return olderScheduleLocaleDate(day, "ddd, MMM d") + u" · "_qs + m_swapWith->ownerName.value_or(QString()) + u"\n"_qs
        + m_swapWith->getScheduleJobLocationDisplayString();
}

void OlderScheduleListViewController::beginSwap(const QString &shiftId)
{
    const auto [shift, partName] = ownShift(shiftId);
    bool number = false;
    const std::int64_t id = shiftId.toLongLong(&number);
    QPointer<KVDataCache> cache(m_helper.dataCache());
    if (!shift || shift->getState() != older::Shift::none || !number || !cache || !m_detailDate)
        return;
    // The sheet keeps the chosen shift's id and day: a reload meanwhile cannot move it to another shift.
    m_swapShiftId = shiftId;
    m_swapDate = *m_detailDate;
    m_swapLoaded = false;
    m_swapTitle = partName + u"  "_qs + shift->shiftDurationDisplayString(true);
    m_swapSubtitle = shift->getScheduleJobLocationDisplayString();
    m_swapWith.reset();
    m_swapRows.setItems({});
    Q_EMIT swapChanged();
    const QDate date = m_swapDate;
    m_trade.run(
        [cache, id, date] {
            return cache->tradeLoadAvailableSwapsWithRefresh(KVDataCacheRefreshPolicy::always, id, date);
        },
        [this, shiftId](KVDataCacheLoadResult result) {
            if (m_swapShiftId != shiftId)
                return;
            // A failed load is told; the list shows what the last good one brought.
            if (result.failed() && result.error)
                presentAlert(ErrorAlerts::alertFor(result.error));
            m_swapLoaded = true;
            fillSwapRows();
            Q_EMIT swapChanged();
        },
        [this, shiftId](const std::exception_ptr &) {
            if (m_swapShiftId != shiftId)
                return;
            m_swapLoaded = true;
            fillSwapRows();
            Q_EMIT swapChanged();
        });
}

void OlderScheduleListViewController::fillSwapRows()
{
    KVDataCache *cache = m_helper.dataCache();
    const auto swaps = cache ? cache->availableSwapsParser() : nullptr;
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    const bool withEnd = m_helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes);
    QList<OlderScheduleSwapRow> rows;
    if (swaps) {
        // Days in ascending order, as the answer's map keeps them.
        for (const auto &[day, shifts] : swaps->shiftsByDay) {
            if (shifts.empty())
                continue;
            const QDate date = QDateTime::fromMSecsSinceEpoch(qint64(day.toUDate()), QTimeZone::utc()).date();
            OlderScheduleSwapRow header;
            header.header = true;
            header.key = u"day-"_qs + date.toString(Qt::ISODate);
            header.title = olderScheduleLocaleDate(date, "ddd, MMM d");
            rows.push_back(std::move(header));
            for (const older::ShiftPtr &shift : shifts) {
                if (!shift)
                    continue;
                OlderScheduleSwapRow row;
                row.key = u"swap-"_qs + shift->shiftId;
                row.shiftId = shift->shiftId;
                row.title = shift->shiftDurationDisplayString(withEnd);
                row.subtitle = shift->getScheduleJobLocationDisplayString();
                const older::ClientShift *part
                    = schedule ? older::ClientShift::clientShiftForID(schedule->dayParts, shift->partId) : nullptr;
                row.detail
                    = shift->ownerName.value_or(localized("No Name")) + (part ? u" · "_qs + part->partName : QString());
                rows.push_back(std::move(row));
            }
        }
    }
    if (rows.isEmpty()) {
        OlderScheduleSwapRow none;
        none.key = u"none"_qs;
        none.title = localized("No shifts are available to swap with.");
        rows.push_back(std::move(none));
    }
    m_swapRows.setItems(std::move(rows));
}

void OlderScheduleListViewController::cancelSwap()
{
    if (!m_swapShiftId)
        return;
    m_swapShiftId.reset();
    m_swapWith.reset();
    m_swapLoaded = false;
    m_swapOtherShown = false;
    m_swapReason.clear();
    m_swapRows.setItems({});
    Q_EMIT swapChanged();
}

void OlderScheduleListViewController::chooseSwapShift(const QString &shiftId)
{
    KVDataCache *cache = m_helper.dataCache();
    const auto swaps = cache ? cache->availableSwapsParser() : nullptr;
    if (!m_swapShiftId || !swaps || shiftId.isEmpty())
        return;
    const auto found = std::ranges::find_if(
        swaps->allShifts, [&](const older::ShiftPtr &shift) { return shift && shift->shiftId == shiftId; });
    if (found == swaps->allShifts.end())
        return;
    m_swapWith = *found;
    const auto schedule = cache->shiftEmpParser();
    const older::ClientShift *part
        = schedule ? older::ClientShift::clientShiftForID(schedule->dayParts, m_swapWith->partId) : nullptr;
    m_swapWithPartName = part ? part->partName : QString();
    m_swapReasonCode = 0;
    m_swapOtherShown = false;
    m_swapReason.clear();
    // The first overlap with another of the user's shifts that day; the shift given away never counts.
    m_swapOverlap.clear();
    if (schedule) {
        for (const older::ClientShift &dayPart : schedule->dayParts) {
            const auto own = schedule->employeeShifts.find(
                MyScheduleHelper::employeeShiftKey(m_swapDate, int(dayPart.dayIndex)).value_or(QString()));
            if (own == schedule->employeeShifts.end())
                continue;
            for (const older::ShiftPtr &mine : own->second) {
                if (!mine || mine->shiftId == *m_swapShiftId || !m_swapOverlap.isEmpty())
                    continue;
                if (const auto overlap = m_swapWith->overlapingWithShift(*mine))
                    m_swapOverlap = localized("This shift overlaps from") + u' '
                        + olderScheduleClockText(overlap->start) + u" - "_qs + olderScheduleClockText(overlap->end);
            }
        }
    }
    Q_EMIT swapChanged();
}

void OlderScheduleListViewController::closeSwapWith()
{
    if (!m_swapWith)
        return;
    m_swapWith.reset();
    m_swapOtherShown = false;
    Q_EMIT swapChanged();
}

void OlderScheduleListViewController::chooseSwapReason(int code)
{
    if (!m_swapWith || code < 0 || code > otherReasonCode)
        return;
    if (code == otherReasonCode)
        m_swapOtherShown = true;
    else
        m_swapReasonCode = code;
    Q_EMIT swapChanged();
}

void OlderScheduleListViewController::closeSwapOther()
{
    if (!m_swapOtherShown)
        return;
    m_swapOtherShown = false;
    Q_EMIT swapChanged();
}

bool OlderScheduleListViewController::setSwapReason(const QString &reason)
{
    if (!acceptsReasonLength(reason.size()))
        return false;
    if (reason != m_swapReason) {
        m_swapReason = reason;
        Q_EMIT swapChanged();
    }
    return true;
}

void OlderScheduleListViewController::doneSwap()
{
    if (!m_swapShiftId || !m_swapWith || m_trade.isBusy())
        return;
    // Written words are sent as the reason "Other"; a chosen reason goes without text.
    const int code = m_swapOtherShown ? otherReasonCode : m_swapReasonCode;
    const QString reason = m_swapOtherShown ? m_swapReason : QString();
    const QString shiftId = *m_swapShiftId;
    const QString withId = m_swapWith->shiftId;
    Alert alert;
    alert.title = swapConfirmationText();
    alert.accessibilityIdentifier = u"olderScheduleSwapConfirmation"_qs;
    alert.buttons.push_back(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
    alert.buttons.push_back(AlertButton{
        localized("OK"), AlertButton::Style::defaultStyle, [screen = QPointer(this), shiftId, withId, code, reason] {
            // Only the swap the user confirmed: the sheet may have moved on meanwhile.
            if (screen && screen->m_swapShiftId == shiftId && screen->swapWithShiftId() == withId)
                screen->sendSwap(code, reason);
        }});
    presentAlert(std::move(alert));
}

void OlderScheduleListViewController::sendSwap(int reasonCode, const QString &reason)
{
    bool number = false;
    const std::int64_t shiftId = m_swapShiftId.value_or(QString()).toLongLong(&number);
    bool withNumber = false;
    const std::int64_t withId = swapWithShiftId().toLongLong(&withNumber);
    QPointer<KVDataCache> cache(m_helper.dataCache());
    if (!number || !withNumber || !cache)
        return;
    const QDate date = m_swapDate;
    m_trade.run([cache, shiftId, withId, reason, reasonCode,
                    date] { return fromOlderRoad(cache->tradeSwapShift(shiftId, withId, reason, reasonCode, date)); },
        [this](bool taken) {
            if (!taken)
                return;
            cancelSwap();
            load(1);
        });
}

bool OlderScheduleListViewController::setPickupReason(const QString &reason)
{
    if (!acceptsReasonLength(reason.size()))
        return false;
    if (reason != m_pickupReason) {
        m_pickupReason = reason;
        Q_EMIT pickupChanged();
    }
    return true;
}

void OlderScheduleListViewController::beginPickup(const QString &shiftId)
{
    const std::shared_ptr<older::Shift> shift = availableShift(shiftId);
    if (!shift)
        return;
    // The sheet keeps the chosen shift's id: a reload meanwhile cannot move it to another row.
    m_pickupShiftId = shiftId;
    m_pickupTitle = shift->shiftDurationDisplayString(true);
    m_pickupReason.clear();
    m_pickupOverlap.clear();
    KVDataCache *cache = m_helper.dataCache();
    if (const auto schedule = cache ? cache->shiftEmpParser() : nullptr) {
        for (const older::ClientShift &part : schedule->dayParts) {
            const auto own = schedule->employeeShifts.find(
                MyScheduleHelper::employeeShiftKey(*m_detailDate, int(part.dayIndex)).value_or(QString()));
            if (own == schedule->employeeShifts.end())
                continue;
            for (const older::ShiftPtr &mine : own->second) {
                if (!mine || !m_pickupOverlap.isEmpty())
                    continue;
                if (const auto overlap = shift->overlapingWithShift(*mine))
                    m_pickupOverlap = localized("This shift overlaps from") + u' '
                        + olderScheduleClockText(overlap->start) + u" - "_qs + olderScheduleClockText(overlap->end);
            }
        }
    }
    Q_EMIT pickupChanged();
}

void OlderScheduleListViewController::cancelPickup()
{
    if (!m_pickupShiftId)
        return;
    m_pickupShiftId.reset();
    m_pickupReason.clear();
    m_pickupOverlap.clear();
    Q_EMIT pickupChanged();
}

void OlderScheduleListViewController::donePickup()
{
    if (!m_pickupShiftId || !m_detailDate)
        return;
    bool number = false;
    const std::int64_t shiftId = m_pickupShiftId->toLongLong(&number);
    QPointer<KVDataCache> cache(m_helper.dataCache());
    if (!number || !cache)
        return;
    const QString reason = m_pickupReason;
    const QDate date = *m_detailDate;
    m_trade.run(
        [cache, shiftId, reason, date] { return fromOlderRoad(cache->tradePickupShift(shiftId, reason, date)); },
        [this](bool taken) {
            if (!taken)
                return;
            cancelPickup();
            load(1);
        });
}

void OlderScheduleListViewController::openFilter()
{
    if (m_filter)
        return;
    m_filter.reset(new AvailableShiftsFilterViewModel(m_helper.assignedJobs(), m_helper.assignedSchedules(),
        m_helper.assignedLocationNames(), m_helper.filterDataSource(),
        m_helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes), m_deps.analytics));
    Q_EMIT filterChanged();
}

void OlderScheduleListViewController::closeFilter()
{
    if (!m_filter)
        return;
    m_filter.reset();
    Q_EMIT filterChanged();
}

void OlderScheduleListViewController::cancelFilter()
{
    if (!m_filter)
        return;
    m_filter->logCancelAction();
    closeFilter();
}

void OlderScheduleListViewController::applyFilter()
{
    if (!m_filter)
        return;
    m_filter->logDoneAction();
    m_filter->save();
    m_filter.reset();
    rebuildDetail();
    Q_EMIT filterChanged();
}

void OlderScheduleListViewController::resetFilter()
{
    if (AvailableShiftsFilterDataSourceProtocol *source = m_helper.filterDataSource())
        source->save(AvailableShiftsFilterModel{});
    rebuildDetail();
    Q_EMIT filterChanged();
}

void OlderScheduleListViewController::cancelPendingPickup(const QString &shiftId)
{
    bool number = false;
    const std::int64_t id = shiftId.toLongLong(&number);
    QPointer<KVDataCache> cache(m_helper.dataCache());
    if (!number || !cache || !m_detailDate)
        return;
    const QDate date = *m_detailDate;
    m_trade.run([cache, id, date] { return fromOlderRoad(cache->tradeCancelPickupShift(id, date)); },
        [this](bool taken) {
            if (taken)
                load(1);
        });
}

} // namespace kv
