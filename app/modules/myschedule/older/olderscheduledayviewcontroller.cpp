#include "olderscheduledayviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulepickupviewcontroller.h"
#include "olderschedulereleaseviewcontroller.h"
#include "olderschedulesupport.h"
#include "olderscheduleswapviewcontroller.h"

#include "datacache/kvdatacache.h"
#include "models/schedule.h"
#include "models/shift.h"
#include "services/olderroadfailure.h"
#include "uicore/alerts/erroralerts.h"

#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

OlderScheduleDayViewController::OlderScheduleDayViewController(OlderScheduleHost &host, QDate date, QObject *parent)
    : QObject(parent), m_host(host), m_date(date), m_request(this, [this](const std::exception_ptr &error) {
        m_host.presentScreenAlert(ErrorAlerts::alertFor(error));
    })
{
    rebuild();
}

OlderScheduleDayViewController::~OlderScheduleDayViewController() = default;

bool OlderScheduleDayViewController::isPad() const
{
    return m_host.isPad();
}

void OlderScheduleDayViewController::close()
{
    m_host.closeDay();
}

QString OlderScheduleDayViewController::title() const
{
    return olderschedule::localeDate(m_date, "dddd, MMMM d");
}

QString OlderScheduleDayViewController::timeOff() const
{
    return m_host.scheduleHelper().approvedTimeOffs(m_date).timeOffs.join(u'\n');
}

void OlderScheduleDayViewController::rebuild()
{
    MyScheduleHelper &helper = m_host.scheduleHelper();
    KVDataCache *cache = helper.dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    const bool withEnd = helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes);
    const bool showNonOverlapping = helper.auth().hasClientPermission(KV_PERM::nonOverlappingShiftsAvailable);
    const QString storeName = helper.auth().clientName();
    QList<OlderScheduleDetailRow> rows;
    bool hiddenByFilter = false;
    if (schedule) {
        for (const older::ClientShift &part : schedule->dayParts) {
            const QString key = MyScheduleHelper::employeeShiftKey(m_date, int(part.dayIndex)).value_or(QString());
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
            const auto shown = listsOpen ? MyScheduleHelper::sortAvailableShifts(helper.filterAvailableShifts(offered))
                                         : std::vector<older::ShiftPtr>();
            hiddenByFilter = hiddenByFilter || (listsOpen && shown.empty());
            const bool openHere = !shown.empty();
            if (!ownHere && !openHere)
                continue;
            OlderScheduleDetailRow header;
            header.kind = OlderScheduleRowKind::DayPart;
            header.key = u"part-"_s + key;
            header.title = part.partName;
            rows.push_back(std::move(header));
            if (ownHere) {
                for (const older::ShiftPtr &shift : own->second) {
                    if (!shift)
                        continue;
                    OlderScheduleDetailRow row;
                    row.kind = OlderScheduleRowKind::OwnShift;
                    row.key = u"own-"_s + shift->shiftId;
                    row.shiftId = shift->shiftId;
                    row.title = shift->shiftDurationDisplayString(withEnd);
                    row.subtitle = shift->getScheduleJobLocationDisplayString();
                    const auto *shared = dynamic_cast<const older::SharedShift *>(shift.get());
                    row.detail = shared ? shared->storeName : storeName;
                    row.state = shift->getStateCode().value_or(QString());
                    // Only a shift of this store, from today on and not already in a trade, is given up.
                    row.canRelease
                        = !shared && shift->getState() == older::Shift::none && m_date >= helper.todayAtStore();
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
                        row.key = u"bulk-"_s + shift->shiftId;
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
                    row.key = u"open-"_s + shift->shiftId;
                    row.shiftId = shift->shiftId;
                    row.title = shift->shiftDurationDisplayString(withEnd);
                    row.subtitle = shift->getScheduleJobLocationDisplayString();
                    row.detail = shift->ownerName.value_or(QString());
                    const bool pending = olderschedule::isPendingPickup(*shift);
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
        none.key = u"none"_s;
        none.title
            = hiddenByFilter ? localized("No available shifts match the filter.") : localized("No shifts on this day.");
        rows.push_back(std::move(none));
    }
    m_rows.setItems(std::move(rows));
    Q_EMIT rowsChanged();
}

std::shared_ptr<older::Shift> OlderScheduleDayViewController::availableShift(const QString &shiftId) const
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const std::shared_ptr<const older::Schedule> schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule)
        return nullptr;
    for (const older::ClientShift &part : schedule->dayParts) {
        const auto found = schedule->availableShifts.find(
            MyScheduleHelper::employeeShiftKey(m_date, int(part.dayIndex)).value_or(QString()));
        if (found == schedule->availableShifts.end())
            continue;
        for (const older::ShiftPtr &shift : found->second)
            if (shift && shift->shiftId == shiftId)
                return shift;
    }
    return nullptr;
}

std::vector<std::shared_ptr<older::Shift>> OlderScheduleDayViewController::bulkOffersFor(const QString &shiftKey) const
{
    const MyScheduleHelper &helper = m_host.scheduleHelper();
    if (!helper.isPreApprovedOffersEnabled())
        return {};
    return helper.getBulkOffers(shiftKey);
}

std::shared_ptr<older::Shift> OlderScheduleDayViewController::bulkOfferShift(const QString &shiftId) const
{
    const MyScheduleHelper &helper = m_host.scheduleHelper();
    if (!helper.isPreApprovedOffersEnabled())
        return nullptr;
    for (const auto &shift : helper.bulkOfferShifts())
        if (shift->shiftId == shiftId)
            return shift;
    return nullptr;
}

QString OlderScheduleDayViewController::slotsText(std::int64_t count)
{
    if (count == 1)
        return u"1 "_s + localized("available slot");
    return QString::number(count) + u' ' + localized("available slots");
}

template <class Sheet> void OlderScheduleDayViewController::dropSheet(Sheet *&sheet)
{
    if (!sheet)
        return;
    // A sheet ends from its own handlers: it goes once they have returned.
    sheet->deleteLater();
    sheet = nullptr;
    Q_EMIT sheetChanged();
}

void OlderScheduleDayViewController::closeSheets()
{
    dropSheet(m_pickup);
    dropSheet(m_release);
    dropSheet(m_swap);
    closeFilter();
}

void OlderScheduleDayViewController::beginPickup(const QString &shiftId)
{
    const std::shared_ptr<older::Shift> shift = availableShift(shiftId);
    if (!shift || covered())
        return;
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    // The sheet keeps the chosen shift's id and day: a reload meanwhile cannot move it to another row.
    OlderSchedulePickupViewController::Shift chosen{shiftId, m_date, shift->shiftDurationDisplayString(true),
        schedule ? olderschedule::overlapWithOwnShifts(*schedule, m_date, *shift) : QString()};
    m_pickup = new OlderSchedulePickupViewController(
        m_host, std::move(chosen),
        [day = QPointer(this)] {
            if (day)
                day->dropSheet(day->m_pickup);
        },
        this);
    Q_EMIT sheetChanged();
}

void OlderScheduleDayViewController::beginRelease(const QString &shiftId)
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule || covered())
        return;
    const auto [shift, partName] = olderschedule::ownShift(*schedule, m_date, shiftId);
    if (!shift || shift->getState() != older::Shift::none)
        return;
    OlderScheduleReleaseViewController::Shift chosen{shiftId, m_date,
        partName + u"  "_s + shift->shiftDurationDisplayString(true), shift->getScheduleJobLocationDisplayString()};
    m_release = new OlderScheduleReleaseViewController(
        m_host, std::move(chosen),
        [day = QPointer(this)] {
            if (day)
                day->dropSheet(day->m_release);
        },
        this);
    Q_EMIT sheetChanged();
}

void OlderScheduleDayViewController::beginSwap(const QString &shiftId)
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    if (!schedule || covered() || !olderschedule::shiftNumber(shiftId))
        return;
    const auto [shift, partName] = olderschedule::ownShift(*schedule, m_date, shiftId);
    if (!shift || shift->getState() != older::Shift::none)
        return;
    OlderScheduleSwapViewController::Shift chosen{shiftId, m_date,
        partName + u"  "_s + shift->shiftDurationDisplayString(true), shift->getScheduleJobLocationDisplayString()};
    m_swap = new OlderScheduleSwapViewController(
        m_host, std::move(chosen),
        [day = QPointer(this)] {
            if (day)
                day->dropSheet(day->m_swap);
        },
        this);
    Q_EMIT sheetChanged();
    m_swap->load();
}

void OlderScheduleDayViewController::cancelPendingPickup(const QString &shiftId)
{
    const auto id = olderschedule::shiftNumber(shiftId);
    QPointer<KVDataCache> cache(m_host.scheduleHelper().dataCache());
    if (!id || !cache)
        return;
    const QDate date = m_date;
    m_request.run([cache, id = *id, date] { return fromOlderRoad(cache->tradeCancelPickupShift(id, date)); },
        [this](bool taken) {
            if (taken)
                m_host.reloadSchedule();
        });
}

void OlderScheduleDayViewController::acceptBulkOffer(const QString &shiftId)
{
    const std::shared_ptr<older::Shift> shift = bulkOfferShift(shiftId);
    const auto id = olderschedule::shiftNumber(shiftId);
    if (!shift || !shift->start || !id)
        return;
    const Instant start = *shift->start;
    m_request.run([this, id = *id, start] { return m_host.scheduleHelper().acceptBulkOfferAndViolations(id, start); },
        [this, shiftId](std::optional<QString> violations) {
            if (!violations) {
                m_host.reloadSchedule();
                return;
            }
            // Nothing was taken: the store's rules ask the user to confirm first; cancel leaves the offer.
            Alert alert;
            alert.title = localized("Approval Required");
            alert.message = *violations;
            alert.accessibilityIdentifier = u"olderScheduleBulkApproval"_s;
            alert.buttons.push_back(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
            alert.buttons.push_back(
                AlertButton{localized("Confirm"), AlertButton::Style::defaultStyle, [day = QPointer(this), shiftId] {
                                if (day)
                                    day->confirmBulkOffer(shiftId);
                            }});
            m_host.presentScreenAlert(std::move(alert));
        });
}

void OlderScheduleDayViewController::confirmBulkOffer(const QString &shiftId)
{
    const auto id = olderschedule::shiftNumber(shiftId);
    if (!id || !bulkOfferShift(shiftId))
        return;
    m_request.run(
        [this, id = *id] { return m_host.scheduleHelper().acceptBulkOffer(id); }, [this] { m_host.reloadSchedule(); });
}

void OlderScheduleDayViewController::declineBulkOffer(const QString &shiftId)
{
    const auto id = olderschedule::shiftNumber(shiftId);
    if (!id || !bulkOfferShift(shiftId))
        return;
    m_request.run(
        [this, id = *id] { return m_host.scheduleHelper().declineBulkOffer(id); }, [this] { m_host.reloadSchedule(); });
}

bool OlderScheduleDayViewController::filterEmpty() const
{
    return m_host.scheduleHelper().isAvailableShiftsFilterEmpty();
}

void OlderScheduleDayViewController::openFilter()
{
    if (covered())
        return;
    MyScheduleHelper &helper = m_host.scheduleHelper();
    m_filter.reset(new AvailableShiftsFilterViewModel(helper.assignedJobs(), helper.assignedSchedules(),
        helper.assignedLocationNames(), helper.filterDataSource(),
        helper.auth().hasEmployeePermission(KV_PERM::showShiftEndTimes), m_host.analytics()));
    Q_EMIT filterChanged();
    Q_EMIT sheetChanged();
}

void OlderScheduleDayViewController::closeFilter()
{
    if (!m_filter)
        return;
    m_filter.reset();
    Q_EMIT filterChanged();
    Q_EMIT sheetChanged();
}

void OlderScheduleDayViewController::cancelFilter()
{
    if (!m_filter)
        return;
    m_filter->logCancelAction();
    closeFilter();
}

void OlderScheduleDayViewController::applyFilter()
{
    if (!m_filter)
        return;
    m_filter->logDoneAction();
    m_filter->save();
    m_filter.reset();
    rebuild();
    Q_EMIT filterChanged();
    Q_EMIT sheetChanged();
}

void OlderScheduleDayViewController::resetFilter()
{
    if (AvailableShiftsFilterDataSourceProtocol *source = m_host.scheduleHelper().filterDataSource())
        source->save(AvailableShiftsFilterModel{});
    rebuild();
    Q_EMIT filterChanged();
}

} // namespace kv
