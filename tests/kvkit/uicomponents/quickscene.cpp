#include "kvkit/uicomponents/quickscene.h"

#include "uicomponents/modifiers/tapguard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace kv::test {

std::unique_ptr<QQuickWindow> loadWindow(QQmlEngine &engine, const char *module, QSize size, const QByteArray &body)
{
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQuick\nimport QtQuick.Window\nimport ") + module
            + "\nWindow { width: " + QByteArray::number(size.width()) + "; height: " + QByteArray::number(size.height())
            + "; visible: true\n" + body + "\n}",
        QUrl(QStringLiteral("qrc:/test/Scene.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        ADD_FAILURE() << "the scene did not load: " << component.errorString().toStdString();
        return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *findItem(const QQuickWindow *window, const QString &objectName)
{
    return window ? findItem(window->contentItem(), objectName) : nullptr;
}

void closeWindow(std::unique_ptr<QQuickWindow> &window)
{
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

/**
 * The item a press at `scenePoint` reaches first: the topmost shown, enabled item there that takes mouse
 * buttons (a named row, card or icon may lie over or hold the control that takes its taps). None when
 * nothing there takes them.
 */
const QQuickItem *pressReceiverAt(const QQuickItem *item, QPointF scenePoint)
{
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    // What a clipping item holds beyond its edges is not drawn there and takes no press.
    if (item->clip() && !inside)
        return nullptr;
    // The browser view's own items are the engine's (built without the type information the sanitizers
    // read): a press on the view is the view's.
    if (item->inherits("QQuickWebEngineView"))
        return inside ? item : nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::ranges::stable_sort(children, {}, &QQuickItem::z);
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (const QQuickItem *found = pressReceiverAt(*child, scenePoint))
            return found;
    }
    // A text takes presses only on a link in it, and passes the others on.
    const bool takesPress = (item->acceptedMouseButtons() & Qt::LeftButton) && !item->inherits("QQuickText");
    return takesPress && inside ? item : nullptr;
}

} // namespace

void tap(QQuickWindow *window, const QQuickItem *item, std::optional<QPointF> at)
{
    ASSERT_TRUE(item) << "nothing to tap";
    ASSERT_TRUE(tapUnlessGone(window, item, at)) << "the item went away before it could be tapped";
}

bool tapUnlessGone(QQuickWindow *window, const QQuickItem *item, std::optional<QPointF> at)
{
    if (!item)
        return false;
    // As a user does: the control that takes the tap, once it has just come up or moved, is tapped when it
    // is still.
    const QPointer<const QQuickItem> target(item);
    const QPointF point = at.value_or(QPointF(item->width() / 2, item->height() / 2));
    (void)QTest::qWaitFor(
        [&] {
            if (!target)
                return true;
            // The window's root holds the pop-ups' layer above the content.
            const QQuickItem *root
                = window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
            const QQuickItem *receiver = pressReceiverAt(root, target->mapToScene(point));
            return TapGuard::takesTap(receiver ? receiver : target.data())
                && TapGuard::takesTapAt(window, target->mapToScene(point));
        },
        5000);
    if (!target)
        return false;
    tapAtOnce(window, item, at);
    return true;
}

void tapAtOnce(QQuickWindow *window, const QQuickItem *item, std::optional<QPointF> at)
{
    ASSERT_TRUE(item) << "nothing to tap";
    const QPointF point = at.value_or(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(point).toPoint());
}

bool tabTo(QQuickWindow *window, const QQuickItem *item, int presses, bool backwards)
{
    const QPointer<const QQuickItem> target(item);
    for (int press = 0; target && press < presses; ++press) {
        if (window->activeFocusItem() == target)
            return true;
        QTest::keyClick(window, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return target && window->activeFocusItem() == target;
}

ScreenReaderView readAsScreenReader(QQuickItem *item)
{
    ScreenReaderView out;
    QAccessible::setActive(true);
    if (QAccessibleInterface *reader = item ? QAccessible::queryAccessibleInterface(item) : nullptr) {
        out.role = reader->role();
        out.name = reader->text(QAccessible::Name);
        out.unavailable = reader->state().disabled;
    }
    QAccessible::setActive(false);
    return out;
}

bool pressAsScreenReader(QQuickItem *item)
{
    QAccessible::setActive(true);
    QAccessibleInterface *reader = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    QAccessibleActionInterface *actions = reader ? reader->actionInterface() : nullptr;
    const bool offered = actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    if (offered)
        actions->doAction(QAccessibleActionInterface::pressAction());
    QAccessible::setActive(false);
    return offered;
}

QQuickItem *wheelIntoView(QQuickWindow *window, QQuickItem *list, const std::function<QQuickItem *()> &find)
{
    // Each notch at its own moment, as a real wheel's events are stamped: a list drops a notch that comes
    // with the previous one's time.
    static quint64 wheelStamp = 1000;
    const QPointF centre = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    int searching = -1; // a notch towards the user scrolls on to later rows
    for (int notch = 0; notch < 120; ++notch) {
        // A list makes the rows a notch brought into view when it is next polished, with the next frame: on a
        // loaded machine that frame may not have come yet.
        (void)window->grabWindow();
        QQuickItem *target = find();
        int direction = searching;
        if (target && target->isVisible()) {
            const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
            const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
            if (box.top() >= view.top() && box.bottom() <= view.bottom())
                return target;
            direction = box.top() < view.top() ? 1 : -1;
        }
        if (list->property(direction < 0 ? "atYEnd" : "atYBeginning").toBool()) {
            if (direction != searching || searching > 0)
                return nullptr;
            searching = direction = 1;
        }
        QWheelEvent wheel(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(wheelStamp += 200);
        QCoreApplication::sendEvent(window, &wheel);
        (void)QTest::qWaitFor([&] { return !list->property("moving").toBool(); }, 3000);
    }
    return nullptr;
}

bool nextFrame(QQuickWindow *window, int timeoutMs)
{
    QSignalSpy frame(window, &QQuickWindow::frameSwapped);
    window->update();
    return frame.wait(timeoutMs);
}

bool turnWheel(QQuickWindow *window, QQuickItem *tumbler, int rows)
{
    // A wheel that has just come up rests on its line once it is laid out, after the next frame: a finger
    // that went down before then would have the wheel put back under it, and turn nothing.
    nextFrame(window);
    const int visible = std::max(1, tumbler->property("visibleItemCount").toInt());
    const double line = tumbler->height() / visible;
    const QPoint from = tumbler->mapToScene(QPointF(tumbler->width() / 2, tumbler->height() / 2)).toPoint();
    // The wheel follows only once the finger has passed the drag threshold.
    const int threshold = QGuiApplication::styleHints()->startDragDistance();
    const QPoint to = from - QPoint(0, int(rows * line) + (rows < 0 ? -threshold : threshold));
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
    constexpr int steps = 12;
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(window, from + (to - from) * step / steps, 20);
    // A finger held still before the release leaves no speed to fling on with (the events' own times
    // count, not the clock's, so the pause is an event of its own).
    QTest::qWait(300);
    QTest::mouseMove(window, to, 300);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to, 300);
    return QTest::qWaitFor([&] { return !tumbler->property("moving").toBool(); }, 10000);
}

void pullDown(QQuickWindow *window, const QQuickItem *list, qreal fromTop)
{
    const QPoint start = list->mapToScene({list->width() / 2, fromTop}).toPoint();
    QTest::mouseMove(window, start, 16);
    QTest::mousePress(window, Qt::LeftButton, {}, start, 16);
    for (int dy = 10; dy <= 300; dy += 10)
        QTest::mouseMove(window, start + QPoint(0, dy), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, 300), 16);
}

bool pullDownBy(
    QQuickWindow *window, const QQuickItem *list, qreal points, const std::function<void()> &whileHeld, qreal fromTop)
{
    const auto pulled = [list] { return list->property("originY").toReal() - list->property("contentY").toReal(); };
    const auto exact = [&] { return qFuzzyCompare(pulled() + 1, points + 1); };
    const QPoint start = list->mapToScene({list->width() / 2, fromTop}).toPoint();
    // A list view that lays out rows it had only guessed may put the pulled list back at its top under the finger,
    // which then follows at another rate: that finger lets go and pulls again, as a user would.
    for (int attempt = 0; attempt < 6; ++attempt) {
        QPoint at = start;
        QTest::mouseMove(window, at, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, at, 16);
        bool sprangBack = false;
        // Past its top a list follows the finger at its own rate: down while short of the pull, back up past it.
        for (int step = 0; step < 1200 && !exact(); ++step) {
            const qreal before = pulled();
            const bool down = before < points;
            at += QPoint(0, down ? 1 : -1);
            QTest::mouseMove(window, at, 4);
            if (down && pulled() < before - 4) {
                sprangBack = true;
                break;
            }
        }
        const bool reached = !sprangBack && exact();
        if (reached && whileHeld)
            whileHeld();
        // Held still, so that the lift flings nothing on.
        if (reached)
            QTest::mouseMove(window, at, 120);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at, 16);
        if (reached || !sprangBack)
            return reached;
        (void)restsAtTop(list);
    }
    return false;
}

namespace {

// The first item of that name that shows: a page kept under another keeps a refresh control of its own.
const QQuickItem *shownItemNamed(const QQuickItem *root, const QString &objectName)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (const QQuickItem *child : children) {
        if (const QQuickItem *found = shownItemNamed(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

double refreshArrowTurn(QQuickItem *root)
{
    const QQuickItem *arrow = shownItemNamed(root, QStringLiteral("refreshControlArrow"));
    return arrow ? arrow->rotation() : -1.0;
}

QString refreshUpdatedLine(QQuickItem *root)
{
    const QQuickItem *line = shownItemNamed(root, QStringLiteral("refreshControlUpdated"));
    return line ? line->property("text").toString() : QString();
}

bool restsAtTop(const QQuickItem *list, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            return !list->property("moving").toBool()
                && list->property("contentY").toReal() <= list->property("originY").toReal() + 0.5;
        },
        timeoutMs);
}

bool dragUp(QQuickWindow *window, QQuickItem *flickable, int pixels)
{
    const QPoint from = flickable->mapToScene(QPointF(flickable->width() / 2, flickable->height() * 0.8)).toPoint();
    const QPoint to = from - QPoint(0, pixels);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    constexpr int steps = 10;
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(window, from + (to - from) * step / steps, 30);
    QTest::qWait(300);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    return QTest::qWaitFor([&] { return !flickable->property("moving").toBool(); }, 10000);
}

QString tumblerMiddleText(QQuickItem *tumbler)
{
    const double middle = tumbler->mapToScene(QPointF(0, tumbler->height() / 2)).y();
    QString shown;
    QList<QQuickItem *> items = tumbler->childItems();
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        items += item->childItems();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->isVisible() && item->property("modelData").isValid() && box.top() <= middle && middle < box.bottom())
            shown = item->property("text").toString();
    }
    return shown;
}

} // namespace kv::test
