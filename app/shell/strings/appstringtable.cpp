#include "shell/strings/appstringtable.h"

#include <QHash>
#include <QLatin1StringView>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QHash<QLatin1StringView, QString> &englishTexts()
{
    static const QHash<QLatin1StringView, QString> texts{
        {"MySchedule"_L1, u"My Schedule"_s},
        {"AutoPickupRelease"_L1, u"Auto Pickup & Release"_s},
        {"DigitalTarnley"_L1, u"Digital Tarnley"_s},
        {"TaskLists"_L1, u"Task Lists"_s},
        {"ToDo"_L1, u"To-Do"_s},
        {"Proforma"_L1, u"Reports"_s},
        {"ErrorMsgTimeoutTitle"_L1, u"Loading Error"_s},
        {"ErrorMsgTimeout"_L1, u"The server did not answer in time. Check your connection and try again."_s},
        {"TodayKey"_L1, u"Today"_s},
        // The classic schedule list's week labels and the posting status of a week's schedules.
        {"ThisWeek"_L1, u"This Week"_s},
        {"NextWeek"_L1, u"Next Week"_s},
        {"SchedulePosted"_L1, u"Schedule Status: Posted"_s},
        {"ScheduleInProgress"_L1, u"Schedule Status: In Progress"_s},
        {"ScheduleNotStarted"_L1, u"Schedule Status: <Not Started>"_s},
        // The profile photo editor's alert when the frame lies off the photo.
        {"PhotoEditErrorTitle"_L1, u"Photo Not Cropped"_s},
        {"PhotoEditCropOutsideMsg"_L1,
            u"The frame lies outside the photo. Move the photo under the frame and try again."_s},
        {"CommaSeparator"_L1, u", "_s},
        // Two time-off shifts are joined by this; three or more by "CommaSeparator".
        {"TwoItemSep"_L1, u" & "_s},
        {"NoShiftsGivenMsg"_L1, u"Choose at least one shift for the time off."_s},
        {"NoName"_L1, u"No Name"_s},
        {"No Name"_L1, u"No Name"_s},
        {"All Day"_L1, u"All Day"_s},
        {"Total"_L1, u"Total"_s},
        // Each staff-journal line ends its own line; the entry's display text is built from them.
        {"Feedback Type: %@"_L1, u"Feedback Type: %@\n"_s},
        {"Action: %@"_L1, u"Action: %@\n"_s},
        {"Topic: %@"_L1, u"Topic: %@\n"_s},
        // The watch's open-shift texts; "NShiftsAvailable" takes the count for its one %d.
        {"NShiftsAvailable"_L1, u"%d Shifts Available"_s},
        {"RequestedPickup"_L1, u"Pickup Requested"_s},
        {"Upcoming Shift"_L1, u"Upcoming Shift"_s},
        {"ShiftStartsSoon"_L1, u"Your shift starts in 15 minutes."_s},
        // The release reasons' keys: the picker shows these and a release sends them as its reason.
        {"FamilyObligation"_L1, u"Family Obligation"_s},
        {"WorkingAtAnotherJob"_L1, u"Working at Another Job"_s},
        {"OutOfTown"_L1, u"Out of Town"_s},
        {"ReleaseShiftReason"_L1, u"Reason for Release"_s},
        {"SwapShiftReason"_L1, u"Reason for Swap"_s},
        // The trade states of the older schedule's own shifts.
        {"ShiftReleasedNotPickedUp"_L1, u"Released, Not Picked Up"_s},
        {"ShiftReleasedPending"_L1, u"Released, Pending Approval"_s},
        {"SwapShiftPendingAccept"_L1, u"Swap Requested"_s},
        {"SwapShiftPendingApproval"_L1, u"Swap Pending Approval"_s},
        {"ShiftSwapRequested"_L1, u"Swap Offers Waiting"_s},
        // The older schedule's question before a coworker's shift is picked up while house shifts are open.
        {"PickupShift"_L1, u"Pick Up Shift"_s},
        {"PickupShiftAlertMsg"_L1,
            u"House shifts are still open in this part of the day. Do you want to pick up this coworker's shift instead?"_s},
        // The older schedule's week list: a shift the user works at another store.
        {"ScheduledInAnotherStore"_L1, u"Scheduled in another store"_s},
        // The older schedule's coworkers of a day part: their trades, and the heading (date, day part).
        {"ShiftReleasePending"_L1, u"Release Pending"_s},
        {"ShiftPickupDenied"_L1, u"Pickup Denied"_s},
        {"ShiftSwapNotAccepted"_L1, u"Swap Not Accepted"_s},
        {"ShiftSwapPending"_L1, u"Swap Pending"_s},
        {"EveryoneElseWithFormat"_L1, u"Everyone else on %@, %@"_s},
        // The oldest schedule's day: the groups of a day part, over the user's shift and the open ones.
        {"MyShift"_L1, u"My Shift"_s},
        {"AvailableShift"_L1, u"Available Shift"_s},
        {"AvailableShifts"_L1, u"Available Shifts"_s},
        // The settings' keys that are not words.
        {"OnCalSync"_L1, u"On"_s},
        {"OffCalSync"_L1, u"Off"_s},
        {"JobLocationShiftView"_L1, u"Job & Location"_s},
        {"ScheduleJobShiftView"_L1, u"Schedule & Job"_s},
        {"ScheduleLocationShiftView"_L1, u"Schedule & Location"_s},
        {"TermsOfServiceError"_L1, u"Error connecting to terms of service"_s},
        {"CalendarNoAccessMsg"_L1, u"Kelvaro cannot reach your calendar. Allow calendar access to sync your shifts."_s},
        {"ShiftLocation"_L1, u"Shift Reminder Away From the Store"_s},
        {"LocationServiceDisabledTitle"_L1, u"Location Services Disabled"_s},
        // The profile and login details' keys that are not words; "NewPasswordErrorBody" takes the minimum length.
        {"EditProfile"_L1, u"Edit Profile"_s},
        {"EditProfileCancelConfirm"_L1, u"You have changes that have not been saved. Do you still want to cancel?"_s},
        {"EmailUpdateConfirmMsg"_L1,
            u"%@ was added but not confirmed. Please check your personal inbox or your junk folder for a "
            u"confirmation email from Kelvaro."_s},
        // Messaging.
        {"MessageReplySubjectWithFormat"_L1, u"Re: %1"_s},
        {"MessageForwardSubjectWithFormat"_L1, u"Fwd: %1"_s},
        {"MessageHeaderWithFormatAndBody"_L1, u"\n\n---------- On %1, %2 wrote:\n%3"_s},
        {"NoSubject"_L1, u"(No Subject)"_s},
        {"FromLabel"_L1, u"From:"_s},
        {"ToLabel"_L1, u"To:"_s},
        {"SentLabel"_L1, u"Sent:"_s},
        {"ReplyAll"_L1, u"Reply All"_s},
        {"SelectAll"_L1, u"Select All"_s},
        {"NoEmail"_L1, u"No Email"_s},
        {"NoNumber"_L1, u"No Number"_s},
        // The staff detail's action rows.
        {"SendSMS"_L1, u"Send Text Message"_s},
        {"SendEmail"_L1, u"Send Email"_s},
        {"SendMessage"_L1, u"Send Message"_s},
        {"TakePhoto"_L1, u"Take Photo"_s},
        {"ChooseFromPhotoLibrary"_L1, u"Choose from Photo Library"_s},
        {"ChooseFromCameraRoll"_L1, u"Choose from Camera Roll"_s},
        {"StreetAddress1"_L1, u"Street Address 1"_s},
        {"StreetAddress2"_L1, u"Street Address 2"_s},
        {"PhoneNumberInvalidTitle"_L1, u"Phone Number Invalid"_s},
        {"PhoneNumberInvalidMsg"_L1, u"Please enter a valid phone number."_s},
        {"ProfileUpdateFailTitle"_L1, u"Profile Update Error"_s},
        {"ProfileUpdateFailMsg"_L1, u"There was an problem saving your profile information. Please try again."_s},
        {"NewPasswordErrorBody"_L1, u"The new password must have at least %1 characters."_s},
        {"AuthenticationFailureNoCurrent"_L1, u"Please enter your current password."_s},
        {"NewUsernameErrorTitle"_L1, u"Username Problem"_s},
        {"AuthenticationFailureInvalidUN"_L1, u"The username must have at least 4 characters."_s},
        {"NewConfirmationPasswordErrorBody"_L1, u"The new password and its confirmation do not match."_s},
        {"CredentialsUpdateFailureTitle"_L1, u"Credentials Update Failure"_s},
        // The library's.
        {"ErrorCannotOpenAttachment"_L1, u"This device cannot open this file type."_s},
        {"FileCouldNotBeFound"_L1, u"The specified file could not be found."_s},
        {"LocationServiceDisabledMsg"_L1,
            u"Allow Kelvaro to use your location to be reminded of a shift when you are away from the store."_s},
        // The older roster's texts; each hours format takes one number of hours for its %@.
        {"TodayWithFormat"_L1, u"Today, %@"_s},
        {"HoursShortDecimalWithFormat"_L1, u"%@ hrs"_s},
        {"HoursShortIntDecimalWithFormat"_L1, u"+%@ OT"_s},
        {"HoursShortLabelWithFormat"_L1, u"%@ hours"_s},
        {"HoursLabelWithFormat"_L1, u"%@ hours"_s},
        {"OvertimeLabelWithFormat"_L1, u"%@ overtime"_s},
        {"OvertimeLetter"_L1, u"OT"_s},
        {"AllDayParts"_L1, u"All Day Parts"_s},
        {"Created : %@ at %@"_L1, u"Created %@ at %@"_s},
        // The labour report's keys that are not words; "DateThroughDate" takes the first and last day.
        {"DateThroughDate"_L1, u"%1 - %2"_s},
        {"LaborPercent"_L1, u"Labor %"_s},
        // The labour chart's day detail and legend; the legend's money series take the currency code.
        {"ProjectedSalesLabel"_L1, u"Projected Sales:"_s},
        {"ScheduledLaborLabel"_L1, u"Scheduled Labor:"_s},
        {"ScheduledHoursLabel"_L1, u"Scheduled Hours:"_s},
        {"Actual Hours"_L1, u"Actual Hours:"_s},
        {"ScheduledLaborPercentLabel"_L1, u"Scheduled Labor %:"_s},
        {"ActualLaborPercent"_L1, u"Actual Labor %:"_s},
        {"ProjectedSalesCurrency"_L1, u"Projected Sales (%1)"_s},
        {"ActualSales%@"_L1, u"Actual Sales (%1)"_s},
        {"ScheduledLaborCurrency"_L1, u"Scheduled Labor (%1)"_s},
        {"ActualLaborCurrency %@"_L1, u"Actual Labor (%1)"_s},
        {"ScheduledLaborPercentLegend"_L1, u"Scheduled Labor %"_s},
        {"ActualLaborPercentLegend"_L1, u"Actual Labor %"_s},
        {"ScheduledHoursLegend"_L1, u"Scheduled Hours"_s},
        {"ActualHoursLegend"_L1, u"Actual Hours"_s},
        {"Starts"_L1, u"Starts"_s},
        {"Ends"_L1, u"Ends"_s},
        // The dashboard's card texts; the counted ones take the count for their one %1.
        {"ToDos"_L1, u"To-Dos"_s},
        {"%lu overdue"_L1, u"%1 overdue"_s},
        {"%lu to Complete"_L1, u"%1 to complete"_s},
        {"%lu unread entries"_L1, u"%1 unread entries"_s},
        {"%lu unread messages"_L1, u"%1 unread messages"_s},
        {"%lu events this week"_L1, u"%1 events this week"_s},
        {"%lu uncompletedLists"_L1, u"%1 not completed"_s},
        {"%lu completedLists"_L1, u"%1 completed"_s},
        {"%lu ListsWithOverdueTasks"_L1, u"%1 overdue task lists"_s},
        {"%lu ListsWithOverdueTasks#one"_L1, u"%1 overdue task list"_s},
        // The answer to a shift's rating, by the value chosen (thumbs use the two ends).
        {"ShiftRatingComment0"_L1, u"We're sorry your shift went badly. Your manager will see your answer."_s},
        {"ShiftRatingComment1"_L1, u"Sorry your shift wasn't great. Thanks for telling us."_s},
        {"ShiftRatingComment2"_L1, u"Thanks! An okay shift is good to know about too."_s},
        {"ShiftRatingComment3"_L1, u"Glad your shift went well. Thanks for rating it!"_s},
        {"ShiftRatingComment4"_L1, u"Great to hear your shift went so well. Thanks for rating it!"_s},
        {"ShiftRatingThumbsComment0"_L1, u"We're sorry your shift went badly. Your manager will see your answer."_s},
        {"ShiftRatingThumbsComment4"_L1, u"Glad your shift went well. Thanks for rating it!"_s},
        // The events calendar's keys that are not words.
        {"NoEventsForThisDay"_L1, u"No events for this day"_s},
        {"EventsCalendarCreateEvent"_L1, u"New Event"_s},
        {"EventsCalendarEditEvent"_L1, u"Edit Event"_s},
        {"EventsCalendarDeleteThisOccurance"_L1, u"Delete Event"_s},
        // The store logs' search summary, empty lists, filter and photo failures.
        {"SearchResultsLabelWithFormat"_L1, u"Results for \u201C%1\u201D"_s},
        {"SearchResultsNoneLabelWithFormat"_L1, u"No results for \u201C%1\u201D"_s},
        {"QTLNoDailyLogs"_L1, u"No daily log entries from %1 to %2"_s},
        {"QTLNoStaffJournals"_L1, u"No staff journal entries from %1 to %2"_s},
        {"ShowAllEntries"_L1, u"Show All Entries"_s},
        {"ShowUnreadEntries"_L1, u"Show Unread Entries"_s},
        {"ChooseFromLibrary"_L1, u"Choose from Library"_s},
        {"ToDoPhotoUploadErrorTitle"_L1, u"The photos could not be uploaded."_s},
        {"ToDoPhotoDeleteErrorTitle"_L1, u"The photos could not be deleted."_s},
        // The to-do screens' keys that are not their own English text.
        {"AssignedBy"_L1, u"Assigned By"_s},
        {"AssignedTo"_L1, u"Assigned To"_s},
        {"AssignTo"_L1, u"Assign To"_s},
        {"NoneListed"_L1, u"None Listed"_s},
        {"RecurringToDo"_L1, u"Recurring To-Do"_s},
        {"ToDoPhotoLimitMsg"_L1, u"A to-do can hold at most 10 photos."_s},
        {"TaskListTaskItemsPhotoLimitMsg"_L1, u"A task can hold at most 10 photos."_s},
        {"ToDoPhotoUploadErrorMsg"_L1, u"Please try again."_s},
        {"ToDoPhotoDeleteErrorMsg"_L1, u"Please try again."_s},
        {"ToDoFilterItemShowAll"_L1, u"Show All"_s},
        {"ToDoFilterItemStatusNotStarted"_L1, u"Not Started"_s},
        {"ToDoFilterItemStatusInProgress"_L1, u"In Progress"_s},
        {"ToDoFilterItemPriorityHigh"_L1, u"High Priority"_s},
        {"ThisWorkWeekCaps"_L1, u"THIS WORK WEEK"_s},
        {"LaterCaps"_L1, u"LATER"_s},
        {"ToDoEmptyToday"_L1, u"Nothing due today"_s},
        {"ToDoEmptyThisWorkWeek"_L1, u"Nothing else due this work week"_s},
        {"ToDoEmptyLater"_L1, u"Nothing due later"_s},
        {"DeleteOnlyThisToDo"_L1, u"Delete Only This To-Do"_s},
        {"DeleteAllToDos"_L1, u"Delete All To-Dos"_s},
        {"EditDetail"_L1, u"Edit Details"_s},
        {"CreateToDo"_L1, u"Create To-Do"_s},
        {"ToDoAlert1Minute"_L1, u"1 minute before"_s},
        {"ToDoAlertNMinutes"_L1, u"%1 minutes before"_s},
        {"ToDoAlert1Hour"_L1, u"1 hour before"_s},
        {"ToDoAlertNHours"_L1, u"%1 hours before"_s},
        {"ToDoAlert1Day"_L1, u"1 day before"_s},
        {"ToDoAlertNDays"_L1, u"%1 days before"_s},
        {"ToDoAlert1Week"_L1, u"1 week before"_s},
        {"ToDoAlertNWeeks"_L1, u"%1 weeks before"_s},
        {"AssignedByLabel"_L1, u"Assigned by"_s},
        {"AssignedToLabel"_L1, u"Assigned to"_s},
        {"ToDoStatusCompleteWithTime"_L1, u"Completed %1"_s},
        // A to-do's recurrence: the editor's texts and the one-line summary of the form.
        {"ToDoRepeatEveryDay"_L1, u"Every day"_s},
        {"ToDoRepeatEveryXDays"_L1, u"Every %1 days"_s},
        {"ToDoRepeatEveryWeekday"_L1, u"Every weekday"_s},
        {"ToDoRepeatEveryWeek"_L1, u"Every week"_s},
        {"ToDoRepeatEveryXWeeks"_L1, u"Every %1 weeks"_s},
        {"ToDoRepeatEveryMonth"_L1, u"Every month"_s},
        {"ToDoRepeatEveryXMonths"_L1, u"Every %1 months"_s},
        {"ToDoRepeatEveryYear"_L1, u"Every year"_s},
        {"ToDoRepeatEveryXYears"_L1, u"Every %1 years"_s},
        {"ToDoRepeatEveryDayOfWeek"_L1, u"The %1 %2"_s},
        {"ToDoRepeatDayOfMonth"_L1, u"The %1 day"_s},
        {"ToDoRepeatEveryDayOfWeekForYear"_L1, u"The %1 %2 of %3"_s},
        {"ToDoRepeatDayOfMonthForYear"_L1, u"The %1 of %2"_s},
        {"ToDoRepeatRepeatsEveryWeekOn"_L1, u"Repeats every week on "_s},
        {"ToDoRepeatRepeatsEveryXWeeksOn"_L1, u"Repeats every %1 weeks on "_s},
        {"ToDoRepeatRepeatsEveryMonthOn"_L1, u"Repeats every month on "_s},
        {"ToDoRepeatRepeatsEveryXMonthsOn"_L1, u"Repeats every %1 months on "_s},
        {"ToDoRepeatRepeatsEveryYearOn"_L1, u"Repeats every year on "_s},
        {"ToDoRepeatRepeatsEveryXYearsOn"_L1, u"Repeats every %1 years on "_s},
        {"ToDoRepeatDayOfWeekOnly"_L1, u"the %1 %2"_s},
        {"ToDoRepeatDayOfMonthOnly"_L1, u"the %1"_s},
        {"ToDoRepeatDayOfWeekOnlyForYear"_L1, u"the %1 %2 of %3"_s},
        {"ToDoRepeatDayOfMonthOnlyForYear"_L1, u"the %1 of %2"_s},
        {"ToDoRepeatEndAfter1Event"_L1, u"for 1 to-do"_s},
        {"ToDoRepeatEndAfterXEvents"_L1, u"for %1 to-dos"_s},
        {"ToDoRepeatEndAfterDate"_L1, u"until %1"_s},
        {"RepeatBy"_L1, u"Repeat by"_s},
        {"EveryXDays"_L1, u"Every X Days"_s},
        {"EveryWeekday"_L1, u"Every Weekday"_s},
        {"DayOfMonth"_L1, u"Day of Month"_s},
        {"DayOfWeek"_L1, u"Day of Week"_s},
        // The ordinals of the days of a month whose keys are not their English texts, and the last week.
        {"11st"_L1, u"11th"_s},
        {"12nd"_L1, u"12th"_s},
        {"13rd"_L1, u"13th"_s},
        {"LastRecurring"_L1, u"last"_s},
        // The auto pick-up and release rules.
        {"AutoPickup"_L1, u"Auto Pickup"_s},
        {"AutoRelease"_L1, u"Auto Release"_s},
        {"CreateAutoPickupRelease"_L1, u"Create"_s},
        {"CreateAutoPickup"_L1, u"Create Auto Pickup"_s},
        {"CreateAutoRelease"_L1, u"Create Auto Release"_s},
        {"AnytimeLowerCase"_L1, u"anytime"_s},
        {"AfterLowerCaseWithFormat"_L1, u"after %@"_s},
        {"ScheduledOnWebWithFormat"_L1, u"%d set on the web"_s},
        {"HoursWithFormat"_L1, u"%d hours"_s},
        {"AutoRequestErrorMsg"_L1, u"The automatic request could not be created."_s},
        // The requests calendar's menu title and its delete confirmation.
        {"CreateRequest"_L1, u"Create Request"_s},
        {"EarliestDayAvailable"_L1, u"Earliest day available"_s},
        {"DeadlineRequest"_L1, u"Deadline to request this day"_s},
        {"DeleteRequest"_L1, u"Delete Request"_s},
        // A list's problem-loading row and the pull-to-refresh control; the date goes in for the %@.
        {"PullDownToRefresh"_L1, u"Pull Down to Refresh"_s},
        {"LastUpdatedLabelWithFormat"_L1, u"Last Updated: %@"_s},
        {"UpdatedLabelWithFormat"_L1, u"Updated %@"_s},
        // The older approval screens.
        {"PendingApproval"_L1, u"Pending Approval"_s},
        {"UnknownEmployee"_L1, u"Unknown Employee"_s},
        {"NoReason"_L1, u"No reason given"_s},
        {"HoursScheduledLabel"_L1, u"Hours Scheduled: "_s},
        {"NoneListed"_L1, u"None Listed"_s},
        {"TaskListCommentsTitle"_L1, u"Comments: %1"_s},
        {"switch_store"_L1, u"Switch Store"_s},
        // The sign-in's refusals.
        {"UNPwdMissingMsg"_L1, u"Please enter your username and password."_s},
        {"ErrorMsgLogin"_L1, u"Try to Log in again."_s},
        {"NotAuthorizedForTarnleyAlertTitle"_L1, u"Not Authorized"_s},
        {"NotAuthorizedForTarnleyAlertMessage"_L1, u"This user account is only authorized for the Kelvaro app."_s},
        // The alert on a tap of the shift reminder; each format takes the whole minutes for its one %d.
        {"ShiftAlert"_L1, u"Shift Alert"_s},
        {"ShiftWillStartAlertMsgWithFormat"_L1, u"Your shift starts in %d minutes."_s},
        {"ShiftStartedAlertMsgWithFormat"_L1, u"Your shift started %d minutes ago."_s},
    };
    return texts;
}

} // namespace

AppStringTable::AppStringTable(QObject *parent) : QTranslator(parent)
{
}

AppStringTable::~AppStringTable() = default;

QString AppStringTable::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText || QLatin1StringView(context) != "Localizable"_L1)
        return {};
    return englishTexts().value(QLatin1StringView(sourceText));
}

} // namespace kv
