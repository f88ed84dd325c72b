// The side-menu shell rendered offscreen in both device families: the menu opens and closes by the
// menu button and the overlay, a row opens its module, an error alert shows; screenshots of the open
// menu are written to the build folder's "screenshots".
#include "shelltestsupport.h"

#include "uicore/alerts/erroralerts.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/testenv.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using Position = RevealContainer::Position;

struct Family {
    const char *name;
    UserInterfaceIdiom idiom;
    QSize size;
    double resting;
};

class ShellView : public testing::TestWithParam<Family> {
protected:
    void SetUp() override
    {
        const Family &family = GetParam();
        m_environment.screenOverride = QUrl(u"qrc:/test/DemoSchedule.qml"_s);
        m_environment.storeName = u"Store 0412 · Main Street"_s;
        m_defaults = std::make_unique<DefaultsStore>(
            test::makeTempDir(u"shell-%1"_s.arg(QString::fromLatin1(family.name))) + u"/app.ini"_s);
        // Not the very first run: the tablet's menu does not open by itself.
        m_defaults->setValue(RevealFrontViewController::didRunPadAppBeforeKey(), true);
        ShellContext context{&m_environment, &m_notifications, &m_alerts, m_defaults.get(), m_analytics, family.idiom};
        m_container = std::make_unique<RevealContainer>(family.idiom);
        m_menu = std::make_unique<RevealRearViewController>(context, m_container.get());

        m_engine.addImportPath(u"qrc:/qt/qml"_s);
        m_engine.rootContext()->setContextProperty(u"testSideMenu"_s, m_menu.get());
        m_engine.rootContext()->setContextProperty(u"testAlerts"_s, &m_alerts);
        m_window = test::loadWindow(m_engine, "Kelvaro.UICore", family.size,
            "color: \"white\"\n"
            "RevealShell { anchors.fill: parent; sideMenu: testSideMenu; alertPresenter: testAlerts }");
        ASSERT_TRUE(m_window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("demoSchedule") != nullptr; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_container->isMoving(); }));
    }

    void TearDown() override
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QQuickItem *find(const char *name) const { return test::findItem(m_window.get(), QString::fromLatin1(name)); }

    void tap(QQuickItem *item, std::optional<QPointF> at = std::nullopt) { test::tap(m_window.get(), item, at); }

    double frontX() const { return find("frontLayer")->x(); }

    void screenshot(const QString &name)
    {
        const QString folder = QDir(qEnvironmentVariable("KV_BINARY_DIR")).filePath(u"screenshots"_s);
        QDir().mkpath(folder);
        QTest::qWait(50);
        const QImage image = m_window->grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QDir(folder).filePath(name + u".png"_s)));
    }

    test::FakeShellEnvironment m_environment;
    NotificationCenter m_notifications;
    AlertPresenter m_alerts;
    std::shared_ptr<test::RecordingAnalytics> m_analytics = std::make_shared<test::RecordingAnalytics>();
    std::unique_ptr<DefaultsStore> m_defaults;
    std::unique_ptr<RevealContainer> m_container;
    std::unique_ptr<RevealRearViewController> m_menu;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

TEST_P(ShellView, MenuOpensAndClosesAndARowOpensItsModule)
{
    const Family &family = GetParam();
    EXPECT_EQ(m_container->front()->moduleId(), 42);
    EXPECT_EQ(m_container->front()->moduleHeader(), u"My Schedule"_s);
    EXPECT_EQ(frontX(), family.resting);
    QQuickItem *titleLabel = find("titleViewModuleHeaderLabel");
    ASSERT_TRUE(titleLabel);
    EXPECT_EQ(titleLabel->property("text").toString(), u"My Schedule"_s);

    // The menu button opens the menu: the front slides to 260 points and the overlay dims it.
    QQuickItem *menuButton = find("MagicMenuButton");
    ASSERT_TRUE(menuButton);
    tap(menuButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->isAt(Position::Open); }));
    EXPECT_EQ(frontX(), 260);
    QQuickItem *overlay = find("disableOverlayView");
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(overlay->opacity(), 0.448); }));
    QQuickItem *row = find("sideMenuRow_18");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isVisible());
    screenshot(u"side-menu-open-"_s + QString::fromLatin1(family.name));

    // A tap on the dimmed front closes the menu.
    tap(overlay, QPointF(60, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->isAt(Position::Resting); }));
    EXPECT_EQ(frontX(), family.resting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay->isVisible(); }));

    // A row of the menu opens its module and rests the front.
    const QPointer<QQuickItem> firstScreen = find("demoSchedule");
    tap(menuButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->isAt(Position::Open); }));
    tap(find("sideMenuRow_18"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->isAt(Position::Resting); }));
    EXPECT_EQ(m_container->front()->moduleId(), 18);
    EXPECT_EQ(m_menu->selectedMenuIndex(), 1);
    // The module gets a screen of its own, which titles the new front.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !firstScreen && find("demoSchedule") != nullptr; }));
    EXPECT_EQ(m_container->front()->moduleHeader(), u"My Schedule"_s);
    QQuickItem *newTitle = find("titleViewModuleHeaderLabel");
    ASSERT_TRUE(newTitle);
    EXPECT_EQ(newTitle->property("text").toString(), u"My Schedule"_s);
}

// The line under a menu row is the display's hairline: half a point on the 2x run's screen.
TEST_P(ShellView, MenuRowSeparatorsAreHairlines)
{
    tap(find("MagicMenuButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->isAt(Position::Open); }));
    QQuickItem *row = find("sideMenuRow_42");
    ASSERT_TRUE(row);
    auto *separator = row->findChild<QQuickItem *>(u"sideMenuRowSeparator"_s);
    ASSERT_TRUE(separator);
    EXPECT_TRUE(separator->isVisible()) << "the first row is no header's neighbour";
    EXPECT_EQ(separator->height(), m_window->effectiveDevicePixelRatio() > 1 ? 0.5 : 1.0);
    EXPECT_EQ(separator->y() + separator->height(), row->height()) << "at the row's foot";
}

TEST_P(ShellView, TabletsKeepTheIconRailAtRest)
{
    const Family &family = GetParam();
    QQuickItem *row = find("sideMenuRow_42");
    ASSERT_TRUE(row);
    const double frontLeft = frontX();
    if (family.idiom == UserInterfaceIdiom::pad) {
        // The rail shows the icons of the menu beside the resting front.
        EXPECT_EQ(frontLeft, 58);
        EXPECT_LE(row->mapToScene({17 + 24, 0}).x(), frontLeft);
        screenshot(u"side-menu-rest-"_s + QString::fromLatin1(family.name));
    } else {
        EXPECT_EQ(frontLeft, 0);
    }
}

TEST_P(ShellView, TheKeyboardReachesTheMenuWhereItShowsAndOpensAModule)
{
    const Family &family = GetParam();
    QQuickItem *menu = find("sideMenu");
    ASSERT_TRUE(menu);
    // A phone's resting front covers the whole menu, which Tab and a screen reader then skip; a tablet's
    // rail stays.
    EXPECT_EQ(menu->isVisible(), family.idiom == UserInterfaceIdiom::pad);
    tap(find("MagicMenuButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->isAt(Position::Open); }));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(find("closeMenuButton")->isVisible());

    // Tab goes on from control to control until the row; Return opens its module and rests the front.
    QQuickItem *row = find("sideMenuRowButton_18");
    ASSERT_TRUE(row);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (m_window->activeFocusItem() == row)
                return true;
            QTest::keyClick(m_window.get(), Qt::Key_Tab);
            return false;
        },
        10000));
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->isAt(Position::Resting); }));
    EXPECT_EQ(m_container->front()->moduleId(), 18);
    EXPECT_EQ(menu->isVisible(), family.idiom == UserInterfaceIdiom::pad);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find("closeMenuButton") || !find("closeMenuButton")->isVisible(); }));
}

TEST_P(ShellView, AnErrorAlertShowsOverTheShell)
{
    const Family &family = GetParam();
    ErrorAlerts errors(m_alerts, m_analytics);
    errors.showError(std::make_exception_ptr(
        std::runtime_error("The schedule could not be loaded. Check your connection and try again.")));
    QQuickItem *alert = find("alertView");
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->isVisible(); }));
    EXPECT_EQ(find("alertTitle")->property("text").toString(), u"Error"_s);
    EXPECT_EQ(m_analytics->names(), QStringList{u"error_alert"_s});
    screenshot(u"error-alert-"_s + QString::fromLatin1(family.name));

    // Touches do not reach the shell under the alert; its button closes it.
    tap(find("MagicMenuButton"));
    QTest::qWait(50);
    EXPECT_TRUE(m_container->isAt(Position::Resting));
    tap(find("alertButton_0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->isVisible(); }));
}

TEST_P(ShellView, AClosedModulesScreenIsMadeAnewAtItsNextOpen)
{
    // What only a closed module's screen was made of goes with it: the next open reads the screen's file
    // again instead of reusing the type the engine compiled from it.
    const QString folder = test::makeTempDir(u"shell-reopen-%1"_s.arg(QString::fromLatin1(GetParam().name)));
    const QString path = QDir(folder).filePath(u"RequestsScreen.qml"_s);
    const auto writeScreen = [&](int version) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("import QtQuick\nItem { objectName: \"requestsScreen\"; property QtObject "
                                  "revealFrontViewController; property int version: %1 }\n")
                       .arg(version)
                       .toUtf8());
        // A later time than the first version's, whatever the file system's clock resolution.
        ASSERT_TRUE(file.setFileTime(
            QDateTime::currentDateTimeUtc().addSecs(qint64{60} * version), QFileDevice::FileModificationTime));
    };
    const auto open = [&](int moduleId, const QUrl &screen) {
        m_environment.screenOverride = screen;
        tap(find("MagicMenuButton"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->isAt(Position::Open); }));
        tap(find(qPrintable(u"sideMenuRow_%1"_s.arg(moduleId))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->isAt(Position::Resting); }));
        ASSERT_EQ(m_container->front()->moduleId(), moduleId);
    };
    const QUrl fileScreen = QUrl::fromLocalFile(path);
    const QUrl demoScreen(u"qrc:/test/DemoSchedule.qml"_s);

    writeScreen(1);
    open(18, fileScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("requestsScreen") != nullptr; }));
    EXPECT_EQ(find("requestsScreen")->property("version").toInt(), 1);

    const QPointer<RevealFrontViewController> closed = m_container->front();
    open(15, demoScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closed && find("demoSchedule") != nullptr; }));
    EXPECT_EQ(find("requestsScreen"), nullptr);

    writeScreen(2);
    open(18, fileScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("requestsScreen") != nullptr; }));
    EXPECT_EQ(find("requestsScreen")->property("version").toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(All, ShellView,
    testing::Values(Family{"phone", UserInterfaceIdiom::phone, {390, 844}, 0},
        Family{"tablet", UserInterfaceIdiom::pad, {1024, 768}, 58}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
