/*
 * Brings the device calendar in line with the employee's schedule. A request passes the gates in
 * run(), then a coroutine loads and parses the schedule, files its shifts, asks for calendar
 * access and hands over to a CalendarSync. That object either writes one event per shift and
 * removes events whose shifts are gone, or removes every mapped event when the preference is off.
 * The stored map from shift id to event id links one run to the next: without it a shift's event
 * could not be found again. The manager may be destroyed while a run is suspended, so members are
 * touched after a co_await only once the QPointer was checked.
 */
#include "calendarsync/calendarsyncmanager.h"

#include "calendarsync/calendarsynclog.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/simpledate.h"
#include "foundation/utils.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "models/readaway.h"
#include "models/schedule.h"

#include <QCoro/QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

CalendarSyncEnvironment::~CalendarSyncEnvironment() = default;

namespace {

// Uses noquote() because a QString would otherwise be logged in quotation marks with its line
// breaks escaped.
void logCalendarSyncFailure(const QString &error)
{
    qCWarning(lcCalendarSync).noquote() << "Failed to sync\n" << error;
}

// The older sync re-files the parsed shifts itself: the user's own shifts that are not house shifts go
// to the employee shifts, every other shift to the available ones.
void fileOlderScheduleShifts(older::Schedule &schedule, const QString &userIdString)
{
    // All three containers are rebuilt from allShifts. Without the clearing, a shift that was
    // filed before would stand in its list twice.
    schedule.employeeShifts.clear();
    schedule.availableShifts.clear();
    schedule.shiftsById.clear();
    // Both ids are compared in lower case, so "AB1" and "ab1" count as the same user.
    const QString user = userIdString.toLower();
    for (const older::ShiftPtr &shift : schedule.allShifts) {
        schedule.shiftsById[shift->shiftId] = shift;
        // A shift whose part is not in the map is filed under day index 0 and is not dropped.
        const auto part = schedule.dayPartsMap.find(shift->partId);
        const unsigned dayIndex = part == schedule.dayPartsMap.end() ? 0 : part->second.dayIndex;
        const QString key
            = older::Schedule::shiftKey(SimpleDate::initFromDate(shift->month, shift->day, shift->year), dayIndex);
        // Both conditions must hold: a house shift goes to the available shifts even when its
        // owner is this user.
        if (shift->ownerId.toLower() == user && !shift->house)
            schedule.employeeShifts[key].push_back(shift);
        else
            schedule.availableShifts[key].push_back(shift);
    }
}

// The user's preference, in the standard defaults the newer sync and the settings screen use too.
bool olderCalendarSyncPreference(const QString &userIdString)
{
    // The value may be stored as a bool or as text. Text counts as on only when it is exactly
    // "true"; a missing value gives an empty string and so means off.
    const QVariant value = UserDefaults::standard().value(Utils::calSyncPreferenceName(userIdString));
    return value.typeId() == QMetaType::Bool ? value.toBool() : value.toString() == u"true"_s;
}

// The zone the shifts' wall times are read in: the store's, else the device's.
TimeZone olderCalendarSyncStoreZone(CalendarSyncEnvironment &environment)
{
    // An empty name is not looked up at all, and a name that TimeZone does not know ends in the
    // same fallback to the device's zone.
    const QString name = environment.clientTimeZoneName();
    const std::optional<TimeZone> store = name.isEmpty() ? std::nullopt : TimeZone::named(name);
    if (!store)
        qCWarning(lcCalendarSync) << "no store time zone; shift events are placed in the device's zone";
    return store.value_or(TimeZone::device());
}

// Fixes the calendar and locale, so that year, month and day come out as Gregorian numbers
// whatever the device is set to. Only the zone varies.
Calendar olderCalendarSyncCalendar(const TimeZone &zone)
{
    return Calendar::gregorian(u"en_US_POSIX"_s, zone);
}

} // namespace

CalendarSyncManager::CalendarSyncManager(std::shared_ptr<CalendarEventStore> eventStore,
    std::shared_ptr<CalendarSyncEnvironment> environment, QObject *parent)
    : QObject(parent), m_eventStore(std::move(eventStore)), m_environment(std::move(environment))
{
}

// Does not cancel a suspended run: its coroutine finds the QPointer null when it resumes, and ends
// without emitting operationFinished.
CalendarSyncManager::~CalendarSyncManager() = default;

// The name is built from the session's ids at the moment of the call, so it follows a change of
// store or user at once.
QString CalendarSyncManager::eventMapFileName() const
{
    return u"events"_s + m_environment->clientIdString() + m_environment->userIdString();
}

QMap<QString, QString> CalendarSyncManager::getCurrentEventShiftMap() const
{
    QMap<QString, QString> map;
    const auto stored = Utils::readPListFromFile(eventMapFileName());
    if (!stored || stored->typeId() != QMetaType::QVariantMap)
        return map;
    const QVariantMap values = stored->toMap();
    for (auto it = values.begin(); it != values.end(); ++it) {
        // A value that is not text is left out alone; the other entries still count.
        if (it.value().typeId() == QMetaType::QString)
            map.insert(it.key(), it.value().toString());
    }
    return map;
}

// Values go in as strings, the one type getCurrentEventShiftMap() takes back.
bool CalendarSyncManager::storeEventShiftMap(const QMap<QString, QString> &map) const
{
    QVariantMap values;
    for (auto it = map.begin(); it != map.end(); ++it)
        values.insert(it.key(), it.value());
    const bool written = Utils::writePListToFile(values, eventMapFileName());
    if (!written)
        qCWarning(lcCalendarSync) << "the calendar event map could not be written";
    return written;
}

// Call this while the session still knows its client and user, since the file name is made from
// both. The events themselves stay in the calendar.
void CalendarSyncManager::forgetEventShiftMap() const
{
    if (!Utils::removePListFile(eventMapFileName()))
        qCWarning(lcCalendarSync) << "the calendar event map could not be removed";
}

// Passes the gates in turn and then starts the work without waiting for it. A request stopped at a
// gate emits no operationFinished, so a caller must not wait for the signal after each call.
void CalendarSyncManager::run(bool run, bool withEmptySchedule, bool skip)
{
    if (m_running)
        return;
    // With the preference off and `skip` false the run goes on, because CalendarSync::sync() then
    // removes the events written earlier.
    const bool preference = olderCalendarSyncPreference(m_environment->userIdString());
    if (!preference && skip)
        return;
    // The limit itself is still throttled: after a success at 12:00:00, a request at 12:05:00 is
    // dropped and one at 12:05:01 goes through. Before the first success nothing is throttled.
    if (m_lastSuccessfulRequest && !run && Instant::now().secondsSince(*m_lastSuccessfulRequest) <= throttleSeconds)
        return;
    if (!m_environment->hasSessionToken())
        return;
    m_running = true;
    // The lambda takes parameters and captures nothing: the closure object is gone after this
    // statement, while parameters are copied into the coroutine's frame and last as long as it
    // does. The returned task is dropped, as the coroutine carries on without it.
    QPointer<CalendarSyncManager> self(this);
    (void)[](QPointer<CalendarSyncManager> manager, bool empty)->QCoro::Task<void>
    {
        auto running = manager->doAsyncRun(empty);
        const bool success = co_await std::move(running);
        if (!manager)
            co_return;
        // Only a success starts the throttle. After a failure the next request may try again at
        // once.
        if (success)
            manager->m_lastSuccessfulRequest = Instant::now();
        // Reset before the signal, so that a slot connected to it can call run() again and is not
        // turned away.
        manager->m_running = false;
        Q_EMIT manager->operationFinished(success);
    }
    (self, withEmptySchedule);
}

// Gives false when loading, reading or the access request fails, or when the manager has gone. It
// gives true once the sync was carried out, even if single events could not be saved; those are
// reported by the alert.
QCoro::Task<bool> CalendarSyncManager::doAsyncRun(bool emptyScheduleFlag)
{
    QPointer<CalendarSyncManager> self(this);
    older::Schedule schedule;
    if (!emptyScheduleFlag) {
        // The store's days, as the sync then walks them: a device a day ahead of the store would miss today's.
        const DateComponents now
            = olderCalendarSyncCalendar(olderCalendarSyncStoreZone(*m_environment)).components(Instant::now());
        // The request starts at the store's today and ends 154 days later: from 1 March it reaches
        // to 2 August.
        const QDate first(now.year.value_or(1), now.month.value_or(1), now.day.value_or(1));
        QByteArray body;
        QString loadError;
        // The error is only noted here and dealt with below, after the check that the manager
        // still exists.
        try {
            auto loading = m_environment->loadSchedule(first, first.addDays(scheduleDays));
            QByteArray loaded = co_await std::move(loading);
            body = std::move(loaded);
        } catch (const std::exception &e) {
            loadError = QString::fromUtf8(e.what());
        }
        if (!self)
            co_return false;
        // An exception with an empty text leaves loadError empty, but the body is empty then too,
        // so the run still ends here.
        if (!loadError.isEmpty() || body.isEmpty()) {
            logCalendarSyncFailure(loadError.isEmpty() ? u"the schedule answer was empty"_s : loadError);
            co_return false;
        }
        // The lambda holds its own copy of the body and refers to nothing in this frame.
        auto reading = older::readAway<older::Schedule>([body] { return older::Schedule::initFromData(body); });
        older::Schedule read = co_await std::move(reading);
        if (!self)
            co_return false;
        schedule = std::move(read);
        // Either sign of failure ends the run before any event is touched, so a bad answer cannot
        // look like a schedule without shifts.
        if (schedule.readError() || schedule.error) {
            logCalendarSyncFailure(schedule.error.value_or(u"the schedule could not be read"_s));
            co_return false;
        }
        fileOlderScheduleShifts(schedule, m_environment->userIdString());
    }
    // Access is asked for only after the schedule was read, so a failed load does not bring up the
    // request.
    auto asking = m_eventStore->requestFullAccessToEvents();
    const bool granted = co_await std::move(asking);
    if (!self)
        co_return false;
    if (!granted) {
        logCalendarSyncFailure(u"calendar access was refused"_s);
        co_return false;
    }
    // CalendarSync keeps references to the manager and to the local schedule. That holds because
    // nothing is awaited from here on.
    CalendarSync sync(*this, schedule, UserDefaults::notifyBeforeSeconds());
    sync.sync();
    co_return true;
}

// The zone and the target calendar are read once, so all events of a run use the same ones. The
// schedule is kept by reference and must outlive this object.
CalendarSync::CalendarSync(
    CalendarSyncManager &manager, const older::Schedule &schedule, std::int64_t notifyBeforeSeconds)
    : m_manager(manager)
    , m_schedule(schedule)
    , m_storeZone(olderCalendarSyncStoreZone(*manager.m_environment))
    , m_defaultCalendar(manager.eventStore()->defaultCalendarForNewEvents())
    , m_notifyBeforeSeconds(notifyBeforeSeconds)
{
}

// Reads the preference again, since the user may have switched it while the schedule was loading.
void CalendarSync::sync()
{
    const bool preference = olderCalendarSyncPreference(m_manager.m_environment->userIdString());
    if (preference)
        syncCalendar();
    else
        removeAllKelvaroEvents();
}

// Iterating a QMap yields its values, here the event ids. Ids the store no longer knows are passed
// over, and the map is then stored empty.
void CalendarSync::removeAllKelvaroEvents()
{
    CalendarEventStore &store = *m_manager.eventStore();
    const QMap<QString, QString> map = m_manager.getCurrentEventShiftMap();
    for (const QString &eventId : map) {
        if (const auto event = store.event(eventId))
            store.remove(*event);
    }
    m_manager.storeEventShiftMap({});
}

void CalendarSync::syncCalendar()
{
    // `old` stays unchanged through the whole pass: it serves to find a shift's earlier event and
    // afterwards to tell which events were dropped.
    const QMap<QString, QString> old = m_manager.getCurrentEventShiftMap();
    QMap<QString, QString> current;
    if (m_schedule.lastWeekEndDate) {
        // The schedule's days are the store's: start from the store's today, not the device's.
        const DateComponents now = olderCalendarSyncCalendar(m_storeZone).components(Instant::now());
        const SimpleDate today
            = SimpleDate::initFromDate(now.month.value_or(1), now.day.value_or(1), now.year.value_or(1));
        // The last day is included: from the 10th to an end on the 12th, three days are walked.
        // Nothing is walked when the end lies before today.
        for (SimpleDate day = today; !day.after(*m_schedule.lastWeekEndDate); day = day.addDays(1)) {
            for (unsigned part = 0; part < m_schedule.getNumDayParts(); ++part) {
                const std::vector<older::ShiftPtr> *shifts = m_schedule.getShifts(day, part);
                if (!shifts)
                    continue;
                for (const older::ShiftPtr &shift : *shifts) {
                    // createAndInitializeEvent() dereferences this same start without a check, so
                    // a shift that has none must be left out here.
                    if (!shift->startDateClient(m_storeZone))
                        continue;
                    CalendarEvent event = createAndInitializeEvent(old, *shift);
                    // The insertion has to follow the save, because a new event gets its
                    // identifier only there.
                    if (saveEvent(event) && !shift->shiftId.isEmpty())
                        current.insert(shift->shiftId, event.eventIdentifier);
                }
            }
        }
    }
    // Shifts still present have their events in `current` by now, so this must come after the
    // loop.
    handleDeletes(old, current);
    m_manager.storeEventShiftMap(current);
    reportSaveFailures();
}

void CalendarSync::handleDeletes(const QMap<QString, QString> &old, const QMap<QString, QString> &current)
{
    // Without a last date there is no range to judge old events by, so none is removed.
    if (!m_schedule.lastWeekEndDate)
        return;
    CalendarEventStore &store = *m_manager.eventStore();
    // The start of the last loaded day at the store.
    DateComponents lastDayAtStore;
    lastDayAtStore.year = int(m_schedule.lastWeekEndDate->year);
    lastDayAtStore.month = int(m_schedule.lastWeekEndDate->month);
    lastDayAtStore.day = int(m_schedule.lastWeekEndDate->day);
    lastDayAtStore.hour = 0;
    lastDayAtStore.minute = 0;
    lastDayAtStore.second = 0;
    const Calendar storeCalendar = olderCalendarSyncCalendar(m_storeZone);
    // Falls back to the date's own conversion when the calendar cannot form this midnight in the
    // store's zone.
    const Instant lastDay = storeCalendar.date(lastDayAtStore).value_or(m_schedule.lastWeekEndDate->getNSDate());
    const Instant now = Instant::now();
    const QList<QString> kept = current.values();
    // Compares event ids, not shift ids. With the time at 10:00, a dropped shift that began at
    // 09:00 keeps its event, while one due at 11:00 today loses it if later days are loaded.
    for (const QString &eventId : old) {
        if (kept.contains(eventId))
            continue;
        const auto event = store.event(eventId);
        // Events that started already, and those past the loaded weeks, stay in the calendar.
        if (event && event->startDate >= now && event->startDate <= lastDay)
            store.remove(*event);
    }
}

// Reuses the event mapped to the shift, so that saving replaces it and adds no second one. If the
// user deleted it from the calendar, a new event is made. The shift must have a start in the
// store's zone.
CalendarEvent CalendarSync::createAndInitializeEvent(const QMap<QString, QString> &map, const older::Shift &shift) const
{
    CalendarEventStore &store = *m_manager.eventStore();
    std::optional<CalendarEvent> existing;
    if (const auto id = map.constFind(shift.shiftId); id != map.constEnd())
        existing = store.event(*id);
    // Only the identifier of a reused event survives; all its other fields are set anew below.
    CalendarEvent event = existing ? std::move(*existing) : CalendarEvent{};

    // A shared shift names its own store; any other belongs to the session's client.
    const auto *shared = dynamic_cast<const older::SharedShift *>(&shift);
    event.title = shared ? shared->storeName : m_manager.m_environment->clientName();
    // Job "Cook" and location "Bar" give "Cook   Bar". The three spaces stay even when one part is
    // missing.
    event.location = shift.jobJob.value_or(QString()) + u"   "_s + shift.loc.value_or(QString());
    // The shift's wall times are the store's: a device elsewhere must not move the event.
    event.startDate = *shift.startDateClient(m_storeZone);
    // A shift without a usable end becomes an event of zero length.
    const auto end = shift.end ? shift.endDateClient(m_storeZone) : std::nullopt;
    event.endDate = end.value_or(event.startDate);
    event.calendarIdentifier = m_defaultCalendar;
    // A reused event brings its earlier alarm along, which would otherwise pile up with each sync.
    event.alarmOffsets.clear();
    const Instant start = shift.start.value_or(event.startDate);
    // A setting of 900 gives the offset -900, fifteen minutes before the start. Zero means no
    // reminder, and a shift that has already begun gets none.
    if (m_notifyBeforeSeconds != 0 && !(start < Instant::now()))
        event.alarmOffsets.push_back(-m_notifyBeforeSeconds);
    return event;
}

// Success also needs an identifier, since the map could not refer to the event without one.
// Failures are all counted, but only the first keeps its text and times.
bool CalendarSync::saveEvent(CalendarEvent &event)
{
    QString error;
    if (m_manager.eventStore()->save(event, &error) && !event.eventIdentifier.isEmpty())
        return true;
    ++m_failureCount;
    if (!m_firstFailure)
        m_firstFailure
            = SaveFailure{error.isEmpty() ? u"The event could not be saved."_s : error, event.startDate, event.endDate};
    return false;
}

void CalendarSync::reportSaveFailures()
{
    // One alert for the whole run: a calendar that refuses events refuses all of them, and an alert per
    // event would bury the user.
    if (!m_firstFailure)
        return;
    qCWarning(lcCalendarSync) << m_failureCount << "shift events could not be saved in the calendar";
    const DateFormatter formatter = DateFormatter::withStyles(DateStyle::longStyle, DateStyle::longStyle);
    // The store's error text serves as the title, both in the alert and in the analytics event.
    const QString title = m_firstFailure->error;
    // The file store has no failing address to name, so the message is the event's start and end.
    const QString message = formatter.string(m_firstFailure->start) + u" "_s + formatter.string(m_firstFailure->end);
    CalendarSyncEnvironment &environment = *m_manager.m_environment;
    environment.logEvent(
        u"view_item"_s, {{u"item_category"_s, u"Alert"_s}, {u"select_content"_s, title}, {u"item_name"_s, message}});
    environment.showAlert(title, message);
}

} // namespace kv
