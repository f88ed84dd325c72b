// The day's answers to what waits on its shifts: pick-ups, releases and swaps withdrawn or answered, and the
// offers the store makes taken or declined. Each goes through the older data cache or the offers service,
// then the schedule reloads and the day is rebuilt from it.
#include "olderscheduledayviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulesupport.h"

#include "datacache/kvdatacache.h"
#include "models/shift.h"
#include "services/olderroadfailure.h"
#include "shell/offers/offersservice.h"

#include "foundation/localized.h"
#include "uicomponents/alerts/alert.h"

#include <QCoro/QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

// Works from the id alone and does not look the shift up in the schedule first; an id that is no
// number sends nothing.
void OlderScheduleDayViewController::cancelPendingPickup(const QString &shiftId)
{
    const auto id = olderschedule::shiftNumber(shiftId);
    if (!id)
        return;
    sendTrade([id = *id](KVDataCache &cache, QDate date) { return cache.tradeCancelPickupShift(id, date); });
}

// Common road of the trades in this file. The caller hands over a function that starts the cache
// call; this method supplies the cache and the day and runs it on m_request, which the bulk offers
// share.
void OlderScheduleDayViewController::sendTrade(std::function<QCoro::Task<bool>(KVDataCache &cache, QDate date)> send)
{
    // Without a cache nothing is sent and no reload follows.
    QPointer<KVDataCache> cache(m_host.scheduleHelper().dataCache());
    if (!cache)
        return;
    const QDate date = m_date;
    // Answered or not, the list reloads: a trade the server refused may still have changed the shift.
    m_request.run([cache, date, send] { return fromOlderRoad(send(*cache, date)); },
        [this](bool) { m_host.reloadSchedule(); }, [this](const std::exception_ptr &) { m_host.reloadSchedule(); });
}

void OlderScheduleDayViewController::cancelRelease(const QString &shiftId)
{
    const auto shift = ownShift(shiftId);
    const auto id = olderschedule::shiftNumber(shiftId);
    // The range test leans on the order of the state enum: released, releasedAccepted,
    // releasedDirectly and directReleaseAccepted have to stay within these bounds, as
    // appendOwnRows offers the cancel for those four.
    if (!shift || !id || shift->getState() < older::Shift::released
        || shift->getState() > older::Shift::directReleaseAccepted)
        return;
    analytics().logShiftDetailsCancelReleaseClicked();
    sendTrade([id = *id](KVDataCache &cache, QDate date) { return cache.tradeCancelReleaseShift(id, date); });
}

// Finds which trade number stands for the swap, then withdraws it through the same cache call as a
// release. That call gets the trade's number here, where cancelRelease passes the shift's.
void OlderScheduleDayViewController::cancelSwap(const QString &shiftId)
{
    const auto shift = ownShift(shiftId);
    if (!shift)
        return;
    // A swap the user asked for is withdrawn by its own trade; an accepted offer by the offer's.
    std::optional<std::int64_t> trade;
    const int state = shift->getState();
    if (state == older::Shift::requestedSwap || state == older::Shift::requestedSwapAccepted)
        trade = olderschedule::shiftNumber(shift->tradeId.value_or(QString()));
    else if (state == older::Shift::swapsAccepted)
        if (const auto accepted = olderschedule::acceptedSwapOffer(*shift))
            trade = olderschedule::shiftNumber(accepted->first);
    // Still empty for a state without a swap to withdraw, for an accepted swap whose offer is not
    // found, and for a trade id that is no number.
    if (!trade)
        return;
    analytics().logShiftDetailsCancelSwapClicked();
    sendTrade([trade = *trade](KVDataCache &cache, QDate date) { return cache.tradeCancelReleaseShift(trade, date); });
}

// Takes one coworker's offer for the user's shift. Both numbers are sent: the shift given away and
// the trade that offers the other one.
void OlderScheduleDayViewController::acceptSwapOffer(const QString &shiftId, const QString &tradeId)
{
    const auto shift = ownShift(shiftId);
    const auto id = olderschedule::shiftNumber(shiftId);
    const auto trade = olderschedule::shiftNumber(tradeId);
    // The offer must still be listed on the shift. A reload may have removed it since the row was
    // built, and then the tap does nothing.
    if (!shift || !id || !trade || !shift->inboundSwaps || !shift->inboundSwaps->contains(tradeId))
        return;
    analytics().logMyScheduleAcceptSwapClicked();
    sendTrade([id = *id, trade = *trade](
                  KVDataCache &cache, QDate date) { return cache.tradeAcceptSwapShift(id, trade, date); });
}

void OlderScheduleDayViewController::denySwapOffer(const QString &shiftId, const QString &tradeId)
{
    const auto shift = ownShift(shiftId);
    const auto trade = olderschedule::shiftNumber(tradeId);
    if (!shift || !trade || !shift->inboundSwaps || !shift->inboundSwaps->contains(tradeId))
        return;
    analytics().logMyScheduleDenySwapClicked();
    // Denying cancels the offer's trade, never the user's own shift.
    sendTrade([trade = *trade](KVDataCache &cache, QDate date) { return cache.tradeCancelReleaseShift(trade, date); });
}

// Acts just while the request is unanswered; an accepted one has another state and is left alone.
// Declining below tests isDirectPickup instead of this single state.
void OlderScheduleDayViewController::acceptPickupRequest(const QString &shiftId)
{
    const auto shift = ownShift(shiftId);
    const auto id = olderschedule::shiftNumber(shiftId);
    if (!shift || !id || shift->getState() != older::Shift::requestedDirectPickup)
        return;
    sendTrade([id = *id](KVDataCache &cache, QDate date) { return cache.tradePickupShift(id, QString(), date); });
}

void OlderScheduleDayViewController::declinePickupRequest(const QString &shiftId)
{
    const auto shift = ownShift(shiftId);
    const auto id = olderschedule::shiftNumber(shiftId);
    if (!shift || !id || !olderschedule::isDirectPickup(*shift))
        return;
    sendTrade([id = *id](KVDataCache &cache, QDate date) { return cache.tradeCancelPickupShift(id, date); });
}

// Shared by acceptOffer and rejectOffer. The shift is read from the schedule again and must still
// be marked as offered, so an ordinary open shift cannot be answered this way.
void OlderScheduleDayViewController::answerOffer(const QString &shiftId, bool accept)
{
    const auto shift = availableShift(shiftId);
    const auto id = olderschedule::shiftNumber(shiftId);
    const std::shared_ptr<OffersServiceProtocol> offers = m_host.scheduleHelper().offersService();
    if (!shift || !shift->offered || !id || !offers)
        return;
    // Runs on m_offerRequest rather than m_request, so a failure is shown under the pick-up title
    // set in the constructor. The schedule reloads only after success.
    m_offerRequest.run(
        [offers, id = *id, accept] { return accept ? offers->acceptOffer(id) : offers->rejectOffer(id); },
        [this] { m_host.reloadSchedule(); });
}

void OlderScheduleDayViewController::acceptOffer(const QString &shiftId)
{
    answerOffer(shiftId, true);
}

void OlderScheduleDayViewController::rejectOffer(const QString &shiftId)
{
    answerOffer(shiftId, false);
}

// First of up to two steps. The helper tries to take the offer and returns either nothing, meaning
// it was taken, or the text of the violations, which is put to the user and may lead to
// confirmBulkOffer.
void OlderScheduleDayViewController::acceptBulkOffer(const QString &shiftId)
{
    const std::shared_ptr<older::Shift> shift = bulkOfferShift(shiftId);
    const auto id = olderschedule::shiftNumber(shiftId);
    if (!shift || !shift->start || !id)
        return;
    // Copied out so that the request holds a plain value and does not depend on the shift object
    // after a reload.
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
            // The alert may outlast the day, so its button holds a guarded pointer and the shift's
            // id, not the shift.
            alert.buttons.push_back(
                AlertButton{localized("Confirm"), AlertButton::Style::defaultStyle, [day = QPointer(this), shiftId] {
                                if (day)
                                    day->confirmBulkOffer(shiftId);
                            }});
            m_host.presentScreenAlert(std::move(alert));
        });
}

// Second step, reached from the alert: takes the offer without asking about violations again.
void OlderScheduleDayViewController::confirmBulkOffer(const QString &shiftId)
{
    const auto id = olderschedule::shiftNumber(shiftId);
    // Looked up once more because the schedule or the store's setting may have changed while the
    // alert was open.
    if (!id || !bulkOfferShift(shiftId))
        return;
    m_request.run(
        [this, id = *id] { return m_host.scheduleHelper().acceptBulkOffer(id); }, [this] { m_host.reloadSchedule(); });
}

// Needs no confirmation. Like accepting, it does nothing once the offer is no longer listed.
void OlderScheduleDayViewController::declineBulkOffer(const QString &shiftId)
{
    const auto id = olderschedule::shiftNumber(shiftId);
    if (!id || !bulkOfferShift(shiftId))
        return;
    m_request.run(
        [this, id = *id] { return m_host.scheduleHelper().declineBulkOffer(id); }, [this] { m_host.reloadSchedule(); });
}

} // namespace kv
