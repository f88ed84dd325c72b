/*
 * Drives the sheet that swaps one of the user's shifts for a coworker's. load() refreshes the
 * candidates in the data cache, priceCandidates() adds their costs where the user may see them,
 * and showCandidates() turns them into rows. chooseShift() then holds one candidate in m_with, the
 * reason methods shape what goes with it, and done() asks for confirmation before send() submits
 * the swap. The candidates stay in the helper's cache and are read from there again at each step.
 * The work runs through m_request, and while it is busy cancel(), closeWith() and done() do
 * nothing.
 */
#include "olderscheduleswapviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulesupport.h"

#include "datacache/kvdatacache.h"
#include "models/schedule.h"
#include "models/shift.h"
#include "models/availableshiftsparser.h"
#include "services/estimatedearingsservice.h"
#include "services/olderroadfailure.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/utilities/shiftcostdisplay.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"

#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimeZone>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace kv {

OlderScheduleSwapViewController::OlderScheduleSwapViewController(
    OlderScheduleHost &host, Shift shift, std::function<void()> close, QObject *parent)
    : QObject(parent), m_host(host), m_shift(std::move(shift)), m_close(std::move(close)), m_request(this, &m_alerts)
{
    m_host.trackScreen(u"Swap Shift Screen"_s);
}

OlderScheduleSwapViewController::~OlderScheduleSwapViewController() = default;

QStringList OlderScheduleSwapViewController::reasonTitles()
{
    return olderschedule::reasonTitles();
}

QString OlderScheduleSwapViewController::confirmationText()
{
    return localized("You have initiated a shift swap. The other person will need to accept this swap and a manager "
                     "will need to approve it before you are no longer responsible for this shift.");
}

void OlderScheduleSwapViewController::load()
{
    const auto id = olderschedule::shiftNumber(m_shift.shiftId);
    QPointer<KVDataCache> cache(m_host.scheduleHelper().dataCache());
    // An id that is not a number, or no cache, ends the load before any request: the rows and
    // m_loaded stay as they were.
    if (!id || !cache)
        return;
    const QDate date = m_shift.date;
    m_request.run(
        [cache, id = *id, date] {
            return cache->tradeLoadAvailableSwapsWithRefresh(KVDataCacheRefreshPolicy::always, id, date);
        },
        [this](KVDataCacheLoadResult result) {
            // A failed load is told; the list shows what the last good one brought.
            if (result.failed() && result.error)
                m_alerts.present(KVErrorAlertControllerFactory::errorAlertControllerWithError(result.error));
            // Reached after a failed answer too, as after an exception below, so the sheet still
            // gets its rows and m_loaded is set.
            priceCandidates();
        },
        [this](const std::exception_ptr &) { priceCandidates(); });
}

void OlderScheduleSwapViewController::priceCandidates()
{
    MyScheduleHelper &helper = m_host.scheduleHelper();
    const std::shared_ptr<EstimatedEaringsServiceProtocol> earnings = helper.estimatedEaringsService();
    KVDataCache *cache = helper.dataCache();
    const auto swaps = cache ? cache->availableSwapsParser() : nullptr;
    // Without the service, the right to see costs or a single candidate there is nothing to price,
    // and the rows are shown at once.
    if (!earnings || !helper.auth().showShiftCostInfo() || !swaps || swaps->allShifts.empty()) {
        showCandidates();
        return;
    }
    // The list holds its own shared pointers, so the shifts outlive the parser's list should that
    // be replaced while the pricing runs. Null entries are dropped here.
    std::vector<std::shared_ptr<older::Shift>> candidates;
    std::ranges::copy_if(swaps->allShifts, std::back_inserter(candidates), [](const auto &s) { return s != nullptr; });
    // The pricing writes nothing it cannot get: the list then shows without earnings.
    m_request.run([earnings, mine = m_shift.shift, candidates] { return earnings->updateWithCost(mine, candidates); },
        [this] { showCandidates(); }, [this](const std::exception_ptr &) { showCandidates(); });
}

void OlderScheduleSwapViewController::showCandidates()
{
    // Flag and rows are both set before the signal, so a view that reads them on changed() sees
    // them agree. An empty answer counts as loaded as well.
    m_loaded = true;
    fillRows();
    Q_EMIT changed();
}

QString OlderScheduleSwapViewController::dateText() const
{
    return olderschedule::localeDate(m_shift.date, "ddd, MMM d");
}

QString OlderScheduleSwapViewController::withShiftId() const
{
    // Empty while no candidate is chosen; the confirmation's OK relies on this to notice that the
    // choice was given up.
    return m_with ? m_with->shiftId : QString();
}

QString OlderScheduleSwapViewController::withTitle() const
{
    return m_with ? m_withPartName + u"  "_s + m_with->shiftDurationDisplayString(true) : QString();
}

QString OlderScheduleSwapViewController::withSubtitle() const
{
    if (!m_with)
        return {};
    // The candidate's own day, not m_shift.date: the list spans several days, so the two may
    // differ.
    const QDate day(int(m_with->year), int(m_with->month), int(m_with->day));
    return olderschedule::localeDate(day, "ddd, MMM d") + u" · "_s + m_with->ownerName.value_or(QString()) + u"\n"_s
        + ShiftCostDisplay::getScheduleJobLocationCostDisplayString(*m_with);
}

// Rebuilds the whole list from the cache: for each day with shifts a header, then its shifts, or a
// single placeholder row when that gives nothing.
void OlderScheduleSwapViewController::fillRows()
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto swaps = cache ? cache->availableSwapsParser() : nullptr;
    const auto schedule = cache ? cache->shiftEmpParser() : nullptr;
    const bool withEnd = m_host.scheduleHelper().auth().hasEmployeePermission(KV_PERM::showShiftEndTimes);
    QList<OlderScheduleSwapRow> rows;
    if (swaps) {
        // Days in ascending order, as the answer's map keeps them.
        for (const auto &[day, shifts] : swaps->shiftsByDay) {
            if (shifts.empty())
                continue;
            // Read in UTC so that the device's zone cannot move a header to a neighbouring day:
            // 86400000 ms is 1970-01-02 everywhere, where a local reading west of Greenwich would
            // give January 1.
            const QDate date = QDateTime::fromMSecsSinceEpoch(qint64(day.toUDate()), QTimeZone::utc()).date();
            OlderScheduleSwapRow header;
            header.header = true;
            // The key is the row's identity when lists are compared. The prefixes keep headers,
            // shifts and the placeholder apart, as in "day-2027-06-14" beside "swap-" and a
            // shift's id.
            header.key = u"day-"_s + date.toString(Qt::ISODate);
            header.title = olderschedule::localeDate(date, "ddd, MMM d");
            rows.push_back(std::move(header));
            for (const older::ShiftPtr &shift : shifts) {
                if (!shift)
                    continue;
                OlderScheduleSwapRow row;
                row.key = u"swap-"_s + shift->shiftId;
                row.shiftId = shift->shiftId;
                row.title = shift->shiftDurationDisplayString(withEnd);
                row.subtitle = ShiftCostDisplay::getScheduleJobLocationCostDisplayString(*shift);
                // The day part's name comes from the user's own schedule. Without a schedule or a
                // matching part, the row names the coworker alone.
                const older::ClientShift *part
                    = schedule ? older::ClientShift::clientShiftForID(schedule->dayParts, shift->partId) : nullptr;
                row.detail
                    = shift->ownerName.value_or(localized("No Name")) + (part ? u" · "_s + part->partName : QString());
                rows.push_back(std::move(row));
            }
        }
    }
    // Also the case when there is no parser yet. The placeholder keeps an empty shiftId, which
    // chooseShift() ignores.
    if (rows.isEmpty()) {
        OlderScheduleSwapRow none;
        none.key = u"none"_s;
        none.title = localized("No shifts are available to swap with.");
        rows.push_back(std::move(none));
    }
    m_rows.setItems(std::move(rows));
}

AnalyticsEventLogger OlderScheduleSwapViewController::analytics() const
{
    // The closure shares ownership of the logger, so copies of this object kept in an alert's
    // buttons can still record after the sheet is gone.
    return AnalyticsEventLogger([logger = m_host.analytics()] { return logger; });
}

void OlderScheduleSwapViewController::cancel()
{
    if (m_request.isBusy())
        return;
    // Recorded before m_close runs; nothing here touches the sheet after that call.
    analytics().logShiftSwapCancelClicked();
    if (m_close)
        m_close();
}

void OlderScheduleSwapViewController::chooseShift(const QString &shiftId)
{
    KVDataCache *cache = m_host.scheduleHelper().dataCache();
    const auto swaps = cache ? cache->availableSwapsParser() : nullptr;
    if (!swaps || shiftId.isEmpty())
        return;
    const auto found = std::ranges::find_if(
        swaps->allShifts, [&](const older::ShiftPtr &shift) { return shift && shift->shiftId == shiftId; });
    // An id no longer among the candidates leaves the present choice, reason and overlap
    // untouched.
    if (found == swaps->allShifts.end())
        return;
    analytics().logShiftSwapSelectShiftClicked();
    // A shared pointer, so the chosen shift stays readable even when a later load replaces the
    // cache's list.
    m_with = *found;
    const auto schedule = cache->shiftEmpParser();
    const older::ClientShift *part
        = schedule ? older::ClientShift::clientShiftForID(schedule->dayParts, m_with->partId) : nullptr;
    m_withPartName = part ? part->partName : QString();
    // Each choice starts afresh at code 0, "Personal", so neither a reason nor a text meant for
    // another candidate is sent along.
    m_reasonCode = 0;
    m_otherShown = false;
    m_reason.clear();
    // The shift given away never counts as an overlap.
    m_overlap
        = schedule ? olderschedule::overlapWithOwnShifts(*schedule, m_shift.date, *m_with, m_shift.shiftId) : QString();
    Q_EMIT changed();
}

void OlderScheduleSwapViewController::closeWith()
{
    if (!m_with || m_request.isBusy())
        return;
    analytics().logShiftSwapBackClicked();
    m_with.reset();
    m_otherShown = false;
    Q_EMIT changed();
    // Back on the list, it is asked for again: a coworker's shift may have gone meanwhile.
    load();
}

void OlderScheduleSwapViewController::chooseReason(int code)
{
    if (!m_with || code < 0 || code > olderschedule::otherReasonCode)
        return;
    // "Other" opens the text step without touching m_reasonCode. After choosing 2, then 5,
    // closeOther() leaves 2 as the reason that done() sends.
    if (code == olderschedule::otherReasonCode)
        m_otherShown = true;
    else
        m_reasonCode = code;
    Q_EMIT changed();
}

void OlderScheduleSwapViewController::closeOther()
{
    if (!m_otherShown)
        return;
    m_otherShown = false;
    Q_EMIT changed();
}

bool OlderScheduleSwapViewController::setReason(const QString &reason)
{
    // 256 units pass and 257 are refused; a refusal keeps the earlier text and emits nothing, so
    // the caller has to act on the answer.
    if (!olderschedule::acceptsReasonLength(reason.size()))
        return false;
    // The same text again emits nothing, so a field that writes back what it was given starts no
    // further round of updates.
    if (reason != m_reason) {
        m_reason = reason;
        Q_EMIT changed();
    }
    return true;
}

void OlderScheduleSwapViewController::done()
{
    if (!m_with || m_request.isBusy())
        return;
    // Written words are sent as the reason "Other"; a chosen reason goes without text.
    const int code = m_otherShown ? olderschedule::otherReasonCode : m_reasonCode;
    const QString reason = m_otherShown ? m_reason : QString();
    // Id, code and text are copied now, since the sheet's state may change while the alert is
    // open. OK sends these copies, so what goes out is what the user confirmed.
    const QString withId = m_with->shiftId;
    const bool withEnd = m_host.scheduleHelper().auth().hasEmployeePermission(KV_PERM::showShiftEndTimes);
    const AnalyticsEventLogger logger = analytics();
    logger.logShiftSwapDoneClicked(m_shift.shift ? m_shift.shift->shiftDurationDisplayString(withEnd) : QString(),
        m_with->shiftDurationDisplayString(withEnd), olderschedule::reasonAnalyticsName(code),
        m_otherShown ? std::optional(m_reason) : std::nullopt);
    Alert alert;
    alert.title = confirmationText();
    alert.accessibilityIdentifier = u"olderScheduleSwapConfirmation"_s;
    alert.buttons.push_back(AlertButton{
        localized("Cancel"), AlertButton::Style::cancel, [logger] { logger.logShiftSwapConfirmationCancelClicked(); }});
    // The weak pointer covers a sheet destroyed while the alert is open: OK is then still
    // recorded, but nothing is sent.
    alert.buttons.push_back(AlertButton{
        localized("OK"), AlertButton::Style::defaultStyle, [sheet = QPointer(this), withId, code, reason, logger] {
            logger.logShiftSwapConfirmationOkClicked();
            // Only the swap the user confirmed: the sheet may have moved on meanwhile.
            if (sheet && sheet->withShiftId() == withId)
                sheet->send(code, reason);
        }});
    m_alerts.present(std::move(alert));
}

void OlderScheduleSwapViewController::send(int reasonCode, const QString &reason)
{
    const auto shiftId = olderschedule::shiftNumber(m_shift.shiftId);
    const auto withId = olderschedule::shiftNumber(withShiftId());
    QPointer<KVDataCache> cache(m_host.scheduleHelper().dataCache());
    // Both ids must be numbers and the cache must exist, otherwise nothing is sent and the sheet
    // stays open.
    if (!shiftId || !withId || !cache)
        return;
    const QDate date = m_shift.date;
    m_request.run([cache, id = *shiftId, with = *withId, reason, reasonCode,
                      date] { return fromOlderRoad(cache->tradeSwapShift(id, with, reason, reasonCode, date)); },
        [this](bool taken) {
            // A swap that was not taken keeps the sheet, the chosen shift and the reason, so the
            // user can try again.
            if (!taken)
                return;
            // The reload is started while the sheet is still there to reach the host; closing
            // comes last, as the sheet may not outlive it.
            m_host.reloadSchedule();
            if (m_close)
                m_close();
        });
}

} // namespace kv
