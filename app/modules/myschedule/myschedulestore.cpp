/*
 * Builds the actions of the schedule event bus and carries them from senders to listeners. A
 * factory sets the kind and the fields that kind uses, send emits the action as a signal, and
 * subscribe connects listeners to that signal through the event queue. The store also holds the
 * last stored shifts, which it clears on the session and store notifications it observes.
 */
#include "myschedulestore.h"

#include "myscheduleaction.h"

#include "authorization/authorizationnotifications.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/notificationconstants.h"

namespace kv {

using namespace Qt::StringLiterals;

// The row is put behind a shared pointer to const, so copies of the action made for queued
// listeners share one row instead of each copying it.
MyScheduleAction MyScheduleAction::daySelected(MyScheduleDayRow dayRow, bool firstDayPart)
{
    MyScheduleAction a = of(Kind::daySelected);
    a.dayRow = std::make_shared<const MyScheduleDayRow>(std::move(dayRow));
    a.flag = firstDayPart;
    return a;
}

MyScheduleAction MyScheduleAction::shiftSelected(
    MyScheduleDayRow dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow, std::optional<ShiftItemType> shiftType)
{
    MyScheduleAction a = of(Kind::shiftSelected);
    a.dayRow = std::make_shared<const MyScheduleDayRow>(std::move(dayRow));
    a.shiftRow = std::move(shiftRow);
    a.shiftType = std::move(shiftType);
    return a;
}

// Unlike shiftSelected, the day may be missing here; dayRow then stays unset, and a listener must
// check it before use.
MyScheduleAction MyScheduleAction::shiftUpdated(std::optional<MyScheduleDayRow> dayRow,
    std::optional<MyScheduleShiftsViewModel> shiftRow, std::optional<ShiftItemType> shiftType)
{
    MyScheduleAction a = of(Kind::shiftUpdated);
    if (dayRow)
        a.dayRow = std::make_shared<const MyScheduleDayRow>(std::move(*dayRow));
    a.shiftRow = std::move(shiftRow);
    a.shiftType = std::move(shiftType);
    return a;
}

MyScheduleAction MyScheduleAction::shiftsSegmentSelected(std::int64_t segmentId)
{
    MyScheduleAction a = of(Kind::shiftsSegmentSelected);
    a.segmentId = segmentId;
    return a;
}

MyScheduleAction MyScheduleAction::broadcastMessagesLastSeenUpdated(Instant date)
{
    MyScheduleAction a = of(Kind::broadcastMessagesLastSeenUpdated);
    a.date = date;
    return a;
}

MyScheduleAction MyScheduleAction::reloadData(bool firstDayPart)
{
    MyScheduleAction a = of(Kind::reloadData);
    a.flag = firstDayPart;
    return a;
}

MyScheduleAction MyScheduleAction::reloadShift(ShiftDTOPtr shift)
{
    MyScheduleAction a = of(Kind::reloadShift);
    a.shift = std::move(shift);
    return a;
}

MyScheduleAction MyScheduleAction::shiftChanged(double number)
{
    MyScheduleAction a = of(Kind::shiftChanged);
    a.number = number;
    return a;
}

// Uses the same flag field that daySelected and reloadData fill with firstDayPart, so a listener
// has to look at the kind before reading it.
MyScheduleAction MyScheduleAction::localActivityIndicator(bool isShown)
{
    MyScheduleAction a = of(Kind::localActivityIndicator);
    a.flag = isShown;
    return a;
}

MyScheduleAction MyScheduleAction::availablePickup(
    std::optional<std::int64_t> availableShiftId, std::optional<double> startWeekTimestamp)
{
    MyScheduleAction a = of(Kind::availablePickup);
    a.availableShiftId = availableShiftId;
    a.startWeekTimestamp = startWeekTimestamp;
    return a;
}

MyScheduleAction MyScheduleAction::showDayDetailsFromDeepLink(
    MyScheduleDayRow dayRow, std::optional<MyScheduleShiftsViewModel> shiftRow, std::optional<ShiftItemType> shiftType)
{
    // Takes the payload of shiftSelected and changes only the kind, so a field added there reaches
    // deep links too.
    MyScheduleAction a = shiftSelected(std::move(dayRow), std::move(shiftRow), std::move(shiftType));
    a.kind = Kind::showDayDetailsFromDeepLink;
    return a;
}

// The common start of the factories: fields a factory does not set keep their defaults.
MyScheduleAction MyScheduleAction::of(Kind kind)
{
    MyScheduleAction a;
    a.kind = kind;
    return a;
}

MyScheduleStoreProtocol::~MyScheduleStoreProtocol() = default;

MyScheduleStore::MyScheduleStore(NotificationCenter *center, QObject *parent) : QObject(parent)
{
    // Queued delivery copies the argument through Qt's meta-type system, so the type is registered
    // before anyone can subscribe.
    qRegisterMetaType<kv::MyScheduleAction>();
    // Without a centre nothing is observed, and the stored shifts stay until they are replaced or
    // forgetUserData is called directly.
    if (!center)
        return;
    const auto forget = [this](const Notification &) { forgetUserData(); };
    center->observe(NotificationConstants::revealFrontDidStoreChanged, this, forget);
    center->observe(QString::fromUtf16(AuthorizationNotifications::logoutRequest), this, forget);
    center->observe(QString::fromUtf16(AuthorizationNotifications::authDataDidChange), this, forget);
}

MyScheduleStore::~MyScheduleStore() = default;

void MyScheduleStore::send(const MyScheduleAction &action)
{
    // Returns before listeners added through subscribe have run, so a sender cannot count on their
    // effects on the next line.
    Q_EMIT actionSent(action);
}

// The returned connection lets a caller stop listening while its context still lives.
QMetaObject::Connection MyScheduleStore::subscribe(const QObject *context, Listener listener)
{
    // Queued, so a listener always hears on a later turn of its own thread; Qt drops what is
    // still queued for a context that is gone.
    return connect(this, &MyScheduleStore::actionSent, context, std::move(listener), Qt::QueuedConnection);
}

// Clears only the list. Subscriptions and actions already queued remain, and no signal tells
// listeners that the shifts are gone.
void MyScheduleStore::forgetUserData()
{
    m_storedShifts.clear();
}

} // namespace kv
