/*
 * Converts between the server's texts and the event kinds through one constant table that the
 * functions below share. Reading a text scans the table for an exact match, while writing one uses
 * the kind's numeric value as the row index. The rows therefore have to stand in the declaration
 * order of the enum.
 */
#include "shell/deeplinking/deeplinkingmodule.h"

#include <QLatin1StringView>

namespace kv {

namespace {

// The raw text is a view of a string literal, which lives as long as the program, so a row owns
// nothing.
struct DeepLinkingKindName {
    DeepLinkingModule kind;
    QLatin1StringView raw;
};

using namespace Qt::StringLiterals;

// Row i must hold the kind whose value is i: timeOffDenied has the value 12 and is read from the
// thirteenth row. Two swapped rows would still compile and give each kind the other's text. A
// missing row compiles too and leaves a zeroed last entry, so a new kind needs its row at the same
// place as in the enum.
constexpr std::array<DeepLinkingKindName, deepLinkingModuleCount> deepLinkingKindNames{{
    {DeepLinkingModule::taskListOverdue, "TaskList_Overdue"_L1},
    {DeepLinkingModule::taskListOutOfTolerance, "TaskList_Out_Of_Tolerance"_L1},
    {DeepLinkingModule::followUpAssigned, "Follow_Up_Assigned"_L1},
    {DeepLinkingModule::followUpOverdue, "Follow_Up_Overdue"_L1},
    {DeepLinkingModule::staffJournalCreated, "StaffJournal_Created"_L1},
    {DeepLinkingModule::staffJournalReplied, "StaffJournal_Replied"_L1},
    {DeepLinkingModule::dailyLogCreated, "DailyLog_Created"_L1},
    {DeepLinkingModule::dailyLogReplied, "DailyLog_Replied"_L1},
    {DeepLinkingModule::toDoAssigned, "ToDo_Assigned"_L1},
    {DeepLinkingModule::toDoOverdue, "ToDo_Overdue"_L1},
    {DeepLinkingModule::toDoReminder, "ToDo_Reminder"_L1},
    {DeepLinkingModule::timeOffApproved, "TimeOff_Approved"_L1},
    {DeepLinkingModule::timeOffDenied, "TimeOff_Denied"_L1},
    {DeepLinkingModule::openPTORequest, "Open_PTO_Request"_L1},
    {DeepLinkingModule::timeOffCreated, "TimeOff_Created"_L1},
    {DeepLinkingModule::newMessage, "New_Message"_L1},
    {DeepLinkingModule::lateClockOut, "Late_Clock_Out"_L1},
    {DeepLinkingModule::lateClockIn, "Late_Clock_In"_L1},
    {DeepLinkingModule::overtime, "Overtime"_L1},
    {DeepLinkingModule::scheduleModified, "Schedule_Modified"_L1},
    {DeepLinkingModule::schedulePosted, "Schedule_Posted"_L1},
    {DeepLinkingModule::scheduleDeleted, "Schedule_Deleted"_L1},
    {DeepLinkingModule::shiftRating, "ShiftRating"_L1},
    {DeepLinkingModule::laborVarianceThreshold, "LaborVarianceThreshold"_L1},
    {DeepLinkingModule::salesVarianceThreshold, "SalesVarianceThreshold"_L1},
    {DeepLinkingModule::availableReleaseShiftMessage, "AvailableReleaseShiftMessage"_L1},
    {DeepLinkingModule::availableDirectReleaseShift, "AvailableDirectReleaseShift"_L1},
    {DeepLinkingModule::availableAutomatedShiftMessage, "AvailableAutomatedShiftMessage"_L1},
    {DeepLinkingModule::availableBulkOffersShiftMessage, "AvailableBulkOffersShiftMessage"_L1},
    {DeepLinkingModule::moduleNotDefined, "ModuleNOTDefined"_L1},
}};

} // namespace

const std::array<DeepLinkingModule, deepLinkingModuleCount> &allDeepLinkingModules()
{
    // Filled once on the first call, which the language makes thread-safe, so the returned
    // reference stays valid for later callers.
    static const auto all = [] {
        std::array<DeepLinkingModule, deepLinkingModuleCount> kinds{};
        for (std::size_t i = 0; i < kinds.size(); ++i)
            kinds.at(i) = deepLinkingKindNames.at(i).kind;
        return kinds;
    }();
    return all;
}

DeepLinkingModule deepLinkingModuleFromRawValue(const QString &rawValue)
{
    for (const auto &entry : deepLinkingKindNames) {
        if (rawValue == entry.raw)
            return entry.kind;
    }
    // The text "ModuleNOTDefined" gives the same result through its own row, so a caller cannot
    // tell it from an unknown text.
    return DeepLinkingModule::moduleNotDefined;
}

QString deepLinkingModuleRawValue(DeepLinkingModule module)
{
    // at() throws std::out_of_range for a value cast from outside the enum.
    return deepLinkingKindNames.at(static_cast<std::size_t>(module)).raw.toString();
}

} // namespace kv
