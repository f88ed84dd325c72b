/*
 * Checks how a posted notification reaches its observers: at once when posted on the main thread,
 * through the event loop when posted from another thread, and not at all once the observer object
 * is gone. Most tests use a local centre, so their observers stay apart. The last one works on the
 * process-wide default and needs that no default is set when it starts.
 */
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/notificationconstants.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace kv {
namespace {

TEST(NotificationCenter, DeliversByNameAtOnceOnTheMainThread)
{
    NotificationCenter center;
    QObject observer;
    QObject poster;
    QStringList seen;
    QObject *sender = nullptr;
    center.observe(NotificationConstants::revealFrontDidStoreChanged, &observer, [&](const Notification &n) {
        seen.append(n.userInfo.value(QStringLiteral("storeId")).toString());
        sender = n.object;
    });
    // Nobody observes this name, so it must leave no entry in seen.
    center.post(NotificationConstants::revealFrontDitTapOnMenue);
    // The name is spelled out here while the observer used the constant, which pins the constant's
    // text as well. The number 12 is read back as the string "12".
    center.post(QStringLiteral("KVRevealFrontDidStoreChangedNotification"), &poster, {{QStringLiteral("storeId"), 12}});
    EXPECT_EQ(seen, QStringList{QStringLiteral("12")}) << "delivered before post returned, other names ignored";
    EXPECT_EQ(sender, &poster);
}

TEST(NotificationCenter, PostsFromOtherThreadsArriveOnTheMainThread)
{
    NotificationCenter center;
    QObject observer;
    int delivered = 0;
    bool onMain = true;
    center.observe(QStringLiteral("KVTestNotification"), &observer, [&](const Notification &) {
        ++delivered;
        onMain = onMain && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    std::thread worker([&] { center.post(QStringLiteral("KVTestNotification")); });
    worker.join();
    // The worker has already been joined, so a delivery on its thread would show up as 1 here. The
    // queued one cannot run until the wait below turns the event loop, which is also why a plain
    // int is enough for the count.
    EXPECT_EQ(delivered, 0) << "queued, not delivered on the posting thread";
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered == 1; }, 5000));
    EXPECT_TRUE(onMain);
}

TEST(NotificationCenter, AGoneObserverIsNotCalled)
{
    NotificationCenter center;
    int delivered = 0;
    auto observer = std::make_unique<QObject>();
    center.observe(QStringLiteral("KVTestNotification"), observer.get(), [&](const Notification &) { ++delivered; });
    // The observer's lifetime is the subscription's: destroying it is all that is needed, with no
    // explicit removal.
    observer.reset();
    center.post(QStringLiteral("KVTestNotification"));
    EXPECT_EQ(delivered, 0);
}

TEST(NotificationCenter, TheDefaultCentreIsTheOneTheGraphSet)
{
    EXPECT_THROW((void)NotificationCenter::defaultCenter(), std::logic_error) << "none is made on demand";
    {
        NotificationCenter center;
        NotificationCenter::setDefaultCenter(&center);
        EXPECT_EQ(&NotificationCenter::defaultCenter(), &center);
        NotificationCenter other;
        // A second centre is refused while the first is still set, and the failed call leaves the
        // first in place.
        EXPECT_THROW(NotificationCenter::setDefaultCenter(&other), std::logic_error);
        EXPECT_EQ(&NotificationCenter::defaultCenter(), &center);
    }
    EXPECT_THROW((void)NotificationCenter::defaultCenter(), std::logic_error) << "a centre that goes lets go";
}

} // namespace
} // namespace kv
