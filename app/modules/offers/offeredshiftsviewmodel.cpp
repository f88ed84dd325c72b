/*
 * Loads the offers with their shifts and configuration, joins them into display rows, and sends
 * the user's answers. The loading lives in free coroutines that take the services by value, so
 * they never touch the model while suspended. Loads for the screen and answers share one request
 * object, whose busy state keeps an answer from starting during another run. An answer that
 * succeeds removes its row, the last removal asks the screen to close, and closing then announces
 * the changed schedule.
 */
#include "offeredshiftsviewmodel.h"

#include "myschedule/myscheduleservice.h"
#include "services/estimatedearingsservice.h"
#include "shell/launch/appnotifications.h"
#include "shell/offers/offersservice.h"
#include "myschedule/shiftitemtype.h"
#include "roster/configlookups.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/localized.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/errormodel.h"
#include "mobilecore/util/estimatedearningsformatter.h"
#include "mobilecore/util/notificationcenter.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertbutton.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

namespace {

// Used for the offers and for the shifts alike: an offer whose shift lies outside the shifts'
// interval would find no match and get no row.
constexpr int offeredShiftsWeeks = 22;

QCoro::Task<std::vector<OfferModelDTO>> offeredShiftsActiveOffers(
    OfferedShiftsViewModel::Dependencies deps, RefreshPolicy policy)
{
    std::vector<OfferModelDTO> active;
    const auto interval = deps.auth->workInterval(offeredShiftsWeeks);
    // Without a work interval the result is an empty list, not an error, so the caller sees it as
    // no offers.
    if (!interval)
        co_return active;
    // The interval's ends are instants, and the day they fall on depends on the zone: 02:00 UTC on
    // 5 January is still 4 January in New York.
    const DateFormatter fmt = dateClientTz(deps.auth->clientTimeZoneName());
    auto load = deps.offersService->getOffersForPeriod(
        deps.auth->userId(), fmt.string(interval->first), fmt.string(interval->second), policy);
    const std::vector<OfferModelDTO> offers = co_await std::move(load);
    std::ranges::copy_if(offers, std::back_inserter(active), &OfferModelDTO::active);
    co_return active;
}

QCoro::Task<MyScheduleServiceProtocol::Shifts> offeredShiftsShifts(OfferedShiftsViewModel::Dependencies deps)
{
    const auto interval = deps.auth->workInterval(offeredShiftsWeeks);
    if (!interval)
        co_return MyScheduleServiceProtocol::Shifts();
    auto load = deps.myScheduleService->fetchShifts(RefreshPolicy::reload, interval->first, interval->second, 0);
    auto shifts = co_await std::move(load);
    co_return shifts;
}

// Joins each offer to its shift by id and leaves out an offer with no matching shift, no known day
// part or no computable times. Offers for shifts 7, 8 and 9 with only 7 and 9 in `offered` give at
// most two rows. The entries of `offered` are dereferenced unchecked, so the caller must filter
// out nulls.
QList<OfferedShiftRow> offeredShiftRows(const std::vector<OfferModelDTO> &offers,
    const std::vector<ShiftDTOPtr> &offered, const ScheduleConfigDTO &config, const QString &zone)
{
    const DateFormatter day = mediumDateFormatter(zone);
    const DateFormatter time = timeFormatter(zone);
    QList<OfferedShiftRow> rows;
    for (const OfferModelDTO &offer : offers) {
        const auto shift
            = std::ranges::find_if(offered, [&](const ShiftDTOPtr &s) { return s->shiftID == offer.shiftId; });
        if (shift == offered.end())
            continue;
        const ShiftDTO &s = **shift;
        const DayPartDTOPtr part = dayPartById(config.dayParts, s.dayPartID);
        if (!part)
            continue;
        const auto times = ShiftItemType::duration(s, zone);
        if (!times)
            continue;
        OfferedShiftRow row;
        row.shiftId = s.shiftID;
        row.dayPart = part->name;
        // The date is taken from the start alone: a shift from 22:00 to 06:00 shows the day it
        // begins, then both times on the second line.
        row.duration = day.string(times->first) + QLatin1Char('\n') + time.string(times->first) + QStringLiteral(" - ")
            + time.string(times->second);
        row.jobLocationCost
            = config.getJobLocationDispayString(s.jobID, s.roleID) + EstimatedEarningsFormatter::format(s.totalCost);
        row.dateStart = times->first;
        rows.push_back(std::move(row));
    }
    // Stable, so shifts that start at the same moment keep the order of their offers.
    std::ranges::stable_sort(rows, {}, &OfferedShiftRow::dateStart);
    return rows;
}

QCoro::Task<QList<OfferedShiftRow>> offeredShiftsLoad(OfferedShiftsViewModel::Dependencies deps)
{
    auto offersLoad = offeredShiftsActiveOffers(deps, RefreshPolicy::useCache);
    const std::vector<OfferModelDTO> offers = co_await std::move(offersLoad);

    // Both tasks are started before either is awaited, so the two fetches overlap. Each is wrapped
    // so that its failure is held until both have ended.
    auto configTask = deps.myScheduleService->fetchScheduleConfig(RefreshPolicy::reload);
    auto shiftsTask = offeredShiftsShifts(deps);
    auto configLoad = settle(std::move(configTask), std::shared_ptr<const ScheduleConfigDTO>());
    auto shiftsLoad = settled(std::move(shiftsTask));
    const std::shared_ptr<const ScheduleConfigDTO> config = co_await std::move(configLoad);
    auto shiftsOutcome = co_await std::move(shiftsLoad);
    const MyScheduleServiceProtocol::Shifts shifts = shiftsOutcome.take();
    // Day parts and job locations are looked up in the configuration, so without it no row can be
    // built and the list comes back empty.
    if (!config)
        co_return QList<OfferedShiftRow>();

    std::vector<ShiftDTOPtr> offered;
    std::ranges::copy_if(shifts, std::back_inserter(offered), [](const ShiftDTOPtr &s) { return s && s->offered; });
    // Has to finish before the rows are built, since their text includes each shift's `totalCost`.
    if (deps.estimatedEaringsService && !offered.empty()) {
        auto costs = deps.estimatedEaringsService->updateOfferedShiftWithCost(offered);
        co_await std::move(costs);
    }
    co_return offeredShiftRows(offers, offered, *config, deps.auth->clientTimeZoneName());
}

} // namespace

// The error handler reads `m_failureTitle` when a run fails, not when it starts, so each run must
// set the title beforehand. Without an alert presenter nothing is shown.
OfferedShiftsViewModel::OfferedShiftsViewModel(Dependencies dependencies, OffersDesignType designType, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_designType(designType)
    , m_request(this, [this](const std::exception_ptr &error) {
        if (!m_deps.alerts)
            return;
        Alert alert;
        alert.title = m_failureTitle;
        alert.message = localizedDescription(error);
        alert.buttons = {AlertButton::ok()};
        m_deps.alerts->present(std::move(alert));
    })
{
}

OfferedShiftsViewModel::~OfferedShiftsViewModel() = default;

void OfferedShiftsViewModel::showActivityWhileBusy()
{
    m_activity.setSpinner(m_deps.spinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
    // The connection reports only later changes; this call picks up a request that is already
    // running.
    m_activity.setShown(m_request.isBusy());
}

// This and the next two texts treat every design other than the pre-approved one as individual
// offers.
QString OfferedShiftsViewModel::title() const
{
    return m_designType == OffersDesignType::PreapprovedOffersUI ? localized("Pre-approved Offers")
                                                                 : localized("Offered Shifts Available");
}

QString OfferedShiftsViewModel::cellTitle() const
{
    return m_designType == OffersDesignType::PreapprovedOffersUI ? localized("Pre-approved Offer")
                                                                 : localized("Offered Shift");
}

QString OfferedShiftsViewModel::rejectButtonTitle() const
{
    return m_designType == OffersDesignType::PreapprovedOffersUI ? localized("Decline") : localized("Reject");
}

// Bypasses `m_request`, so the caller gets the exception itself, no alert appears and the busy
// state does not change.
QCoro::Task<std::vector<OfferModelDTO>> OfferedShiftsViewModel::fetchOffers(RefreshPolicy policy)
{
    return offeredShiftsActiveOffers(m_deps, policy);
}

void OfferedShiftsViewModel::fetchModels()
{
    m_failureTitle = localized("Error");
    // `loaded` is emitted after success and failure alike, so a listener waiting for the end is
    // not left hanging. A failure leaves the rows as they were; on success they are replaced
    // before the signal.
    m_request.run([deps = m_deps] { return offeredShiftsLoad(deps); },
        [this](QList<OfferedShiftRow> rows) {
            m_models.setItems(std::move(rows));
            Q_EMIT loaded();
        },
        [this](const std::exception_ptr &) { Q_EMIT loaded(); });
}

// The id arrives as text because QML numbers cannot hold every 64-bit value; text that does not
// parse is ignored.
void OfferedShiftsViewModel::accept(const QString &shiftId)
{
    if (const auto id = qmlid::parse(shiftId))
        answer(*id, true);
}

void OfferedShiftsViewModel::reject(const QString &shiftId)
{
    if (const auto id = qmlid::parse(shiftId))
        answer(*id, false);
}

void OfferedShiftsViewModel::answer(std::int64_t shiftId, bool accept)
{
    // An answer given during a load or another answer is dropped, not queued, so a double tap
    // sends only one.
    if (m_request.isBusy())
        return;
    // A failed answer is told under the pick-up title, a reject's too.
    m_failureTitle = localized("Shift Pickup");
    // The row goes only once the service has succeeded, and is found by shift id, not by a
    // position remembered from the tap.
    m_request.run([service = m_deps.offersService, shiftId,
                      accept] { return accept ? service->acceptOffer(shiftId) : service->rejectOffer(shiftId); },
        [this, shiftId] { removeModel(shiftId); });
}

// Edits a copy of the rows and publishes it whole. With rows 7 and 9, removing 7 leaves the screen
// open; removing 9 then empties the list and sets `m_dismiss`. An unknown id returns before the
// schedule is marked as changed.
void OfferedShiftsViewModel::removeModel(std::int64_t shiftId)
{
    QList<OfferedShiftRow> rows = m_models.items();
    const auto row = std::ranges::find(rows, shiftId, &OfferedShiftRow::shiftId);
    if (row == rows.end())
        return;
    rows.erase(row);
    m_updateScheduleNeeded = true;
    const bool last = rows.isEmpty();
    m_models.setItems(std::move(rows));
    // `m_dismiss` is never set back, so the signal comes at most once per model. A load that
    // yields no rows does not set it.
    if (last && !m_dismiss) {
        m_dismiss = true;
        Q_EMIT dismissChanged();
    }
}

void OfferedShiftsViewModel::screenClosed()
{
    // Rejecting counts as well as accepting, since both remove a row. If nothing was answered, no
    // notification is posted and the schedule screens are not made to reload.
    if (m_updateScheduleNeeded && m_deps.notificationCenter)
        m_deps.notificationCenter->post(AppNotifications::scheduleChanged());
}

} // namespace kv
