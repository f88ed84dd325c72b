#include "dto/broadcast/broadcastmessagedto.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/employeescheduledto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifteditreasoncode.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/shifttradesourcedto.h"
#include "dto/schedule/shifttradetargetdto.h"
#include "dto/schedule/specialpaytemplatedto.h"
#include "dto/schedule/userjobeffectivedatesdto.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/schedule/weekhoursreportdto.h"
#include "dto/schedule/userjobdto.h"
#include "kvkit/dto/serverrecords.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;
using test::decodes;
using test::ServerRecordCase;

// The loopback server's stored answers are what the app meets: they must decode with the client's strict types.
KV_STORED_ANSWER_TESTS(ServerRecords)

INSTANTIATE_TEST_SUITE_P(All, ServerRecords,
    testing::Values(
        ServerRecordCase{"clientScheduleConfig", "client/schedule-config.json", decodes<ScheduleConfigDTOPtr>()},
        ServerRecordCase{"demoScheduleConfig", "demo/schedule-config.json", decodes<ScheduleConfigDTOPtr>()},
        ServerRecordCase{"rosterScheduleConfig", "roster/schedule-config.json", decodes<ScheduleConfigDTOPtr>()},
        ServerRecordCase{"clientEmployees", "client/employees.json", decodes<std::vector<EmployeeDTOPtr>>()},
        ServerRecordCase{"demoEmployees", "demo/employees.json", decodes<std::vector<EmployeeDTOPtr>>()},
        ServerRecordCase{"rosterEmployees", "roster/employees.json", decodes<std::vector<EmployeeDTOPtr>>()},
        ServerRecordCase{
            "rosterInactiveEmployees", "roster/inactive-employees.json", decodes<std::vector<EmployeeDTOPtr>>()},
        ServerRecordCase{"rosterWeekStatus", "roster/week-status.json", decodes<ScheduleWeekStatusDTO>()},
        ServerRecordCase{"weekSchedulesStatus", "schedule/week-schedules-status.json",
            decodes<std::vector<ScheduleWeekStatusDTO>>()},
        ServerRecordCase{
            "employeeSchedules", "employee/schedules.json", decodes<std::vector<EmployeeScheduleDTOPtr>>()},
        ServerRecordCase{"clientEmployeeJobs", "client/employee-jobs.json", decodes<std::vector<UserJobDTO>>()},
        ServerRecordCase{"demoEmployeeJobs", "demo/employee-jobs.json", decodes<std::vector<UserJobDTO>>()},
        ServerRecordCase{"rosterEmployeeJobs", "roster/employee-jobs.json", decodes<std::vector<UserJobDTO>>()},
        ServerRecordCase{
            "broadcastMessages", "client/broadcast-messages.json", decodes<std::vector<BroadcastMessageDTO>>()},
        ServerRecordCase{"rosterWeekShifts", "roster/week-shifts.json", decodes<std::vector<ShiftDTOPtr>>()},
        ServerRecordCase{"postedShifts", "schedule/posted-shifts.json", decodes<std::vector<ShiftDTOPtr>>()},
        ServerRecordCase{"possiblePickups", "schedule/possible-pickups.json", decodes<std::vector<ShiftDTOPtr>>()},
        ServerRecordCase{"possibleSwaps", "schedule/possible-swaps.json", decodes<std::vector<ShiftDTOPtr>>()},
        ServerRecordCase{"otherStoresShifts", "schedule/other-stores-shifts.json", decodes<std::vector<ShiftDTOPtr>>()},
        ServerRecordCase{"tradeShifts", "trades/shifts.json", decodes<std::vector<ShiftDTOPtr>>()},
        ServerRecordCase{"tradeSources", "trades/sources.json", decodes<std::vector<ShiftTradeSourceDTO>>()},
        ServerRecordCase{"tradeTargets", "trades/targets.json", decodes<std::vector<ShiftTradeTargetDTO>>()},
        ServerRecordCase{
            "rosterReasonCodes", "roster/reason-codes.json", decodes<std::vector<ShiftEditReasonCodePtr>>()},
        ServerRecordCase{
            "scheduleReasonCodes", "schedule/reason-codes.json", decodes<std::vector<ShiftEditReasonCodePtr>>()},
        ServerRecordCase{"rosterShiftNotes", "roster/shift-notes.json", decodes<std::vector<ShiftNoteDTOPtr>>()},
        ServerRecordCase{"scheduleShiftNotes", "schedule/shift-notes.json", decodes<std::vector<ShiftNoteDTOPtr>>()},
        ServerRecordCase{
            "rosterWeekHours", "roster/week-hours-report.json", decodes<std::vector<WeekHoursReportDTOPtr>>()},
        ServerRecordCase{
            "scheduleWeekHours", "schedule/week-hours-report.json", decodes<std::vector<WeekHoursReportDTOPtr>>()},
        ServerRecordCase{"clientJobEffectiveDates", "client/job-effective-dates.json",
            decodes<std::vector<UserJobEffectiveDatesDTOPtr>>()},
        ServerRecordCase{"rosterJobEffectiveDates", "roster/job-effective-dates.json",
            decodes<std::vector<UserJobEffectiveDatesDTOPtr>>()},
        ServerRecordCase{"clientSpecialPay", "client/special-pay-template.json", decodes<SpecialPayTemplateDTOPtr>()},
        ServerRecordCase{"rosterSpecialPay", "roster/special-pay-template.json", decodes<SpecialPayTemplateDTOPtr>()},
        ServerRecordCase{"employeeStandbyList", "employee/voluntary-standby-list.json",
            decodes<std::vector<VoluntaryStandbyListDTOPtr>>()},
        ServerRecordCase{"rosterStandbyList", "roster/voluntary-standby-list.json",
            decodes<std::vector<VoluntaryStandbyListDTOPtr>>()}),
    test::serverRecordName);
