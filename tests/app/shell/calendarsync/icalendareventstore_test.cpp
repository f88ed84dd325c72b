/*
 * Checks the calendar store against the bytes it leaves on disk. The tests save, change and remove
 * events through a store, then read the file themselves and run it through the static parser, so a
 * result cannot come from what the store holds in memory. They cover a round trip across two store
 * objects, files that already hold other content or no calendar at all, and a path that cannot be
 * created.
 */
#include "calendarsync/icalendareventstore.h"

#include "support/testenv.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// A file that is missing or cannot be opened gives an empty array, the same as an empty file, so
// callers check the content or the number of events.
QByteArray readCalendarFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a four-hour event without an identifier; save() fills that in. Alarm offsets are seconds
// relative to the start, so -900 means 15 minutes before it. The run of spaces in the location
// takes the same way through writing and parsing as the title.
CalendarEvent shiftEvent(const QString &title, double startSeconds, std::vector<qint64> alarms = {})
{
    CalendarEvent e;
    e.title = title;
    e.location = u"Cashier   Front"_s;
    e.startDate = Instant::fromSecondsSince1970(startSeconds);
    e.endDate = e.startDate.addingSeconds(4 * 3600);
    e.alarmOffsets = std::move(alarms);
    return e;
}

TEST(ICalendarEventStore, WrittenEventsReadBackFromTheFileThroughTheCalendarParser)
{
    // The calendar folder below the temporary directory is not made here, so the store has to
    // create it.
    const QString path = test::makeTempDir(u"ics-roundtrip"_s) + u"/calendar/shifts.ics"_s;
    ICalendarEventStore store(path);
    ASSERT_TRUE(QCoro::waitFor(store.requestFullAccessToEvents()));

    CalendarEvent first = shiftEvent(u"Elm Street"_s, 1720000800, {-900});
    CalendarEvent second = shiftEvent(u"Mill Läne, \"north\"; door 2"_s, 1720087200);
    // save() takes the event by reference and writes the new identifier into it. The comparisons
    // with the parsed events below therefore use events that already carry their identifiers.
    ASSERT_TRUE(store.save(first));
    ASSERT_TRUE(store.save(second));
    ASSERT_FALSE(first.eventIdentifier.isEmpty());
    EXPECT_NE(first.eventIdentifier, second.eventIdentifier);

    const QByteArray text = readCalendarFile(path);
    EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR")) << text.constData();
    EXPECT_TRUE(text.contains("DTSTART:20240703T100000Z")) << "times are written in UTC";
    const std::vector<CalendarEvent> parsed = ICalendarEventStore::parseEvents(text);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0], first);
    EXPECT_EQ(parsed[1], second) << "text with commas, quotes and semicolons survives the escaping";

    // A second store over the same file (the next run) finds the events and updates one in place.
    ICalendarEventStore again(path);
    auto moved = again.event(first.eventIdentifier);
    ASSERT_TRUE(moved);
    // Just the start moves: from 10:00 to 11:00 UTC, while the end stays at 14:00. The final
    // comparison expects exactly this shorter event.
    moved->startDate = moved->startDate.addingSeconds(3600);
    moved->alarmOffsets.clear();
    ASSERT_TRUE(again.save(*moved));
    EXPECT_EQ(moved->eventIdentifier, first.eventIdentifier);
    ASSERT_TRUE(again.remove(second));
    EXPECT_FALSE(again.remove(second)) << "an event already gone is reported";

    const std::vector<CalendarEvent> after = ICalendarEventStore::parseEvents(readCalendarFile(path));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], *moved);
}

TEST(ICalendarEventStore, ForeignComponentsStayAndABrokenFileIsWrittenAnew)
{
    const QString dir = test::makeTempDir(u"ics-foreign"_s);
    const QString path = dir + u"/shifts.ics"_s;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VTODO\r\nUID:todo-1\r\n"
                   "SUMMARY:Order milk\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    }
    ICalendarEventStore store(path);
    CalendarEvent e = shiftEvent(u"Elm Street"_s, 1720000800);
    ASSERT_TRUE(store.save(e));
    const QByteArray text = readCalendarFile(path);
    EXPECT_TRUE(text.contains("UID:todo-1"));
    // The file now holds a to-do and an event, but the parser returns events alone, hence one.
    EXPECT_EQ(ICalendarEventStore::parseEvents(text).size(), 1u);

    const QString brokenPath = dir + u"/broken.ics"_s;
    {
        QFile file(brokenPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x01\x02 not a calendar");
    }
    ICalendarEventStore broken(brokenPath);
    // Content that does not parse acts as an empty calendar: the lookup finds nothing, and the
    // save below still succeeds.
    EXPECT_FALSE(broken.event(u"todo-1"_s));
    CalendarEvent fresh = shiftEvent(u"Elm Street"_s, 1720000800);
    ASSERT_TRUE(broken.save(fresh));
    EXPECT_EQ(ICalendarEventStore::parseEvents(readCalendarFile(brokenPath)).size(), 1u);
}

TEST(ICalendarEventStore, AFileThatCannotBeWrittenRefusesAccessAndChangesNothing)
{
    const QString dir = test::makeTempDir(u"ics-unwritable"_s);
    {
        // A plain file where the calendar's folder should be: nothing can be made below it.
        QFile blocker(dir + u"/calendar"_s);
        // Opening for writing is enough to create the empty file that blocks the folder.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    ICalendarEventStore store(dir + u"/calendar/shifts.ics"_s);
    EXPECT_FALSE(QCoro::waitFor(store.requestFullAccessToEvents()));
    CalendarEvent e = shiftEvent(u"Elm Street"_s, 1720000800);
    QString error;
    // The save is tried even though access was refused, since it has to report the failure itself,
    // with a text for the caller.
    EXPECT_FALSE(store.save(e, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(e.eventIdentifier.isEmpty()) << "an event that was not saved gets no identifier";
}

} // namespace
} // namespace kv
