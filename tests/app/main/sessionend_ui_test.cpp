// A session the user or the app ends stays ended, through the whole app against the demo store and with
// either keychain: the in-memory one of the demonstration and the Secret Service one (those cases run
// inside the private D-Bus session of run-with-secret-service.sh, as the app's end does).
#include "demoappscreentest.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatamanager.h"
#include "offline/tasklistsynchronizer.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "login/authenticationviewcontroller.h"
#include "mobilecore/session/authcachelayer.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/launchpopups/popupviewcontroller.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/tasklistwrites.h"
#include "kvkit/uicomponents/quickscene.h"

#include <QPointer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr auto refreshPath = u"/kv/rest/auth/v1/refresh";
constexpr auto logoutPath = u"/kv/rest/auth/logout/";

class SessionEndBase : public test::DemoAppScreenTest {
protected:
    [[nodiscard]] virtual bool inKeyring() const = 0;

    /**
     * Starts the app as a user does, with the offers and the shift rating it loads after sign-in: the offers'
     * load is what the server refuses once it has signed the session out.
     */
    void start(const QString &tag, bool launchPopUps, bool startUpPrompts = true)
    {
        if (inKeyring())
            ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
                << "run through run-with-secret-service.sh";
        const bool keyring = inKeyring();
        startApp(tag + (keyring ? u"-keyring"_s : u"-memory"_s), launchPopUps, [=](AppOptions &options) {
            options.inMemoryKeychain = !keyring;
            options.startUpPrompts = startUpPrompts;
        });
    }

    /** The index of the first recorded request to `path`, if any, from `from` on. */
    [[nodiscard]] std::optional<qsizetype> firstRequestTo(const QString &path, qsizetype from = 0) const
    {
        const auto requests = server.requests();
        for (qsizetype i = from; i < requests.size(); ++i)
            if (requests[i].path == path)
                return i;
        return std::nullopt;
    }

    [[nodiscard]] bool atLoginForm(int timeoutMs) const
    {
        AuthenticationViewController *login = graph->login();
        return login
            && QTest::qWaitFor(
                [&] { return login->formVisible() && !login->busy() && graph->navigator().depth() == 0; }, timeoutMs);
    }

    // Declining the store's terms signs the user out: the login form comes back, no request renews the session
    // the app has just signed out of, and a second start finds nobody signed in.
    void decliningTheTermsEndsTheSession()
    {
        ASSERT_NO_FATAL_FAILURE(start(u"declineterms"_s, true));
        ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Kelvaro Demo Market"_s));
        ASSERT_TRUE(shows(u"termsPage"_s, 30000)) << "the store's terms come up over the landing module";
        const qsizetype before = server.requests().size();
        tap(u"declineButton"_s);

        ASSERT_TRUE(atLoginForm(30000)) << "declining the terms did not reach the login form";
        const auto logout = firstRequestTo(QString::fromUtf16(logoutPath), before);
        ASSERT_TRUE(logout) << "the server heard no sign-out";
        // What was under way when the server signed the session out is answered by now.
        QTest::qWait(1500);
        EXPECT_FALSE(firstRequestTo(QString::fromUtf16(refreshPath), *logout))
            << "the app renewed the session it had just signed out of";
        const std::shared_ptr<AuthCacheLayer> session = graph->olderRoads().authorization->authCache();
        EXPECT_FALSE(session->hasAuthenticated());
        EXPECT_TRUE(atLoginForm(1000)) << "the app left the login form by itself";
    }

    /** The alerts on the window that show. */
    [[nodiscard]] qsizetype shownAlerts() const
    {
        const auto layers = window->contentItem()->childItems();
        return std::ranges::count_if(
            layers, [](QQuickItem *i) { return i->objectName() == u"alertView"_s && i->isVisible(); });
    }

    // The server restarts and forgets every session while three task-list edits wait on the device: their
    // replay is refused, the app returns to the login form saying once, in its own words, that the session
    // ended, and the edits wait for the next sign-in, which sends them as the user.
    void aSessionTheServerForgotSaysSoOnceAndKeepsTheQueuedEdits()
    {
        ASSERT_NO_FATAL_FAILURE(start(u"forgotqueue"_s, false));
        ASSERT_TRUE(signIn(u"omar.idle"_s, u"Quay-1981"_s)) << graph->alertPresenter().message().toStdString();
        KVDataManager *manager = graph->dataManager();
        ASSERT_TRUE(manager);
        TaskListSynchronizing *synchronizing = manager->syncronizerForModule(17);
        ASSERT_TRUE(synchronizing) << "his store enables task lists";
        synchronizing->synchronize();
        auto *adapter = dynamic_cast<TaskListSynchronizerAdapter *>(synchronizing);
        ASSERT_TRUE(adapter && adapter->synchronizer());
        TaskListSynchronizer *synchronizer = adapter->synchronizer();
        auto *writes = testserver::TaskListWrites::of(server);
        ASSERT_TRUE(writes);
        // The server takes no writes for a while: each is kept on the device.
        writes->answerNext({503, 503, 503, 503, 503, 503});
        for (const QString &text : {u"Fridge at 4 degrees"_s, u"Freezer at -18 degrees"_s, u"Floor mopped"_s})
            EXPECT_ANY_THROW(test::await(synchronizer->addComments(12, {{text, QDateTime::currentDateTimeUtc()}})));
        ASSERT_TRUE(QTest::qWaitFor([&] { return synchronizing->hasUnsavedData(); }, 10000));
        writes->answerNext({});

        // The restart: no token the app holds opens anything any more.
        const qsizetype restart = server.requests().size();
        server.tokens().clear();
        testserver::AuthDirectory::ensure(server).refreshTokens().clear();
        manager->saveModule(17);
        ASSERT_TRUE(atLoginForm(30000)) << "the refused replay never reached the login form";
        ASSERT_TRUE(shows(u"loginSessionEndedAlert"_s, 10000)) << "the login form came up without a word";
        EXPECT_EQ(graph->alertPresenter().title(), u"Session Ended"_s);
        QTest::qWait(1000);
        EXPECT_EQ(shownAlerts(), 1) << "the session's end is said once";
        EXPECT_LE(signOutsSince(restart), 1)
            << "the app signed out more than once: " << pathsSince(restart).toStdString();
        // The logout made the task lists a synchronizer of their own: the one above has gone.
        EXPECT_TRUE(writes->accepted().isEmpty());
        tap(u"alertButton_0"_s);

        // The next sign-in sends them, as him.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlerts() == 0; }, 10000));
        QQuickItem *name = item(u"usernameTextField"_s);
        ASSERT_TRUE(name);
        name->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        ASSERT_TRUE(signIn(u"omar.idle"_s, u"Quay-1981"_s)) << graph->alertPresenter().message().toStdString();
        TaskListSynchronizing *after = graph->dataManager()->syncronizerForModule(17);
        ASSERT_TRUE(after);
        after->synchronize();
        ASSERT_TRUE(QTest::qWaitFor([&] { return writes->accepted().size() == 3; }, 60000))
            << "the kept edits were not sent after the sign-in";
        for (const auto &write : writes->accepted()) {
            EXPECT_TRUE(write.user.startsWith(u"omar.idle"_s)) << write.user.toStdString();
            EXPECT_TRUE(write.offline);
        }
    }

    /** The paths asked for from the `from`th request on, for a failure's message. */
    [[nodiscard]] QString pathsSince(qsizetype from) const
    {
        QStringList paths;
        const auto requests = server.requests();
        for (qsizetype i = from; i < requests.size(); ++i)
            paths << requests[i].path;
        return paths.join(u", "_s);
    }

    /** How many sign-outs the server heard from the `from`th request on. */
    [[nodiscard]] qsizetype signOutsSince(qsizetype from) const
    {
        const auto requests = server.requests();
        return std::count_if(requests.begin() + from, requests.end(),
            [](const testserver::Request &r) { return r.path == QString::fromUtf16(logoutPath); });
    }

    /** Whether any item that shows on the window reads `text`, in part. */
    [[nodiscard]] bool anyItemReads(const QString &text) const
    {
        std::vector<QQuickItem *> open{window->contentItem()};
        while (!open.empty()) {
            QQuickItem *at = open.back();
            open.pop_back();
            if (!at->isVisible())
                continue;
            if (at->property("text").toString().contains(text))
                return true;
            const auto children = at->childItems();
            open.insert(open.end(), children.begin(), children.end());
        }
        return false;
    }

    /** A finger pulls My Schedule's week list down past the refresh threshold and lets go. */
    void pullTheWeeksDown()
    {
        QQuickItem *list = item(u"myScheduleWeekList"_s);
        ASSERT_TRUE(list);
        test::pullDown(window, list);
    }

    // The server restarts and forgets every session while the user looks at My Schedule; his pull to refresh
    // is refused and the renewal fails: the app says once, in its own words, that the session ended, and no
    // screen shows the server's refusal; the server hears no more than one sign-out.
    void aPullAfterTheServerForgotTheSessionSaysOnlyThatItEnded()
    {
        constexpr int myScheduleModule = 42;
        ASSERT_NO_FATAL_FAILURE(start(u"forgotpull"_s, false, false));
        ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Kelvaro Demo Market"_s));
        if (graph->sideMenu()->selectedModuleId() != myScheduleModule)
            ASSERT_NO_FATAL_FAILURE(openFromSideMenu(myScheduleModule));
        ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 30000));
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack || !stack->property("busy").toBool(); }, 10000));
        QQuickItem *list = item(u"myScheduleWeekList"_s);
        ASSERT_TRUE(list);
        QObject *weeks = list->property("model").value<QObject *>();
        ASSERT_TRUE(weeks);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !weeks->property("loading").toBool(); }, 30000));
        QTest::qWait(1500); // the banners above the list come in and move it
        const qsizetype before = server.requests().size();

        // The restart: no token the app holds opens anything any more.
        server.tokens().clear();
        testserver::AuthDirectory::ensure(server).refreshTokens().clear();
        ASSERT_NO_FATAL_FAILURE(pullTheWeeksDown());

        const QString refusal = u"The access token is not valid"_s;
        bool refusalShown = false;
        bool refreshErrorShown = false;
        AuthenticationViewController *login = graph->login();
        const bool reached = QTest::qWaitFor(
            [&] {
                refusalShown = refusalShown || anyItemReads(refusal);
                refreshErrorShown = refreshErrorShown || item(u"myScheduleRefreshError"_s) != nullptr;
                return login && login->formVisible() && !login->busy() && graph->navigator().depth() == 0
                    && shownAlerts() > 0;
            },
            30000);
        EXPECT_FALSE(refusalShown) << "the server's refusal was shown as the screen's own";
        EXPECT_FALSE(refreshErrorShown) << "My Schedule said its refresh failed";
        ASSERT_TRUE(reached)
            << "the refused pull never reached the login form with its alert; asked after the restart: "
            << pathsSince(before).toStdString();
        EXPECT_TRUE(shows(u"loginSessionEndedAlert"_s, 1000));
        EXPECT_EQ(graph->alertPresenter().title(), u"Session Ended"_s);
        QTest::qWait(1500);
        EXPECT_EQ(shownAlerts(), 1) << "the session's end is said once";
        EXPECT_FALSE(anyItemReads(refusal));
        // The session is purged by then: the server, which forgot it anyway, may hear no sign-out at all.
        EXPECT_LE(signOutsSince(before), 1) << "the app signed out more than once";
    }
};

class SessionEndInMemory : public SessionEndBase {
protected:
    [[nodiscard]] bool inKeyring() const override { return false; }
};

class SessionEndInKeyring : public SessionEndBase {
protected:
    [[nodiscard]] bool inKeyring() const override { return true; }
};

TEST_P(SessionEndInMemory, DecliningTheTermsEndsTheSession)
{
    decliningTheTermsEndsTheSession();
}
TEST_P(SessionEndInKeyring, DecliningTheTermsEndsTheSession)
{
    decliningTheTermsEndsTheSession();
}

TEST_P(SessionEndInMemory, ASessionTheServerForgotSaysSoOnceAndKeepsTheQueuedEdits)
{
    aSessionTheServerForgotSaysSoOnceAndKeepsTheQueuedEdits();
}
TEST_P(SessionEndInKeyring, ASessionTheServerForgotSaysSoOnceAndKeepsTheQueuedEdits)
{
    aSessionTheServerForgotSaysSoOnceAndKeepsTheQueuedEdits();
}

TEST_P(SessionEndInMemory, APullAfterTheServerForgotTheSessionSaysOnlyThatItEnded)
{
    aPullAfterTheServerForgotTheSessionSaysOnlyThatItEnded();
}
TEST_P(SessionEndInKeyring, APullAfterTheServerForgotTheSessionSaysOnlyThatItEnded)
{
    aPullAfterTheServerForgotTheSessionSaysOnlyThatItEnded();
}

INSTANTIATE_TEST_SUITE_P(Layouts, SessionEndInMemory, testing::Values(test::phoneLayout), test::screenLayoutName);
INSTANTIATE_TEST_SUITE_P(Layouts, SessionEndInKeyring, testing::Values(test::phoneLayout), test::screenLayoutName);

} // namespace
} // namespace kv
