/*
 * Checks MyScheduleStore as a queued action bus and as the holder of the stored shifts.
 * Subscribers hear an action once Qt's posted events are delivered, so the tests send first, then
 * call sendPostedEvents and compare what arrived. Given a NotificationCenter, the same store also
 * drops its shifts on certain notifications.
 */
#include "myscheduletestsupport.h"

#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"

#include "authorization/authorizationnotifications.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/notificationconstants.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using ActionKind = MyScheduleAction::Kind;

TEST(ScheduleEventBus, DeliversLaterInOrderOnlyToCurrentLiveListeners)
{
    MyScheduleStore bus;
    bus.send(MyScheduleAction::of(ActionKind::dataLoaded)); // nobody listens yet: lost

    QObject listener;
    std::vector<ActionKind> heard;
    bus.subscribe(&listener, [&heard](const MyScheduleAction &a) { heard.push_back(a.kind); });
    // Held by pointer so that this listener can be destroyed between send and delivery; its
    // counter outlives it and would show a late call.
    auto gone = std::make_unique<QObject>();
    int heardByGone = 0;
    bus.subscribe(gone.get(), [&heardByGone](const MyScheduleAction &) { ++heardByGone; });

    bus.send(MyScheduleAction::localActivityIndicator(true));
    bus.send(MyScheduleAction::shiftChanged(90000));
    bus.send(MyScheduleAction::of(ActionKind::switchStore));
    EXPECT_TRUE(heard.empty()); // never inside send
    gone.reset(); // released with actions queued for it
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(heard,
        (std::vector<ActionKind>{
            ActionKind::localActivityIndicator, ActionKind::shiftChanged, ActionKind::switchStore}));
    EXPECT_EQ(heardByGone, 0);
}

TEST(ScheduleEventBus, CarriesThePayloadOfEachAction)
{
    MyScheduleStore bus;
    QObject listener;
    std::vector<MyScheduleAction> heard;
    bus.subscribe(&listener, [&heard](const MyScheduleAction &a) { heard.push_back(a); });
    bus.send(MyScheduleAction::availablePickup(std::nullopt, std::nullopt));
    bus.send(MyScheduleAction::availablePickup(7, 1.5e12));
    bus.send(MyScheduleAction::reloadData(true));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(heard.size(), 3U);
    // An absent id and week must stay absent, not turn into zeros, so that a listener can tell "no
    // particular shift" from a real one.
    EXPECT_FALSE(heard[0].availableShiftId || heard[0].startWeekTimestamp);
    EXPECT_EQ(heard[1].availableShiftId, 7);
    EXPECT_EQ(heard[1].startWeekTimestamp, 1.5e12);
    EXPECT_TRUE(heard[2].flag);
}

TEST(ScheduleEventBus, ForgetsTheStoredShiftsWhenTheUserOrStoreChanges)
{
    NotificationCenter center;
    MyScheduleStore bus(&center);
    const auto fill = [&bus] {
        bus.setStoredShifts({scheduleShift(1, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 60)});
    };
    // The shifts are filled in again for each name, so an empty store after the post is the work
    // of that notification and not of the one before.
    for (const QString &name : {rawValue(NotificationConstants::revealFrontDidStoreChanged),
             QString::fromUtf16(AuthorizationNotifications::logoutRequest),
             QString::fromUtf16(AuthorizationNotifications::authDataDidChange)}) {
        fill();
        center.post(name);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(bus.storedShifts().empty()) << name.toStdString();
    }
    // The counter-check: an unrelated name leaves the one shift in place, so the store does not
    // simply clear on whatever is posted.
    fill();
    center.post(QStringLiteral("SomethingElse"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(bus.storedShifts().size(), 1U);
}

} // namespace
} // namespace kv::test
