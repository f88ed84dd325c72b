#pragma once

// What the tests of rendered Qt Quick views share: a window made from a QML body, finding items by
// their object name, and tapping them.

#include <QAccessible>
#include <QByteArray>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace kv::test {

/**
 * A shown and exposed Window of `size` that imports QtQuick, QtQuick.Window and `module`, holding
 * `body` (properties of the window and its items); none, with a test failure naming the QML error,
 * when it does not load.
 */
[[nodiscard]] std::unique_ptr<QQuickWindow> loadWindow(
    QQmlEngine &engine, const char *module, QSize size, const QByteArray &body);

/**
 * The item named `objectName` at or below `root`, through the visual tree: delegates and pages pushed on
 * a StackView have no object parent to search. None when absent.
 */
[[nodiscard]] QQuickItem *findItem(QQuickItem *root, const QString &objectName);

/** The named item of the window's content; none when absent. */
[[nodiscard]] QQuickItem *findItem(const QQuickWindow *window, const QString &objectName);

/**
 * Closes the window and lets Qt Quick free what it hands to deleteLater (its scene graph textures), so
 * a test that ends the process leaves nothing behind.
 */
void closeWindow(std::unique_ptr<QQuickWindow> &window);

/**
 * The text of the delegate a Tumbler draws across its middle line, where the user reads its value (not
 * its currentIndex, which moves before the wheel has turned there); empty when none is.
 */
[[nodiscard]] QString tumblerMiddleText(QQuickItem *tumbler);

/**
 * Waits for the window's next frame, in which what has just come up is laid out (until then a row or column
 * holds its children on top of each other, and a wheel has not come to rest on its line); false when no frame
 * came within `timeoutMs`.
 */
bool nextFrame(QQuickWindow *window, int timeoutMs = 2000);

/**
 * Turns a Tumbler about `rows` lines on (negative: back) with a finger, slowly enough that it does not
 * fling on, and waits until it rests; false when it never came to rest.
 */
[[nodiscard]] bool turnWheel(QQuickWindow *window, QQuickItem *tumbler, int rows);

/**
 * Turns the mouse wheel over a list (any Flickable), a notch at a time, until the item `find` returns lies
 * wholly inside the list's view: towards the item once it exists, before that on to later rows and, at the
 * end, back. The item, or none when the wheel never brought it there.
 */
[[nodiscard]] QQuickItem *wheelIntoView(
    QQuickWindow *window, QQuickItem *list, const std::function<QQuickItem *()> &find);

/**
 * A finger draws a list (any Flickable) up by `pixels` from low in it, held still before the release so that
 * it does not fling on, and waits until it rests; false when it never came to rest.
 */
[[nodiscard]] bool dragUp(QQuickWindow *window, QQuickItem *flickable, int pixels);

/**
 * A finger pulls `list` down from `fromTop` points below its top, 300 points in small steps, and lets go: past
 * the refresh threshold of a pull-to-refresh list.
 */
void pullDown(QQuickWindow *window, const QQuickItem *list, qreal fromTop = 40);

/**
 * A finger pulls `list` (any Flickable) down from `fromTop` points below its top, a pixel at a time, until its
 * content stands exactly `points` below its top; `whileHeld` looks at the screen, the finger holds still and
 * lifts. A list that springs back under the finger is let go and pulled again. False, with the finger lifted,
 * when the pull never came to exactly `points`.
 */
[[nodiscard]] bool pullDownBy(QQuickWindow *window, const QQuickItem *list, qreal points,
    const std::function<void()> &whileHeld = {}, qreal fromTop = 40);

/** The turn of the pull-to-refresh arrow shown at or below `root`, in degrees; -1 when none shows. */
[[nodiscard]] double refreshArrowTurn(QQuickItem *root);

/** The pull-to-refresh "Updated" line shown at or below `root`; empty when none shows. */
[[nodiscard]] QString refreshUpdatedLine(QQuickItem *root);

/** Waits until `list` rests at its top, as a user's list does before they pull it; false when it never does. */
[[nodiscard]] bool restsAtTop(const QQuickItem *list, int timeoutMs = 10000);

/**
 * Clicks the item at `at` in its own coordinates, its centre by default, once it takes a tap: a guarded
 * control that has just come up, moved or been tapped is still settling.
 */
void tap(QQuickWindow *window, const QQuickItem *item, std::optional<QPointF> at = std::nullopt);

/**
 * As `tap`, for an item a list may rebuild while it settles (a row of a list that reloads): false, with nothing
 * tapped, when the item went away first, so the caller finds the row that replaced it.
 */
[[nodiscard]] bool tapUnlessGone(
    QQuickWindow *window, const QQuickItem *item, std::optional<QPointF> at = std::nullopt);

/** Clicks the item at once, as the second tap of a double tap does: nothing waits for it to settle. */
void tapAtOnce(QQuickWindow *window, const QQuickItem *item, std::optional<QPointF> at = std::nullopt);

/**
 * Presses Tab (with `backwards`, Shift+Tab) until the keyboard is on `item`, as a user looking for a control
 * does, at most `presses` times; false when it never got there.
 */
[[nodiscard]] bool tabTo(QQuickWindow *window, const QQuickItem *item, int presses = 40, bool backwards = false);

/** What a screen reader reads of a control: its role, its name and whether it is unavailable. */
struct ScreenReaderView {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    bool unavailable = false;
};
[[nodiscard]] ScreenReaderView readAsScreenReader(QQuickItem *item);

/** A screen reader's press on `item`: false when the control offers none. */
[[nodiscard]] bool pressAsScreenReader(QQuickItem *item);

} // namespace kv::test
