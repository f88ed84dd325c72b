#pragma once

#include "dto/availability/availabilityentrydto.h"
#include "dto/preconsent/preconsentdto.h"
#include "dto/schedule/clientdaynote.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifteditreasoncode.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/specialpaytemplatedto.h"
#include "dto/schedule/userjobdto.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/schedule/weekhoursreportdto.h"
#include "dto/wellness/wellnessassessmentdto.h"
#include "roster/rosterlistitems.h"
#include "roster/rosterrequiredemployees.h"
#include "roster/rostershiftviewmodel.h"
#include "roster/weekhours.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class BreakRuleEmployeeMapping;
class BreakRuleSet;
class ShiftBreakDTO;

/** What the four phases of one roster load bring back. */
struct RosterPhaseResults {
    struct Foundation {
        ScheduleConfigDTOPtr scheduleConfig; ///< null: none
        std::optional<std::vector<EmployeeDTOPtr>> rosterEmployees;
        std::optional<std::vector<ShiftDTOPtr>> rosterWeekSchedule;
        std::optional<std::vector<UserJobDTO>> userJobs;
        std::optional<std::vector<UserJobEffectiveDatesDTOPtr>> userJobEffectiveDates;
        ScheduleWeekStatusDTO weekScheduleStatus;
    };
    struct Features {
        std::vector<AvailabilityEntryDTO> availabilityCalendar;
        std::optional<std::vector<ClientDayNotePtr>> rosterDayNotes;
        std::optional<std::vector<WeekHoursReportDTOPtr>> hoursReport;
        std::optional<std::vector<VoluntaryStandbyListDTO>> voluntaryStandbyList;
        std::vector<ShiftNoteDTOPtr> shiftNotes;
        std::vector<std::int64_t> hiddenPeers;
        std::optional<PreConsentDTO> preConsentData;
        std::optional<RosterRequiredEmployees> requiredEmployees;
    };
    struct MealBreak {
        std::shared_ptr<const BreakRuleSet> breakRuleSet;
        std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> shiftBreaks;
        std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>> breakRuleSetEmpMapping;
        SpecialPayTemplateDTOPtr specialPayTemplate;
        std::optional<std::vector<std::int64_t>> scheduleInactivation;
        std::vector<ShiftEditReasonCodePtr> shiftEditsReasonCodes;
    };
    struct Wellness {
        std::optional<std::map<QString, WellnessAssessmentDTOPtr>> wellnessAssessment;
        std::optional<std::vector<std::int64_t>> wellnessAssessmentNoConsent;
    };

    Foundation foundation;
    Features features;
    MealBreak mbp;
    Wellness wellness;
};

/**
 * One consistent picture of the roster, made by one load and replaced whole by the next. The day's
 * shift records and every employee record in it are the load's own copies, annotated by the load, so
 * nothing another load does reaches them. The week's rows of other days share the cached records,
 * which nothing writes: their notes, hours and plans are not filled in (the week's hours are read
 * from `totalWeekHours` and `weekView`).
 */
struct RosterData {
    std::optional<ScheduleWeekStatusDTO> scheduleWeekStatus;
    std::vector<RosterWeekHours> totalWeekHours;
    std::vector<WeekHoursReportDTOPtr> weekHoursReport;
    std::optional<std::vector<ClientDayNotePtr>> dayNotes;
    ScheduleConfigDTOPtr config;
    std::optional<std::vector<EmployeeDTOPtr>> employees;
    std::optional<std::vector<UserJobDTO>> userJobs;
    std::optional<std::vector<UserJobEffectiveDatesDTOPtr>> userJobEffectiveDates;
    RosterRows rosterShifts; ///< the day's rows after the stored filter, which the list's items share
    /** The week's rows without offered shifts and hidden peers; the day's rows hold the same records. */
    std::vector<RosterShiftViewModel> weekRosterShifts;
    /**
     * The fields of the week's shifts the rules read, side by side: its owner positions index
     * `totalWeekHours`, its row positions `weekRosterShifts`. Never null after a load.
     */
    std::shared_ptr<const RosterWeekView> weekView;
    std::vector<AvailabilityEntryDTO> availabilityCalendar; ///< ranges inverted
    std::map<std::int64_t, std::vector<AvailabilityEntryDTO>> availabilityEmpMapping;
    std::shared_ptr<const BreakRuleSet> mbpRuleSet;
    std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>> mbpRuleSetEmpMapping;
    std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> shiftBreaks;
    SpecialPayTemplateDTOPtr specialPay;
    std::optional<std::vector<VoluntaryStandbyListDTO>> voluntaryStandbyList;
    std::optional<std::vector<ShiftNoteDTOPtr>> shiftNotes;
    std::optional<std::vector<ShiftEditReasonCodePtr>> shiftEditReasonCodes;
    std::optional<std::vector<std::int64_t>> scheduleInactivationEmployees;
    std::optional<PreConsentDTO> preConsentData;
    std::optional<RosterRequiredEmployees> requiredEmployees;
    std::vector<RosterListItem> dataSource;
    /** The store day the rows belong to ("yyyy-MM-dd"). */
    QString day;
};

} // namespace kv
