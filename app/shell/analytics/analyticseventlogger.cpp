/*
 * Turns each user action into an event with a set of text properties. Simple page views and clicks
 * pass through pageViewed() and buttonClicked(), richer ones build their own properties, and
 * nearly all end in log(), which looks up the current logger. The object keeps no record of
 * events, only the source of the logger. Page and button names are untranslated literals, so a
 * page is reported under the same name in every language.
 */
#include "shell/analytics/analyticseventlogger.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

using P = AnalyticsProperty;

QString flagText(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

// Job, location and position are left out when empty.
AnalyticsEventLogger::Text nonEmpty(const AnalyticsEventLogger::Text &text)
{
    // Absent and empty both become none; a text of spaces alone counts as filled.
    return text && !text->isEmpty() ? text : std::nullopt;
}

// With true the name equals the one logAvailableShiftsViewed() reports, so clicks on details
// opened there are counted under that page.
QString shiftDetailsPage(bool isOnAvailableShifts)
{
    return isOnAvailableShifts ? u"Available Shifts"_s : u"Shift Details"_s;
}

// Fills in a map the caller has started and replaces any value already under the same keys. Time
// and schedule go in as they are, even when empty, while job, location and position are filtered.
// Earnings, meals, breaks and notes are reported as flags, so no amount or note text enters the
// event.
void addShiftFacts(AnalyticsEventProperties &properties, const AnalyticsEventLogger::ShiftFacts &shift)
{
    properties[P::shiftTime] = shift.time;
    properties[P::schedule] = shift.schedule;
    properties[P::job] = nonEmpty(shift.job);
    properties[P::location] = nonEmpty(shift.location);
    properties[P::position] = nonEmpty(shift.position);
    properties[P::estimatedEarnings] = flagText(shift.estimatedEarings);
    properties[P::meals] = flagText(shift.meals);
    properties[P::breaks] = flagText(shift.breaks);
    properties[P::notes] = flagText(shift.notes);
}

} // namespace

// The source may be empty; each event is then dropped without an error.
AnalyticsEventLogger::AnalyticsEventLogger(LoggerSource logger) : m_logger(std::move(logger))
{
}

// Two cases end without a send: no source was given, or the source has no logger at this moment.
// The event is dropped and not queued, so one logged before a logger is registered does not turn
// up later.
void AnalyticsEventLogger::log(AnalyticsEvent event, const AnalyticsEventProperties &properties) const
{
    // Asked on every call: the logger registered now is the one that counts.
    if (const auto logger = m_logger ? m_logger() : nullptr)
        logger->log(event, properties);
}

// For pages that report nothing but their name; a page with more facts builds its own properties
// and calls log().
void AnalyticsEventLogger::pageViewed(const QString &pageName) const
{
    log(AnalyticsEvent::pageViewed, {{P::pageName, pageName}});
}

// `where` chooses the property that carries the page name: P::pageName for a page, P::alert for a
// confirmation. A tap on OK in the swap confirmation thus goes out as alert "Shift Swap
// Confirmation" with button name "OK", and no page name.
void AnalyticsEventLogger::buttonClicked(AnalyticsProperty where, const QString &page, const QString &button) const
{
    log(AnalyticsEvent::buttonClicked, {{where, page}, {P::buttonName, button}});
}

// This and the plain page views after it differ only in the literal they pass. The literal is the
// reported name, so changing one starts a new page in the reports.
void AnalyticsEventLogger::logDashboardViewed() const
{
    pageViewed(u"Dashboard"_s);
}
void AnalyticsEventLogger::logAutoPickupAndReleaseViewed() const
{
    pageViewed(u"Auto Pickup/Release"_s);
}
void AnalyticsEventLogger::logTimeOffAndRequestsViewed() const
{
    pageViewed(u"Time Off & Requests"_s);
}
void AnalyticsEventLogger::logMyAvailabilityViewed() const
{
    pageViewed(u"My Availability"_s);
}
void AnalyticsEventLogger::logStaffViewed() const
{
    pageViewed(u"Staff"_s);
}
void AnalyticsEventLogger::logMessagingViewed() const
{
    pageViewed(u"Messaging"_s);
}
void AnalyticsEventLogger::logApprovalsViewed() const
{
    pageViewed(u"Approvals"_s);
}
void AnalyticsEventLogger::logStoreLogsViewed() const
{
    pageViewed(u"Store Logs"_s);
}
void AnalyticsEventLogger::logTaskListsViewed() const
{
    pageViewed(u"Task Lists"_s);
}
void AnalyticsEventLogger::logToDoViewed() const
{
    pageViewed(u"ToDo"_s);
}
void AnalyticsEventLogger::logProformaViewed() const
{
    pageViewed(u"Proforma"_s);
}
void AnalyticsEventLogger::logEventsViewed() const
{
    pageViewed(u"Events"_s);
}
void AnalyticsEventLogger::logTrainingViewed() const
{
    pageViewed(u"Training"_s);
}
void AnalyticsEventLogger::logLaunchWebClockViewed() const
{
    pageViewed(u"Launch WebClock"_s);
}
void AnalyticsEventLogger::logLaborDashboardViewed() const
{
    pageViewed(u"Labor Dashboard"_s);
}
void AnalyticsEventLogger::logOstrelViewed() const
{
    pageViewed(u"Ostrel"_s);
}
void AnalyticsEventLogger::logMyScheduleViewed() const
{
    pageViewed(u"My Schedule"_s);
}

// The properties are built in steps because addShiftFacts() needs a map to fill. It writes neither
// the state nor the two names added after it, so the steps do not overwrite each other.
void AnalyticsEventLogger::logShiftDetailsViewed(
    const QString &state, const ShiftFacts &shift, const Text &pickupFrom, const Text &releaseTo) const
{
    AnalyticsEventProperties properties{{P::pageName, u"Shift Details"_s}, {P::shiftState, state}};
    addShiftFacts(properties, shift);
    // These two skip nonEmpty(): an empty text stays an empty text, and none stays none.
    // P::releasedTo is a different property from P::releaseTo, which logShiftReleaseDoneClicked()
    // sets to "employee" or "anyone".
    properties[P::pickupFrom] = pickupFrom;
    properties[P::releasedTo] = releaseTo;
    log(AnalyticsEvent::pageViewed, properties);
}

// The count is sent as plain digits without group separators, so 1200 becomes "1200", and 0 is
// reported like any other count. The filter flag tells whether, not which.
void AnalyticsEventLogger::logAvailableShiftsViewed(int shiftCount, bool filters) const
{
    log(AnalyticsEvent::pageViewed,
        {{P::pageName, u"Available Shifts"_s}, {P::shiftCount, QString::number(shiftCount)},
            {P::filters, flagText(filters)}});
}

// The Done and Cancel clicks of this page carry the store under the same property, so the three
// events can be set side by side.
void AnalyticsEventLogger::logSelectStoreViewed(const QString &storeName) const
{
    log(AnalyticsEvent::pageViewed, {{P::pageName, u"Select Store"_s}, {P::selectedStore, storeName}});
}

// The posted state is a text in the caller's wording, not a flag turned into "true" or "false".
void AnalyticsEventLogger::logMyScheduleStatusViewed(const QString &schedulePosted) const
{
    log(AnalyticsEvent::pageViewed, {{P::pageName, u"Schedule Status"_s}, {P::schedulesPosted, schedulePosted}});
}

void AnalyticsEventLogger::logAvailableShiftResetFiltersClicked() const
{
    buttonClicked(P::pageName, u"Available Shifts"_s, u" Reset Filters"_s);
}
void AnalyticsEventLogger::logShiftDetailsReleaseClicked() const
{
    buttonClicked(P::pageName, u"Shift Details"_s, u"Release"_s);
}
void AnalyticsEventLogger::logShiftDetailsCancelReleaseClicked() const
{
    buttonClicked(P::pageName, u"Shift Details"_s, u"Cancel Release"_s);
}
void AnalyticsEventLogger::logShiftDetailsSwapClicked() const
{
    buttonClicked(P::pageName, u"Shift Details"_s, u"Swap"_s);
}
void AnalyticsEventLogger::logShiftDetailsCancelSwapClicked() const
{
    buttonClicked(P::pageName, u"Shift Details"_s, u"Cancel Swap"_s);
}
// Accepting and denying a swap are reported under the page "Shift Details", together with the
// release and swap clicks above; look for them there and not under "My Schedule".
void AnalyticsEventLogger::logMyScheduleAcceptSwapClicked() const
{
    buttonClicked(P::pageName, u"Shift Details"_s, u"Accept Swap"_s);
}
void AnalyticsEventLogger::logMyScheduleDenySwapClicked() const
{
    buttonClicked(P::pageName, u"Shift Details"_s, u"Deny Swap"_s);
}
void AnalyticsEventLogger::logShiftSwapCancelClicked() const
{
    buttonClicked(P::pageName, u"Shift Swap"_s, u"Cancel"_s);
}
void AnalyticsEventLogger::logShiftSwapSelectShiftClicked() const
{
    buttonClicked(P::pageName, u"Shift Swap"_s, u"Select Shift"_s);
}
void AnalyticsEventLogger::logShiftSwapBackClicked() const
{
    buttonClicked(P::pageName, u"Shift Swap"_s, u"Back"_s);
}
// Sent under P::alert, which keeps this Cancel apart from the Cancel of the "Shift Swap" page
// itself. The release page and its confirmation are split the same way.
void AnalyticsEventLogger::logShiftSwapConfirmationCancelClicked() const
{
    buttonClicked(P::alert, u"Shift Swap Confirmation"_s, u"Cancel"_s);
}
void AnalyticsEventLogger::logShiftSwapConfirmationOkClicked() const
{
    buttonClicked(P::alert, u"Shift Swap Confirmation"_s, u"OK"_s);
}
void AnalyticsEventLogger::logShiftReleaseCancelClicked() const
{
    buttonClicked(P::pageName, u"Shift Release"_s, u"Cancel"_s);
}
void AnalyticsEventLogger::logShiftReleaseConfirmationCancelClicked() const
{
    buttonClicked(P::alert, u"Shift Release Confirmation"_s, u"Cancel"_s);
}
void AnalyticsEventLogger::logShiftReleaseConfirmationOkClicked() const
{
    buttonClicked(P::alert, u"Shift Release Confirmation"_s, u"OK"_s);
}

// The flag changes the page name only; the button text is the same from both pages.
void AnalyticsEventLogger::logShiftDetailsBackButtonClicked(bool isOnAvailableShifts) const
{
    buttonClicked(P::pageName, shiftDetailsPage(isOnAvailableShifts), u"My Schedule (Back)"_s);
}
void AnalyticsEventLogger::logShiftDetailsWorkingThisDayClicked(bool isOnAvailableShifts) const
{
    buttonClicked(P::pageName, shiftDetailsPage(isOnAvailableShifts), u"Working this day"_s);
}
void AnalyticsEventLogger::logShiftDetailsNotWorkingThisDayClicked(bool isOnAvailableShifts) const
{
    buttonClicked(P::pageName, shiftDetailsPage(isOnAvailableShifts), u"NOT Working this day"_s);
}

// buttonClicked() has room for a page and a button, so a click with a third property calls log()
// itself. The action is passed on in the caller's wording.
void AnalyticsEventLogger::logShiftDetailsEmployeeContactClicked(bool isOnAvailableShifts, const QString &action) const
{
    log(AnalyticsEvent::buttonClicked,
        {{P::pageName, shiftDetailsPage(isOnAvailableShifts)}, {P::buttonName, u"Employee contact"_s},
            {P::action, action}});
}

void AnalyticsEventLogger::logShiftDetailsContactMethodClicked(bool isOnAvailableShifts, const QString &method) const
{
    log(AnalyticsEvent::buttonClicked,
        {{P::pageName, shiftDetailsPage(isOnAvailableShifts)}, {P::buttonName, u"Contact method"_s},
            {P::contactMethod, method}});
}

// Carries the same shift facts as logShiftDetailsViewed(), so a pickup can be compared with the
// view before it, but no shift state. In their place come the pickup's type and whom it is from,
// both required here.
void AnalyticsEventLogger::logPickupAvailableShift(
    const ShiftFacts &shift, const QString &pickupFrom, const QString &pickupType) const
{
    AnalyticsEventProperties properties{{P::pageName, u"Available Shifts"_s}, {P::buttonName, u"Pickup shift"_s}};
    addShiftFacts(properties, shift);
    properties[P::pickupFrom] = pickupFrom;
    properties[P::pickupType] = pickupType;
    log(AnalyticsEvent::buttonClicked, properties);
}

// Comments are optional and unfiltered: none stays none, and an empty text is passed on as empty.
void AnalyticsEventLogger::logShiftSwapDoneClicked(
    const QString &myShiftTime, const QString &swapShiftTime, const QString &reason, const Text &comments) const
{
    log(AnalyticsEvent::buttonClicked,
        {{P::pageName, u"Shift Swap"_s}, {P::buttonName, u"Done"_s}, {P::myShift, myShiftTime},
            {P::swapShif, swapShiftTime}, {P::reason, reason}, {P::comments, comments}});
}

void AnalyticsEventLogger::logShiftReleaseDoneClicked(
    bool direct, bool entire, const QString &reason, const Text &comments) const
{
    // Both flags become words. With direct true and entire false the event says release to
    // "employee" and shift length "partial"; with the two reversed it says "anyone" and "entire
    // shift".
    log(AnalyticsEvent::buttonClicked,
        {{P::pageName, u"Shift Release"_s}, {P::buttonName, u"Done"_s},
            {P::releaseTo, direct ? u"employee"_s : u"anyone"_s},
            {P::shiftLength, entire ? u"entire shift"_s : u"partial"_s}, {P::reason, reason}, {P::comments, comments}});
}

void AnalyticsEventLogger::logSelectStoreDoneButtonClicked(const QString &storeName) const
{
    log(AnalyticsEvent::buttonClicked,
        {{P::pageName, u"Select Store"_s}, {P::buttonName, u"Done"_s}, {P::selectedStore, storeName}});
}

// A cancelled choice reports a store as well, so the button name is what tells it from a completed
// one.
void AnalyticsEventLogger::logSelectStoreCancelButtonClicked(const QString &storeName) const
{
    log(AnalyticsEvent::buttonClicked,
        {{P::pageName, u"Select Store"_s}, {P::buttonName, u"Cancel"_s}, {P::selectedStore, storeName}});
}

// Has no properties to send, so it calls the logger's one-argument form directly and must repeat
// the check that log() makes for a missing source or logger.
void AnalyticsEventLogger::logSelectedOpenHouseShiftEvent() const
{
    if (const auto logger = m_logger ? m_logger() : nullptr)
        logger->log(AnalyticsEvent::selectedOpenHouseShift);
}

void AnalyticsEventLogger::logSelectEmployeeHelpClicked() const
{
    buttonClicked(P::pageName, u"Select Employee"_s, u"Help"_s);
}

void AnalyticsEventLogger::logSelectEmployeeSearchClicked() const
{
    buttonClicked(P::pageName, u"Select Employee"_s, u"Search"_s);
}

// The view is reported under P::popup with the pop-up's title, while its click and swipe use the
// page name "Shift Release Pop-up". Following the pop-up from view to dismissal takes both names.
void AnalyticsEventLogger::logDirectReleaseOnboardingViewed() const
{
    log(AnalyticsEvent::pageViewed, {{P::popup, u"Choose who takes your shift"_s}});
}

void AnalyticsEventLogger::logDirectReleaseOnboardingGotItClicked() const
{
    buttonClicked(P::pageName, u"Shift Release Pop-up"_s, u"Got it"_s);
}

// A swipe is an event kind of its own and carries no button name, so counts of clicks do not
// include it.
void AnalyticsEventLogger::logDirectReleaseOnboardingSwiped() const
{
    log(AnalyticsEvent::swipeGesture, {{P::pageName, u"Shift Release Pop-up"_s}});
}

} // namespace kv
