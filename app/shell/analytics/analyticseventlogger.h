#pragma once

#include "mobilecore/util/analyticslogger.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

/**
 * The catalogue of product-analytics events the older screens record: one operation per page view or
 * button, each building its event and properties and handing them to the analytics logger registered at
 * the moment of the call (what reaches the analytics client is the logger's choice). Keeps no state.
 */
class AnalyticsEventLogger {
public:
    using Text = std::optional<QString>;
    /** The registered logger; may answer null, and then nothing is logged. */
    using LoggerSource = std::function<std::shared_ptr<AnalyticsLoggerProtocol>()>;

    explicit AnalyticsEventLogger(LoggerSource logger);

    // Page views without arguments.
    void logDashboardViewed() const;
    void logAutoPickupAndReleaseViewed() const;
    void logTimeOffAndRequestsViewed() const;
    void logMyAvailabilityViewed() const;
    void logStaffViewed() const;
    void logMessagingViewed() const;
    void logApprovalsViewed() const;
    void logStoreLogsViewed() const;
    void logTaskListsViewed() const;
    void logToDoViewed() const;
    void logProformaViewed() const;
    void logEventsViewed() const;
    void logTrainingViewed() const;
    void logLaunchWebClockViewed() const;
    void logLaborDashboardViewed() const;
    void logOstrelViewed() const;
    void logMyScheduleViewed() const;

    /** What the shift details show; job, location and position count as absent when empty. */
    struct ShiftFacts {
        Text time;
        Text schedule;
        Text job;
        Text location;
        Text position;
        bool estimatedEarings = false;
        bool meals = false;
        bool breaks = false;
        bool notes = false;
    };

    // Page views with arguments.
    void logShiftDetailsViewed(
        const QString &state, const ShiftFacts &shift, const Text &pickupFrom, const Text &releaseTo) const;
    void logAvailableShiftsViewed(int shiftCount, bool filters) const;
    void logSelectStoreViewed(const QString &storeName) const;
    void logMyScheduleStatusViewed(const QString &schedulePosted) const;

    // Buttons without arguments.
    void logAvailableShiftResetFiltersClicked() const;
    void logShiftDetailsReleaseClicked() const;
    void logShiftDetailsCancelReleaseClicked() const;
    void logShiftDetailsSwapClicked() const;
    void logShiftDetailsCancelSwapClicked() const;
    void logMyScheduleAcceptSwapClicked() const;
    void logMyScheduleDenySwapClicked() const;
    void logShiftSwapCancelClicked() const;
    void logShiftSwapSelectShiftClicked() const;
    void logShiftSwapBackClicked() const;
    void logShiftSwapConfirmationCancelClicked() const;
    void logShiftSwapConfirmationOkClicked() const;
    void logShiftReleaseCancelClicked() const;
    void logShiftReleaseConfirmationCancelClicked() const;
    void logShiftReleaseConfirmationOkClicked() const;

    // Buttons with arguments; the shift-details page is named after where the details were opened.
    void logShiftDetailsBackButtonClicked(bool isOnAvailableShifts) const;
    void logShiftDetailsWorkingThisDayClicked(bool isOnAvailableShifts) const;
    void logShiftDetailsNotWorkingThisDayClicked(bool isOnAvailableShifts) const;
    void logShiftDetailsEmployeeContactClicked(bool isOnAvailableShifts, const QString &action) const;
    void logShiftDetailsContactMethodClicked(bool isOnAvailableShifts, const QString &method) const;
    void logPickupAvailableShift(const ShiftFacts &shift, const QString &pickupFrom, const QString &pickupType) const;
    void logShiftSwapDoneClicked(
        const QString &myShiftTime, const QString &swapShiftTime, const QString &reason, const Text &comments) const;
    void logShiftReleaseDoneClicked(bool direct, bool entire, const QString &reason, const Text &comments) const;
    void logSelectStoreDoneButtonClicked(const QString &storeName) const;
    void logSelectStoreCancelButtonClicked(const QString &storeName) const;

    void logSelectedOpenHouseShiftEvent() const;

    // The coworker picker of a release and the sheet that explains release to a coworker.
    void logSelectEmployeeHelpClicked() const;
    void logSelectEmployeeSearchClicked() const;
    void logDirectReleaseOnboardingViewed() const;
    void logDirectReleaseOnboardingGotItClicked() const;
    void logDirectReleaseOnboardingSwiped() const;

private:
    void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) const;
    void pageViewed(const QString &pageName) const;
    void buttonClicked(AnalyticsProperty where, const QString &page, const QString &button) const;

    LoggerSource m_logger;
};

} // namespace kv
