/*
 * Keeps the device calendar in one iCalendar file, using libical. The file is parsed into a
 * component tree at first use; after that, lookups read the tree, and each save or removal changes
 * it and writes the whole file out. When writing fails the change is undone, so tree and file keep
 * the same events. Events are converted between CalendarEvent and VEVENT components, with times
 * written in UTC and the UID as identifier. Component pointers handed around inside are borrowed
 * from the tree unless they were detached from it.
 */
#include "calendarsync/icalendareventstore.h"

#include "calendarsync/calendarsynclog.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <libical/ical.h>

#include <cmath>
#include <ctime>

using namespace Qt::StringLiterals;

namespace kv {

// Outside the anonymous namespace: the store's calendar holds one.
struct ICalendarComponentFree {
    // Frees the component with everything below it, so a pointer from findEvent() is not to be
    // used once its root is gone.
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, ICalendarComponentFree>;

namespace {

// iCalendar times have no fractions, so the instant is rounded to the nearest second: 10.6 becomes
// 11.
icaltimetype icalUtcTime(Instant at)
{
    return icaltime_from_timet_with_zone(time_t(std::llround(at.secondsSince1970)), 0, icaltimezone_get_utc_timezone());
}

Instant instantFromIcal(icaltimetype t)
{
    // Floating times (no zone) are read as UTC: the app writes none, and a reader must not crash on one.
    const icaltimezone *zone = t.zone ? t.zone : icaltimezone_get_utc_timezone();
    return Instant::fromSecondsSince1970(double(icaltime_as_timet_with_zone(t, zone)));
}

// libical returns null for a property that is absent; this turns it into an empty string.
QString icalText(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Each added property belongs to the root from then on and must not be freed separately.
IcalComponentPtr newCalendarRoot()
{
    IcalComponentPtr root(icalcomponent_new_vcalendar());
    icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(root.get(), icalproperty_new_prodid("-//Kelvaro//Shifts//EN"));
    // An X property is made from its value alone, so its name has to be set in a second step.
    icalproperty *name = icalproperty_new_x("Kelvaro shifts");
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(root.get(), name);
    return root;
}

// Returns the first event whose UID matches byte for byte, or null. The pointer still belongs to
// the root, and events without a UID are passed over.
icalcomponent *findEvent(icalcomponent *root, const QString &identifier)
{
    const QByteArray uid = identifier.toUtf8();
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        const char *found = icalcomponent_get_uid(c);
        if (found && uid == found)
            return c;
    }
    return nullptr;
}

CalendarEvent readEvent(icalcomponent *c)
{
    CalendarEvent e;
    e.eventIdentifier = icalText(icalcomponent_get_uid(c));
    e.calendarIdentifier = QString::fromUtf16(ICalendarEventStore::calendarIdentifier);
    e.title = icalText(icalcomponent_get_summary(c));
    e.location = icalText(icalcomponent_get_location(c));
    e.startDate = instantFromIcal(icalcomponent_get_dtstart(c));
    // An event without an end is read as ending when it starts.
    const icaltimetype end = icalcomponent_get_dtend(c);
    e.endDate = icaltime_is_null_time(end) ? e.startDate : instantFromIcal(end);
    for (icalcomponent *alarm = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!trigger)
            continue;
        const icaltriggertype t = icalproperty_get_trigger(trigger);
        // A trigger holds either a duration or a fixed time. A fixed time is turned into an
        // offset, so 08:45 for a start at 09:00 gives -900; startDate must therefore be read
        // before the alarms.
        if (icaltime_is_null_time(t.time))
            e.alarmOffsets.push_back(qint64(icaldurationtype_as_int(t.duration)));
        else
            e.alarmOffsets.push_back(qint64(instantFromIcal(t.time).secondsSince(e.startDate)));
    }
    return e;
}

// Builds a detached component that the caller owns until it is added to a root. Since the times
// are in UTC, the file needs no time zone definitions.
icalcomponent *makeEventComponent(const CalendarEvent &e, Instant now)
{
    icalcomponent *c = icalcomponent_new_vevent();
    icalcomponent_set_uid(c, e.eventIdentifier.toUtf8().constData());
    icalcomponent_set_dtstamp(c, icalUtcTime(now));
    icalcomponent_set_summary(c, e.title.toUtf8().constData());
    if (!e.location.isEmpty())
        icalcomponent_set_location(c, e.location.toUtf8().constData());
    icalcomponent_set_dtstart(c, icalUtcTime(e.startDate));
    icalcomponent_set_dtend(c, icalUtcTime(e.endDate));
    for (const qint64 offset : e.alarmOffsets) {
        icalcomponent *alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        // iCalendar requires a description on a display alarm, so the event's title is used.
        icalcomponent_add_property(alarm, icalproperty_new_description(e.title.toUtf8().constData()));
        // Starts from a trigger without a fixed time, so the duration set next is what gets
        // written: -900 becomes -PT15M.
        icaltriggertype trigger = icaltriggertype_from_int(0);
        trigger.duration = icaldurationtype_from_int(int(offset));
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(c, alarm);
    }
    return c;
}

// Gives null for blank text, for text that cannot be parsed and for a root other than VCALENDAR,
// such as a lone VEVENT.
IcalComponentPtr parseCalendar(const QByteArray &text)
{
    if (text.trimmed().isEmpty())
        return nullptr;
    IcalComponentPtr root(icalparser_parse_string(text.constData()));
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        return nullptr;
    return root;
}

} // namespace

struct ICalendarEventStore::Calendar {
    IcalComponentPtr root;
};

ICalendarEventStore::ICalendarEventStore(QString filePath, std::function<Instant()> now)
    : m_path(std::move(filePath)), m_now(std::move(now))
{
}

ICalendarEventStore::~ICalendarEventStore() = default;

// Reads the file only on the first call; afterwards the tree in memory is what counts. A missing
// file gives a new root without a warning, and nothing is written until the first save or removal.
ICalendarEventStore::Calendar &ICalendarEventStore::calendar()
{
    if (m_calendar)
        return *m_calendar;
    m_calendar = std::make_unique<Calendar>();
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        m_calendar->root = parseCalendar(file.readAll());
        if (!m_calendar->root)
            qCWarning(lcCalendarSync) << "the calendar file is not an iCalendar file; it is written anew";
    }
    if (!m_calendar->root)
        m_calendar->root = newCalendarRoot();
    return *m_calendar;
}

// Creates the folder if needed. The folder itself must be writable, not just the file, because
// QSaveFile places its temporary file there. Nothing is awaited, so the answer is ready at once.
QCoro::Task<bool> ICalendarEventStore::requestFullAccessToEvents()
{
    const QFileInfo info(m_path);
    const bool granted = QDir().mkpath(info.absolutePath()) && QFileInfo(info.absolutePath()).isWritable()
        && (!info.exists() || info.isWritable());
    co_return granted;
}

QString ICalendarEventStore::defaultCalendarForNewEvents()
{
    return QString::fromUtf16(calendarIdentifier);
}

std::optional<CalendarEvent> ICalendarEventStore::event(const QString &identifier)
{
    if (identifier.isEmpty())
        return std::nullopt;
    icalcomponent *c = findEvent(calendar().root.get(), identifier);
    if (!c)
        return std::nullopt;
    return readEvent(c);
}

// Puts the new component in place of the old one, writes, and reverses the exchange if writing
// fails.
bool ICalendarEventStore::save(CalendarEvent &event, QString *error)
{
    icalcomponent *root = calendar().root.get();
    // Kept so that a new event whose save failed gets its empty identifier back and still counts
    // as new.
    const QString previousIdentifier = event.eventIdentifier;
    if (event.eventIdentifier.isEmpty())
        event.eventIdentifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    event.calendarIdentifier = defaultCalendarForNewEvents();
    icalcomponent *old = findEvent(root, event.eventIdentifier);
    icalcomponent *replacement = makeEventComponent(event, m_now());
    // The old component is only detached here. It is freed after the file was written, since until
    // then it may have to go back.
    if (old) {
        icalcomponent_remove_component(root, old);
    }
    icalcomponent_add_component(root, replacement);
    if (write(error)) {
        if (old)
            icalcomponent_free(old);
        return true;
    }
    // Nothing changes when the file could not be written.
    icalcomponent_remove_component(root, replacement);
    icalcomponent_free(replacement);
    // The old event returns at the end of the root's list, so its position may change but not its
    // content.
    if (old)
        icalcomponent_add_component(root, old);
    event.eventIdentifier = previousIdentifier;
    return false;
}

bool ICalendarEventStore::remove(const CalendarEvent &event, QString *error)
{
    icalcomponent *root = calendar().root.get();
    icalcomponent *c = findEvent(root, event.eventIdentifier);
    if (!c) {
        if (error)
            *error = u"The event is not in the calendar."_s;
        return false;
    }
    // As in save(), the component is detached first and freed only once the file no longer holds
    // it.
    icalcomponent_remove_component(root, c);
    if (write(error)) {
        icalcomponent_free(c);
        return true;
    }
    icalcomponent_add_component(root, c);
    return false;
}

bool ICalendarEventStore::write(QString *error)
{
    // The _r variant hands over a buffer that the caller must free. QByteArray copies the text
    // first, so it can be released before writing.
    char *text = icalcomponent_as_ical_string_r(calendar().root.get());
    const QByteArray bytes(text ? text : "");
    std::free(text);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one only on commit(), so a
    // failure in an earlier step leaves the previous calendar in place. The permissions are set
    // before the first byte goes in.
    QSaveFile file(m_path);
    // The user's shifts: for the user's own calendar, no one else's.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        qCWarning(lcCalendarSync) << "the calendar file could not be written:" << file.errorString();
        return false;
    }
    return true;
}

// Reads events from text alone, without touching the store's file or tree. Text that is no
// calendar gives an empty list.
std::vector<CalendarEvent> ICalendarEventStore::parseEvents(const QByteArray &icalendar)
{
    std::vector<CalendarEvent> events;
    const IcalComponentPtr root = parseCalendar(icalendar);
    if (!root)
        return events;
    // libical keeps the position of this walk in the root. readEvent() steps only through the
    // event's own alarms and so does not disturb it.
    for (icalcomponent *c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        events.push_back(readEvent(c));
    return events;
}

} // namespace kv
