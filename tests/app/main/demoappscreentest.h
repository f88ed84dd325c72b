#pragma once

// The whole app against the demo store, on a phone or a tablet: what the screen tests of this folder
// share to sign in as a demo user, find, tap and type into items, and save pictures.

#include "login/authenticationviewcontroller.h"
#include "main/appgraph.h"
#include "shell/navigation/stackviewnavigator.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "uicore/modules/kvmoduleviewcontroller.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicomponents/modifiers/tapguard.h"

#include "app/modules/myschedule/demosignin.h"
#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <functional>

namespace kv::test {

class DemoAppScreenTest : public testing::TestWithParam<ScreenLayout> {
protected:
    /** Starts the app; `launchPopUps` false leaves out the pop-ups after sign-in; `configure` sets the rest. */
    void startApp(const QString &tag, bool launchPopUps, std::function<void(AppOptions &)> configure = {})
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.start(server, tag + QLatin1Char('-') + QString::fromLatin1(GetParam().name), GetParam().idiom,
            [launchPopUps, configure](AppOptions &options) {
                options.launchPopUps = launchPopUps;
                options.webContent = false;
                if (configure)
                    configure(options);
            }));
        ASSERT_TRUE(app.loaded());
        graph = app.graph();
        window = app.window();
    }

    void TearDown() override { app.stop(); }

    /**
     * The item of that name the user sees, else the first of that name: a page under another keeps its own
     * copies of what the page over it shows (an alert view over a presenter both pages share).
     */
    [[nodiscard]] QQuickItem *item(const QString &objectName) const
    {
        QQuickItem *first = findItem(window, objectName);
        if (!first || first->isVisible())
            return first;
        QQuickItem *shown = shownItem(window->contentItem(), objectName);
        return shown ? shown : first;
    }

    [[nodiscard]] static QQuickItem *shownItem(QQuickItem *root, const QString &objectName)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->objectName() == objectName)
            return root;
        const QList<QQuickItem *> children = root->childItems();
        for (QQuickItem *child : children)
            if (QQuickItem *found = shownItem(child, objectName))
                return found;
        return nullptr;
    }

    [[nodiscard]] bool shows(const QString &objectName, int timeoutMs = 20000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return found && found->isVisible() && found->opacity() > 0.99 && found->height() > 0;
            },
            timeoutMs);
    }

    /** As `shows`, and enabled: a control its screen greys while a request runs takes no tap until then. */
    [[nodiscard]] bool takesTaps(const QString &objectName, int timeoutMs = 20000) const
    {
        return shows(objectName, timeoutMs)
            && QTest::qWaitFor(
                [&] {
                    const QQuickItem *found = item(objectName);
                    return found && found->isEnabled();
                },
                timeoutMs);
    }

    void tap(const QString &objectName)
    {
        // A list makes the row of a change with its next frame, not with the change.
        QQuickItem *target = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (target = item(objectName)) != nullptr; }, 5000))
            << objectName.toStdString();
        tapWhenDrawn(target);
    }

    /**
     * Turns the mouse wheel over the list that holds the control (or over the list named `listName`, for a
     * row the list has not made yet) until the control lies wholly in view.
     */
    void scrollIntoView(const QString &objectName, const QString &listName = {})
    {
        QQuickItem *list = listName.isEmpty() ? item(objectName) : item(listName);
        ASSERT_TRUE(list) << (listName.isEmpty() ? objectName : listName).toStdString();
        if (listName.isEmpty())
            list = list->parentItem();
        while (list && !list->inherits("QQuickFlickable"))
            list = list->parentItem();
        ASSERT_TRUE(list) << objectName.toStdString();
        ASSERT_TRUE(test::wheelIntoView(window, list, [&] { return item(objectName); })) << objectName.toStdString();
    }

    /**
     * Taps the item (at `at`, or its middle) once the next frame is drawn: an item that has just come up
     * is laid out in that frame (until then a row or column holds its children on top of each other).
     */
    void tapWhenDrawn(QQuickItem *target, std::optional<QPointF> at = std::nullopt)
    {
        test::nextFrame(window);
        if (at)
            test::tap(window, target, *at);
        else
            test::tap(window, target);
    }

    void type(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    void picture(const QString &folder, const QString &name)
    {
        ASSERT_TRUE(app.saveScreenshot(folder, name + QLatin1Char('-') + QString::fromLatin1(GetParam().name)));
    }

    [[nodiscard]] int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // The demo employee works at two stores: his first sign-in asks which one, his home store marked.
    [[nodiscard]] bool signIn(const QString &user = QStringLiteral("eric.employee"),
        const QString &password = QStringLiteral("Harbour-Demo-2"))
    {
        AuthenticationViewController *login = graph->login();
        if (!login || !QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 30000))
            return false;
        if (!shows(QStringLiteral("usernameTextField")))
            return false;
        type(QStringLiteral("usernameTextField"), user);
        type(QStringLiteral("passwordTextField"), password);
        tap(QStringLiteral("loginButton"));
        QElapsedTimer sinceTap;
        const bool signedIn = QTest::qWaitFor(
            [&] {
                // Signed in once the shell is up and the sign-in's store chooser has left the window.
                QQuickItem *sheet = item(QStringLiteral("sheetContent"));
                if (graph->navigator().depth() == 1 && graph->sideMenu() && !graph->navigator().sheetPresented()
                    && (!sheet || !sheet->isVisible()))
                    return true;
                QQuickItem *done = item(QStringLiteral("storeSelectDoneButton"));
                if (done && done->isVisible() && done->isEnabled() && done->opacity() > 0.99
                    && (!sinceTap.isValid() || sinceTap.hasExpired(3000))) {
                    test::tap(window, done);
                    sinceTap.start();
                }
                return false;
            },
            60000);
        // The stack takes no touch while it still moves from the login screen to the shell.
        QQuickItem *stack = item(QStringLiteral("rootStack"));
        return signedIn && stack && QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 10000);
    }

    /** Whether a visible text under `item` (not a control's spoken name) reads exactly `text`. */
    [[nodiscard]] static bool drawsText(QQuickItem *item, const QString &text)
    {
        if (!item || !item->isVisible())
            return false;
        if (item->inherits("QQuickText") && item->property("text").toString() == text)
            return true;
        const auto children = item->childItems();
        return std::ranges::any_of(children, [&](QQuickItem *child) { return drawsText(child, text); });
    }

    /** Whether the app's activity indicator shows over a screen under `root`. */
    [[nodiscard]] static bool activityIndicatorShown(QQuickItem *root)
    {
        if (!root || !root->isVisible())
            return false;
        if (qobject_cast<ActivityIndicatorView *>(root))
            return true;
        const auto children = root->childItems();
        return std::ranges::any_of(children, [](QQuickItem *child) { return activityIndicatorShown(child); });
    }

    /** Whether the app's activity indicator covers that point of the window: it takes every touch there. */
    [[nodiscard]] static bool indicatorCovers(QQuickItem *root, QPointF scenePoint)
    {
        if (!root || !root->isVisible())
            return false;
        if (qobject_cast<ActivityIndicatorView *>(root))
            return root->contains(root->mapFromScene(scenePoint));
        const auto children = root->childItems();
        return std::ranges::any_of(
            children, [scenePoint](QQuickItem *child) { return indicatorCovers(child, scenePoint); });
    }

    /** Whether `item` or a text under it reads `text`. */
    [[nodiscard]] static bool showsText(QQuickItem *item, const QString &text)
    {
        if (!item)
            return false;
        if (item->property("text").toString().contains(text))
            return true;
        const auto children = item->childItems();
        return std::ranges::any_of(children, [&](QQuickItem *child) { return showsText(child, text); });
    }

    /** Signs a demo user in (the employee unless named) and chooses the store of that name in the chooser. */
    void signInChoosingStore(const QString &storeName, const QString &user = QStringLiteral("eric.employee"),
        const QString &password = QStringLiteral("Harbour-Demo-2"))
    {
        AuthenticationViewController *login = graph->login();
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 30000));
        ASSERT_TRUE(shows(QStringLiteral("usernameTextField")));
        type(QStringLiteral("usernameTextField"), user);
        type(QStringLiteral("passwordTextField"), password);
        tap(QStringLiteral("loginButton"));
        ASSERT_TRUE(shows(QStringLiteral("storeSelectPage"), 30000));
        QQuickItem *store = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < 8 && !store; ++i) {
                    QQuickItem *cell = item(QStringLiteral("storeCell_%1").arg(i));
                    if (showsText(cell, storeName))
                        store = cell;
                }
                return store != nullptr;
            },
            10000))
            << storeName.toStdString();
        QTest::qWait(500);
        test::tap(window, store);
        QTest::qWait(300);
        ASSERT_TRUE(
            waitPastDemoStoreChooser(window, [&] { return graph->navigator().depth() == 1 && graph->sideMenu(); }));
        // The stack takes no touch while it still moves from the login screen to the shell.
        QQuickItem *stack = item(QStringLiteral("rootStack"));
        ASSERT_TRUE(stack && QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 10000));
    }

    /**
     * Switches the store from the front's title, as the user does: the arrow under the module's title, the
     * store's row, Done; returns once the front is made again for the new store, its title naming it.
     */
    void switchStoreFromTitle(const QString &storeName)
    {
        // The front of the store left behind goes; another is made.
        const QPointer<QQuickItem> before = item(QStringLiteral("moduleContent"));
        ASSERT_TRUE(shows(QStringLiteral("moreStoresButton")));
        tap(QStringLiteral("moreStoresButton"));
        ASSERT_TRUE(shows(QStringLiteral("storeSelectPage")));
        QQuickItem *store = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < 8 && !store; ++i) {
                    QQuickItem *cell = item(QStringLiteral("storeCell_%1").arg(i));
                    if (cell && cell->isVisible() && showsText(cell, storeName))
                        store = cell;
                }
                return store != nullptr;
            },
            10000))
            << storeName.toStdString();
        tapWhenDrawn(store);
        tap(QStringLiteral("storeSelectDoneButton"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *content = item(QStringLiteral("moduleContent"));
                QQuickItem *title = item(QStringLiteral("titleViewStoreNameLabel"));
                return !before && content && title && title->property("text").toString() == storeName;
            },
            30000))
            << "the front was not made again for " << storeName.toStdString();
        ASSERT_NO_FATAL_FAILURE(waitForTheStoreSwitchToEnd());
    }

    /** Taps the named item once it shows and whatever slid in with it has settled. */
    void tapWhenShown(const QString &objectName)
    {
        ASSERT_TRUE(shows(objectName)) << objectName.toStdString();
        QTest::qWait(450);
        tap(objectName);
    }

    /** The row of the open "Select Store" sheet that names `storeName`, once it shows; null when none does. */
    [[nodiscard]] QQuickItem *storeRowNamed(const QString &storeName) const
    {
        QQuickItem *store = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (int row = 0; row < 8 && !store; ++row)
                    if (QQuickItem *cell = item(QStringLiteral("storeRow_%1").arg(row));
                        cell && cell->property("text").toString() == storeName)
                        store = cell;
                return store != nullptr;
            },
            10000);
        return store;
    }

    /**
     * Switches the store from a screen's own store-aware title (the screens that carry it in the front's
     * place), as the user does: the title, the store's row of its "Select Store" sheet, Done; returns once the
     * sheet has closed and the title names the chosen store.
     */
    void switchStoreFromScreenTitle(const QString &storeName)
    {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(QStringLiteral("navigationTitleView")));
        ASSERT_TRUE(shows(QStringLiteral("selectStoreView"))) << "the title opens no store sheet";
        QQuickItem *store = storeRowNamed(storeName);
        ASSERT_TRUE(store) << "the sheet does not list " << storeName.toStdString();
        // The sheet's rise ends before a row takes a tap.
        QTest::qWait(450);
        tapWhenDrawn(store);
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(QStringLiteral("selectStoreDoneButton")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(QStringLiteral("selectStoreView")); }, 20000))
            << "Done left the sheet open";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *name = item(QStringLiteral("navigationTitleStoreName"));
                return name && name->isVisible() && name->property("text").toString() == storeName;
            },
            30000))
            << "the title does not name " << storeName.toStdString();
        ASSERT_NO_FATAL_FAILURE(waitForTheStoreSwitchToEnd());
    }

    /** Turns a tablet upright; `inner` is then the reveal of the container holding the screen's list beside a detail. */
    void turnUpright(QQuickItem *screen, const QString &masterDetailName, RevealContainer *&inner)
    {
        ASSERT_TRUE(screen);
        const qreal landscapeWidth = screen->width();
        window->resize(window->size().transposed());
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->width() < landscapeWidth; }, 10000));
        QQuickItem *masterDetail = item(masterDetailName);
        ASSERT_TRUE(masterDetail) << "no list beside a detail";
        inner = masterDetail->property("revealViewController").value<RevealContainer *>();
        ASSERT_TRUE(inner);
    }

    /** The front ends a store switch (made again for the new store, or kept) before it takes the next tap. */
    void waitForTheStoreSwitchToEnd()
    {
        const auto ended = [&] {
            QQuickItem *front = item(QStringLiteral("moduleFront"));
            auto *controller = front ? front->property("front").value<QObject *>() : nullptr;
            return controller && !controller->property("switchingStore").toBool();
        };
        ASSERT_TRUE(QTest::qWaitFor(ended, 30000)) << "the store switch did not end";
        // The side menu hears of the switch a turn after it ended, and then makes the module anew for the new
        // store: let it, so the next tap finds the front it made.
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(QTest::qWaitFor(ended, 30000)) << "the module made for the new store did not settle";
    }

    // The module controller of the screen in the front.
    [[nodiscard]] KVModuleViewController *moduleController() const
    {
        QQuickItem *content = item(QStringLiteral("moduleContent"));
        auto *screen = content ? content->property("item").value<QQuickItem *>() : nullptr;
        return screen ? screen->property("moduleController").value<KVModuleViewController *>() : nullptr;
    }

    /** Opens the side menu, taps the module's row and closes the menu again once the module is in front. */
    /** From the next sign-in on, the stores' profiles lack that client permission, as a store without it has. */
    void withoutClientPermission(int permission) { setClientPermission(permission, false); }
    /** From the next sign-in on, the stores' profiles hold that client permission, or lack it. */
    void setClientPermission(int permission, bool granted)
    {
        testserver::AuthDirectory *dir = testserver::AuthDirectory::of(server);
        ASSERT_TRUE(dir);
        const auto without = [dir, permission, granted](const testserver::Request &request, bool whole) {
            auto profile = dir->storeProfile(request.user);
            if (!profile)
                return testserver::Response::error(404, QStringLiteral("NO_PROFILE"), QStringLiteral("No profile"));
            QJsonArray kept;
            for (const QJsonValue &value : profile->value(QStringLiteral("clientPermissions")).toArray())
                if (value.toInt() != permission)
                    kept.append(value);
            if (granted)
                kept.append(permission);
            profile->insert(QStringLiteral("clientPermissions"), kept);
            return whole ? testserver::Response::json(*profile) : testserver::Response::json(kept);
        };
        server.addRoute(
            testserver::Method::Get, QStringLiteral("/kv/rest/client/info"),
            [without](const testserver::Request &request) { return without(request, true); },
            testserver::TestServer::Access::Protected);
        server.addRoute(
            testserver::Method::Get, QStringLiteral("/kv/rest/client/permissions"),
            [without](const testserver::Request &request) { return without(request, false); },
            testserver::TestServer::Access::Protected);
    }

    void openFromSideMenu(int module)
    {
        RevealRearViewController *menu = graph->sideMenu();
        ASSERT_TRUE(menu);
        RevealContainer *container = menu->revealViewController();
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        const QString row = QStringLiteral("sideMenuRow_%1").arg(module);
        ASSERT_TRUE(shows(row));
        tap(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == module; }, 20000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
    }

    void setMenuOpen(RevealContainer *container, bool open)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !container->isMoving(); }, 20000));
        const auto target = open ? RevealContainer::Position::Open : RevealContainer::Position::Resting;
        if (container->isAt(target))
            return;
        // The tap lands on the button inside the menu button of the front in place when it lands (a front made
        // again meanwhile brings its own), which takes none until it has been still for a double tap's interval
        // after the front slid back, nor while the app's activity indicator covers it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *button = item(QStringLiteral("MagicMenuButton"));
                return button && button->isVisible()
                    && !indicatorCovers(window->contentItem(), button->mapToScene(button->boundingRect().center()))
                    && std::ranges::all_of(
                        button->childItems(), [](const QQuickItem *child) { return TapGuard::takesTap(child); });
            },
            20000))
            << "the menu button takes no tap";
        tap(QStringLiteral("MagicMenuButton"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(target); }, 20000));
    }

    testserver::TestServer server;
    RunningApp app;
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;
};

} // namespace kv::test
