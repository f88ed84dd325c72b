// Screens name their controller once and the controller hears the item's life by itself: pages of a
// StackView through pushes and pops, other items through their visibility, a Loader's reloads and a
// controller handed over while the screen shows. No QML here calls a lifecycle method.
#include "uicomponents/scene/viewcontroller.h"
#include "uicomponents/scene/viewlifecycle.h"

#include "kvkit/uicomponents/quickscene.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// The kit's QML module comes in through this folder's components test, in the same executable.

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Writes "name:hook" for every call into a log shared by the controllers of a test.
class RecordingController : public ViewController {
public:
    RecordingController(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}

    // Whether the item named "screen" had all its bindings when this controller loaded.
    bool screenBuiltAtLoad = false;

protected:
    void viewDidLoad() override
    {
        const QWindowList windows = QGuiApplication::allWindows();
        for (QWindow *window : windows) {
            if (QQuickItem *screen = test::findItem(qobject_cast<QQuickWindow *>(window), u"screen"_s))
                screenBuiltAtLoad = screen->property("built").toBool();
        }
        record(u"load"_s);
    }
    void viewWillAppear() override { record(u"willAppear"_s); }
    void viewDidAppear() override { record(u"didAppear"_s); }
    void viewWillDisappear() override { record(u"willDisappear"_s); }
    void viewDidDisappear() override { record(u"didDisappear"_s); }

private:
    void record(const QString &hook) { m_log.append(m_name + u':' + hook); }

    QString m_name;
    QStringList &m_log;
};

class ViewLifecycleTest : public testing::Test {
protected:
    void SetUp() override { m_engine.addImportPath(u"qrc:/qt/qml"_s); }

    void load(const QByteArray &body)
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport QtQuick.Controls.Basic\nimport Kelvaro.UIComponents\n"
                          "Window { width: 390; height: 844; visible: true\n"
                + body + "\n}",
            QUrl(u"qrc:/test/Lifecycle.qml"_s));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(m_window) << component.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QQuickItem *find(const char *name) const { return test::findItem(m_window.get(), QString::fromLatin1(name)); }

    // The log's entries of one controller, in order.
    QStringList of(const QString &name) const
    {
        QStringList entries;
        for (const QString &entry : m_log) {
            if (entry.startsWith(name + u':'))
                entries.append(entry.mid(name.size() + 1));
        }
        return entries;
    }

    QStringList m_log;
    RecordingController m_first{u"first"_s, m_log};
    RecordingController m_second{u"second"_s, m_log};
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

TEST_F(ViewLifecycleTest, StackPagesAppearAndDisappearWithTheirTransitions)
{
    m_engine.rootContext()->setContextProperty(u"firstController"_s, &m_first);
    m_engine.rootContext()->setContextProperty(u"secondController"_s, &m_second);
    load(R"(
        StackView {
            id: stack
            objectName: "stack"
            anchors.fill: parent
            initialItem: Item { ViewLifecycle.controller: firstController }
            function pushSecond() { push(second) }
            function pushMadeSecond() { push(second.createObject(null)) }
            function popSecond() { pop() }
            Component {
                id: second
                Item { ViewLifecycle.controller: secondController }
            }
        })");
    QQuickItem *stack = find("stack");
    ASSERT_TRUE(stack);
    // The first page is shown at once: load, then both appearance calls.
    EXPECT_EQ(of(u"first"_s), (QStringList{u"load"_s, u"willAppear"_s, u"didAppear"_s}));

    // A push animates: the new page is loaded and appearing, the old one disappearing, until it ends.
    m_log.clear();
    QMetaObject::invokeMethod(stack, "pushSecond");
    EXPECT_EQ(of(u"second"_s), (QStringList{u"load"_s, u"willAppear"_s}));
    EXPECT_EQ(of(u"first"_s), QStringList{u"willDisappear"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }));
    EXPECT_EQ(of(u"second"_s), (QStringList{u"load"_s, u"willAppear"_s, u"didAppear"_s}));
    EXPECT_EQ(of(u"first"_s), (QStringList{u"willDisappear"_s, u"didDisappear"_s}));

    // A pop brings the first page back without loading it again.
    m_log.clear();
    QMetaObject::invokeMethod(stack, "popSecond");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }));
    EXPECT_EQ(of(u"first"_s), (QStringList{u"willAppear"_s, u"didAppear"_s}));
    EXPECT_EQ(of(u"second"_s), (QStringList{u"willDisappear"_s, u"didDisappear"_s}));

    // A page made before its push follows the StackView from the push on.
    m_log.clear();
    QMetaObject::invokeMethod(stack, "pushMadeSecond");
    EXPECT_EQ(of(u"second"_s), QStringList{u"willAppear"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }));
    EXPECT_EQ(of(u"second"_s), (QStringList{u"willAppear"_s, u"didAppear"_s}));
    EXPECT_EQ(of(u"first"_s), (QStringList{u"willDisappear"_s, u"didDisappear"_s}));
}

TEST_F(ViewLifecycleTest, OtherItemsFollowTheirVisibilityAndTheirLoader)
{
    m_engine.rootContext()->setContextProperty(u"firstController"_s, &m_first);
    load(R"(
        Loader {
            objectName: "loader"
            anchors.fill: parent
            sourceComponent: Item {
                objectName: "screen"
                ViewLifecycle.controller: firstController
            }
        })");
    QQuickItem *loader = find("loader");
    QQuickItem *screen = find("screen");
    ASSERT_TRUE(loader && screen);
    EXPECT_EQ(of(u"first"_s), (QStringList{u"load"_s, u"willAppear"_s, u"didAppear"_s}));

    // Hidden and shown again; a second hide in a row says nothing more.
    m_log.clear();
    screen->setVisible(false);
    loader->setVisible(false);
    screen->setVisible(true);
    EXPECT_EQ(of(u"first"_s), (QStringList{u"willDisappear"_s, u"didDisappear"_s})) << "the loader still hides it";
    loader->setVisible(true);
    EXPECT_EQ(of(u"first"_s), (QStringList{u"willDisappear"_s, u"didDisappear"_s, u"willAppear"_s, u"didAppear"_s}));

    // The Loader destroys the screen and makes a new one: the same controller is not loaded twice.
    m_log.clear();
    loader->setProperty("active", false);
    EXPECT_EQ(of(u"first"_s), (QStringList{u"willDisappear"_s, u"didDisappear"_s}));
    loader->setProperty("active", true);
    EXPECT_EQ(of(u"first"_s), (QStringList{u"willDisappear"_s, u"didDisappear"_s, u"willAppear"_s, u"didAppear"_s}));
}

TEST_F(ViewLifecycleTest, TheControllerLoadsOnceTheWholeScreenIsBuilt)
{
    m_engine.rootContext()->setContextProperty(u"firstController"_s, &m_first);
    // The binding reads an item declared after it: it holds only once everything is created.
    load(R"(
        Item {
            objectName: "screen"
            readonly property bool built: content.width === 42
            anchors.fill: parent
            ViewLifecycle.controller: firstController
            Item { id: content; width: 42 }
        })");
    ASSERT_TRUE(find("screen"));
    EXPECT_TRUE(m_first.screenBuiltAtLoad);
    EXPECT_EQ(of(u"first"_s), (QStringList{u"load"_s, u"willAppear"_s, u"didAppear"_s}));
}

TEST_F(ViewLifecycleTest, AControllerHandedOverWhileShownTakesOverTheScreen)
{
    m_engine.rootContext()->setContextProperty(u"firstController"_s, &m_first);
    load(R"(
        Item {
            objectName: "screen"
            anchors.fill: parent
            ViewLifecycle.controller: firstController
        })");
    QQuickItem *screen = find("screen");
    ASSERT_TRUE(screen);
    auto *lifecycle = qobject_cast<ViewLifecycle *>(qmlAttachedPropertiesObject<ViewLifecycle>(screen, false));
    ASSERT_TRUE(lifecycle);
    m_log.clear();
    lifecycle->setController(&m_second);
    EXPECT_EQ(m_log,
        (QStringList{u"first:willDisappear"_s, u"first:didDisappear"_s, u"second:load"_s, u"second:willAppear"_s,
            u"second:didAppear"_s}));

    // A controller that goes away first is simply forgotten.
    m_log.clear();
    {
        RecordingController shortLived(u"short"_s, m_log);
        lifecycle->setController(&shortLived);
    }
    m_window.reset();
    EXPECT_EQ(of(u"second"_s), (QStringList{u"willDisappear"_s, u"didDisappear"_s}));
    EXPECT_TRUE(of(u"short"_s).endsWith(u"didAppear"_s));
}

} // namespace
} // namespace kv
