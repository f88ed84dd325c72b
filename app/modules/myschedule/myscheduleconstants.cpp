/*
 * Supplies the week count for one loading step and the translated texts of the schedule screens.
 * The text functions are all stamped out by one macro: the first call looks the text up and keeps
 * it in a static local, and later calls return that value.
 */
#include "myscheduleconstants.h"

#include "foundation/localized.h"
#include "uicomponents/theme/userinterfaceidiom.h"

namespace kv {

int MyScheduleUIConstants::weekLoadChunk(UserInterfaceIdiom idiom)
{
    // Every idiom other than `pad` gets the smaller step.
    return idiom == UserInterfaceIdiom::pad ? 4 : 3;
}

namespace {

// Looked up once per run, as the texts never change while the app runs; static locals are
// initialised thread-safely.
QString scheduleTextLookup(const char *key, bool upperCased = false)
{
    // Upper-casing comes after the lookup, so it works on the translated text and the key is
    // passed on unchanged.
    const QString text = localized(key);
    return upperCased ? text.toUpper() : text;
}

} // namespace

// The arguments after the name go to scheduleTextLookup() as they are, which lets an entry leave
// out the upper-casing flag. Each name must already be declared in the header, as the definition
// is a qualified one.
#define KV_MYSCHEDULE_TEXT(name, ...)                                                                                  \
    QString MyScheduleTextConstants::name()                                                                            \
    {                                                                                                                  \
        static const QString value = scheduleTextLookup(__VA_ARGS__);                                                  \
        return value;                                                                                                  \
    }

KV_MYSCHEDULE_TEXT(thisWeek, "ThisWeek", true)
KV_MYSCHEDULE_TEXT(nextWeek, "NextWeek", true)
KV_MYSCHEDULE_TEXT(thisWeekLowerCase, "This week")
KV_MYSCHEDULE_TEXT(nextWeekLowerCase, "Next week")
KV_MYSCHEDULE_TEXT(schedulePosted, "SchedulePosted")
KV_MYSCHEDULE_TEXT(scheduleInProgress, "ScheduleInProgress")
KV_MYSCHEDULE_TEXT(scheduleNotStarted, "ScheduleNotStarted")
KV_MYSCHEDULE_TEXT(scheduledHours, "Scheduled Hours")
KV_MYSCHEDULE_TEXT(ofStr, "of")
KV_MYSCHEDULE_TEXT(posted, "posted")
KV_MYSCHEDULE_TEXT(schedules, "Schedules")
KV_MYSCHEDULE_TEXT(hoursSuffix, "hrs")
KV_MYSCHEDULE_TEXT(working, "Working")
KV_MYSCHEDULE_TEXT(notWorking, "Not Working")
KV_MYSCHEDULE_TEXT(today, "TodayKey")

#undef KV_MYSCHEDULE_TEXT

} // namespace kv
