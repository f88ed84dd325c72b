/*
 * Forwards calendar calls to a store made by a separately loaded part, which is looked up on the
 * first call and then kept. Without the part, access is refused, reads come back empty and writes
 * fail with a message. removeFile drops the inner store along with the file, and the next call
 * makes a new one.
 */
#include "shell/devicelinks/calendarfilestore.h"

#include "shell/devicelinks/devicepart.h"

#include "calendarsync/calendarfilepart.h"

#include <QCoro/QCoroTask>
#include <QFile>

using namespace Qt::StringLiterals;

namespace kv {

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace calendarfile {

QCoro::Task<bool> refusedAccess()
{
    co_return false;
}

bool unavailable(QString *error)
{
    // The pointer is null when a caller of save or remove wants no text.
    if (error)
        *error = u"The calendar is not available."_s;
    return false;
}

} // namespace calendarfile

CalendarFileStore::CalendarFileStore(QString filePath) : m_path(std::move(filePath))
{
}

CalendarFileStore::~CalendarFileStore() = default;

CalendarEventStore *CalendarFileStore::store()
{
    if (!m_loaded) {
        // Set before the lookup, so that a failed one is not repeated on each call. The store then
        // stays empty until removeFile clears the flag.
        m_loaded = true;
        if (auto *part = devicePart<CalendarFilePart>(QStringLiteral(KV_CALENDAR_PART)))
            m_store = part->makeStore(m_path, [] { return Instant::now(); });
    }
    return m_store.get();
}

QCoro::Task<bool> CalendarFileStore::requestFullAccessToEvents()
{
    CalendarEventStore *s = store();
    // Both branches have to yield a task, which is why the refusal is a small coroutine and not a
    // plain false.
    return s ? s->requestFullAccessToEvents() : calendarfile::refusedAccess();
}

QString CalendarFileStore::defaultCalendarForNewEvents()
{
    CalendarEventStore *s = store();
    return s ? s->defaultCalendarForNewEvents() : QString();
}

std::optional<CalendarEvent> CalendarFileStore::event(const QString &identifier)
{
    CalendarEventStore *s = store();
    return s ? s->event(identifier) : std::nullopt;
}

bool CalendarFileStore::save(CalendarEvent &event, QString *error)
{
    CalendarEventStore *s = store();
    return s ? s->save(event, error) : calendarfile::unavailable(error);
}

bool CalendarFileStore::removeFile()
{
    // The part's store holds the calendar it read: it goes with the file, or its next write brings it back.
    m_store.reset();
    m_loaded = false;
    // A file that does not exist counts as removed, so false means that an existing file could not
    // be deleted.
    return !QFile::exists(m_path) || QFile::remove(m_path);
}

bool CalendarFileStore::remove(const CalendarEvent &event, QString *error)
{
    CalendarEventStore *s = store();
    return s ? s->remove(event, error) : calendarfile::unavailable(error);
}

} // namespace kv
