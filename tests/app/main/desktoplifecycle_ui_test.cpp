// The store's "log out after inactivity" through the whole app on a desktop: leaving the app is what the
// desktop's platform reports (the focus gone to another program, the window minimised or hidden, the screen
// locked on the session bus), and coming back after longer than the store's time-out signs the user out,
// while a short absence leaves the inactivity timer running again.
#include "demoappscreentest.h"

#include "app/shell/privatebus.h"

#include "authorization/kvauthorization.h"
#include "login/authenticationviewcontroller.h"
#include "mobilecore/session/authcachelayer.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/launch/screenlockwatch.h"
#include "uicomponents/alerts/alertpresenter.h"

#include "foundation/deviceenvironment.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using State = KVAppDelegate::ApplicationState;

/** The one screen-saver service of the test's bus, and a stranger on the same bus who sends its signal. */
struct ScreenSaverPeers {
    QDBusConnection service;
    QDBusConnection stranger;

    static void send(QDBusConnection &from, bool active)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(ScreenLockWatch::freedesktopPath),
            QString::fromLatin1(ScreenLockWatch::freedesktopService), u"ActiveChanged"_s);
        signal << active;
        from.send(signal);
    }
};

/** One way a desktop tells the app that the user left it, and came back. */
struct Absence {
    const char *name;
    std::function<void(QQuickWindow *, ScreenSaverPeers &)> leave;
    std::function<void(QQuickWindow *, ScreenSaverPeers &)> comeBack;
};

void focusTo(QWindow *window)
{
    QWindowSystemInterface::handleWindowActivated(window, Qt::ActiveWindowFocusReason);
    QWindowSystemInterface::flushWindowSystemEvents();
}

const Absence absences[] = {
    // X11 and Wayland alike: another program's window takes the focus, this one stays on screen.
    {"the focus gone to another program", [](QQuickWindow *, ScreenSaverPeers &) { focusTo(nullptr); },
        [](QQuickWindow *window, ScreenSaverPeers &) { focusTo(window); }},
    // X11: the window manager iconifies the window and takes its focus.
    {"minimised by the window manager",
        [](QQuickWindow *window, ScreenSaverPeers &) {
            QWindowSystemInterface::handleWindowStateChanged(window, Qt::WindowMinimized);
            focusTo(nullptr);
        },
        [](QQuickWindow *window, ScreenSaverPeers &) {
            QWindowSystemInterface::handleWindowStateChanged(window, Qt::WindowNoState);
            focusTo(window);
        }},
    // Wayland: the compositor says nothing of it; the window minimises itself (its own title bar's button).
    {"minimised by its own button", [](QQuickWindow *window, ScreenSaverPeers &) { window->showMinimized(); },
        [](QQuickWindow *window, ScreenSaverPeers &) {
            window->showNormal();
            focusTo(window);
        }},
    {"hidden", [](QQuickWindow *window, ScreenSaverPeers &) { window->hide(); },
        [](QQuickWindow *window, ScreenSaverPeers &) {
            window->show();
            focusTo(window);
        }},
    // The session's screen saver locks the screen; the focus stays where it was.
    {"the screen locked", [](QQuickWindow *, ScreenSaverPeers &peers) { ScreenSaverPeers::send(peers.service, true); },
        [](QQuickWindow *, ScreenSaverPeers &peers) { ScreenSaverPeers::send(peers.service, false); }},
};

class DesktopAbsence : public test::DemoAppScreenTest {
protected:
    void SetUp() override
    {
        if (!bus.isUsable())
            GTEST_SKIP() << "no dbus-daemon program to start a private bus";
        peers = std::make_unique<ScreenSaverPeers>(
            ScreenSaverPeers{bus.connect(u"screensaver"_s), bus.connect(u"stranger"_s)});
        ASSERT_TRUE(peers->service.registerService(QString::fromLatin1(ScreenLockWatch::freedesktopService)));
        DeviceEnvironment shifted = *DeviceEnvironment::current();
        shifted.clock = [base = DeviceEnvironment::current(), offset = away] {
            return base->now().addingSeconds(double(offset->load()));
        };
        clock = std::make_unique<ScopedDeviceEnvironment>(std::move(shifted));
        QDBusConnection appBus = bus.connect(u"app"_s);
        startApp(
            u"lifecycle"_s, false, [appBus](AppOptions &options) { options.sessionBus = [appBus] { return appBus; }; });
    }

    void TearDown() override
    {
        DemoAppScreenTest::TearDown();
        clock.reset();
    }

    [[nodiscard]] State state() const { return graph->appDelegate().applicationState(); }

    /** The user leaves the app that way, `minutes` pass, and the user comes back. */
    void beAway(const Absence &absence, int minutes)
    {
        absence.leave(window, *peers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state() == State::background; }, 5000))
            << "the app never heard that the user left it";
        *away += minutes * 60;
        absence.comeBack(window, *peers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state() == State::active; }, 5000))
            << "the app never heard that the user came back";
    }

    /** The login form as the last user left it: his name is still in its field. */
    void clearLoginField(const QString &name)
    {
        QQuickItem *field = item(name);
        ASSERT_TRUE(field);
        field->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
    }

    test::PrivateBus bus;
    std::unique_ptr<ScreenSaverPeers> peers;
    std::shared_ptr<std::atomic<int>> away = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<ScopedDeviceEnvironment> clock;
};

// Signed in as a user whose store signs its people out after half an hour without use: a minute away, the
// way the desktop reports it, leaves him signed in with the timer running again; 31 minutes away sign him out.
TEST_P(DesktopAbsence, AShortAbsenceRestartsTheTimerAndOneLongerThanTheTimeOutSignsOut)
{
    AuthenticationViewController *login = graph->login();
    const std::shared_ptr<KVAuthorization> facade = graph->olderRoads().authorization;
    bool first = true;
    for (const Absence &absence : absences) {
        SCOPED_TRACE(absence.name);
        if (!std::exchange(first, false)) {
            ASSERT_TRUE(shows(u"usernameTextField"_s));
            ASSERT_NO_FATAL_FAILURE(clearLoginField(u"usernameTextField"_s));
            ASSERT_NO_FATAL_FAILURE(clearLoginField(u"passwordTextField"_s));
        }
        // Each sign-in at the test's own moment: the server's tokens run by the same clock.
        *away = 0;
        ASSERT_TRUE(signIn(u"omar.idle"_s, u"Quay-1981"_s)) << graph->alertPresenter().message().toStdString();
        focusTo(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state() == State::active; }, 5000));
        ASSERT_TRUE(facade->shouldReactOnAppIdle());
        ASSERT_TRUE(QTest::qWaitFor([&] { return facade->kvAppIdleTimer() != nullptr; }, 10000));

        // Someone else on the bus saying that the screen is locked is not the screen saver.
        ScreenSaverPeers::send(peers->stranger, true);
        QTest::qWait(300);
        EXPECT_EQ(state(), State::active) << "a stranger on the bus locked the screen";

        ASSERT_NO_FATAL_FAILURE(beAway(absence, 1));
        ASSERT_TRUE(facade->kvAppIdleTimer()) << "after a minute away the inactivity timer no longer runs";
        EXPECT_TRUE(facade->kvAppIdleTimer()->isActive());
        EXPECT_EQ(facade->kvAppIdleTimer()->interval(), 30 * 60 * 1000);
        QTest::qWait(600);
        EXPECT_EQ(graph->navigator().depth(), 1) << "a minute away signed him out";

        ASSERT_NO_FATAL_FAILURE(beAway(absence, 31));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return login->formVisible() && !login->busy() && graph->navigator().depth() == 0; }, 30000))
            << "31 minutes away and still signed in";
        EXPECT_FALSE(facade->authCache()->hasAuthenticated());
        // His store asks for the time-out's own word at the form.
        ASSERT_TRUE(shows(u"alertView"_s, 10000));
        EXPECT_EQ(graph->alertPresenter().title(), u"Session Timed Out"_s);
        tap(u"alertButton_0"_s);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !item(u"alertView"_s) || !item(u"alertView"_s)->isVisible(); }, 10000));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DesktopAbsence, testing::Values(test::phoneLayout), test::screenLayoutName);

} // namespace
} // namespace kv
