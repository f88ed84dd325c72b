// What the day tells the analytics: the event of the day's first row, sent once the day shows all it has,
// and the logger the day's buttons record through.
#include "olderscheduledayviewcontroller.h"

#include "myschedulehelper.h"
#include "olderschedulesupport.h"

#include "models/shift.h"
#include "roster/mealbreakplanning.h"

#include "dto/schedule/shiftnotedto.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

// Picks the event rebuild stores in m_viewed for the first own shift that has one. An empty result
// makes rebuild try the next shift, so a day that opens with a requested direct pick-up can still
// be told by a later shift.
std::optional<OlderScheduleDayViewController::ViewedEvent> OlderScheduleDayViewController::viewedEventFor(
    const older::Shift &shift, const QString &time) const
{
    ViewedEvent event;
    event.facts.time = time;
    event.facts.schedule = shift.scheduleJob;
    event.facts.job = shift.jobJob;
    event.facts.location = shift.loc;
    MyScheduleHelper &helper = m_host.scheduleHelper();
    // This must come before the state is read: another store's shift is told as such whatever its
    // state, and without positions, meals, breaks or notes.
    if (dynamic_cast<const older::SharedShift *>(&shift)) {
        event.state = u"other store"_s;
        return event;
    }
    switch (shift.getState()) {
    case older::Shift::none: {
        event.state = u"scheduled"_s;
        event.facts.position = positionsText(shift);
        // With no plan the meals and breaks facts are left unset, which differs from a plan
        // without either, where both are set to false.
        if (const auto plan = helper.mealBreakPlan(shift)) {
            const auto has = [&](BreakType type) {
                return std::ranges::any_of(
                    *plan, [type](const MBPCountPtr &count) { return count && count->breakType() == type; });
            };
            event.facts.meals = has(BreakType::meal);
            event.facts.breaks = has(BreakType::rest);
        }
        const auto note = helper.shiftNote(shift.shiftId);
        event.facts.notes = note && !note->note.isEmpty();
        // An untraded shift leaves here, so the estimated earnings fact below is set just for the
        // traded states.
        return event;
    }
    case older::Shift::released:
        event.state = u"Released, Pending pick up"_s;
        break;
    case older::Shift::releasedAccepted:
    case older::Shift::releasedDirectly:
    case older::Shift::directReleaseAccepted:
        event.state = u"Picked up, Pending approval"_s;
        break;
    case older::Shift::requestedSwap:
        event.state = u"Swap Requested"_s;
        break;
    case older::Shift::requestedSwapAccepted:
    case older::Shift::swapsAccepted:
        event.state = u"Swapped Pending Approve"_s;
        break;
    case older::Shift::swapsPending:
        event.state = u"Swapped Pending Accept"_s;
        break;
    default:
        // A pick-up asked of the user tells nothing of its own.
        return std::nullopt;
    }
    event.facts.estimatedEarings = helper.auth().showShiftCostInfo();
    return event;
}

AnalyticsEventLogger OlderScheduleDayViewController::analytics() const
{
    return AnalyticsEventLogger([logger = m_host.analytics()] { return logger; });
}

// Sends the day's event at most once per controller. loadShiftDetails calls it after its last
// rebuild, so m_viewed already reflects the positions and the meal break plan.
void OlderScheduleDayViewController::logViewed()
{
    if (m_viewedLogged || !m_viewed)
        return;
    // Set before sending, and not when m_viewed is empty: a call that had nothing to tell leaves
    // the event open for a later one.
    m_viewedLogged = true;
    if (m_viewed->available)
        analytics().logAvailableShiftsViewed(m_viewed->shiftCount, m_viewed->filters);
    else
        analytics().logShiftDetailsViewed(m_viewed->state, m_viewed->facts, std::nullopt, std::nullopt);
}

} // namespace kv
