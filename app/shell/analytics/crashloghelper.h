#pragma once

#include "shell/analytics/crashreportingsession.h"

#include <QList>
#include <QStringList>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace kv {

/**
 * The crash log's picture of the screens, read from the windows' item trees. A screen is a window's content,
 * a navigation stack (a StackView), a page such a stack holds, or an open popup (a presented screen: the
 * window's content presents the first open popup, each popup the next one). A stack's children are its pages
 * in order, bottom first; any other screen's children are the screens nearest beneath it. A stack's bar is
 * its top page's header and its top item that page, with the page's title.
 */
class CrashLogHelper {
public:
    /** The lines of the hierarchy from `window`'s content at level 0; none without a window. */
    [[nodiscard]] static QStringList logViewControllerHierarchy(QQuickWindow *window);
    /** One line per navigation stack of `windows`, counted from 1 in the order the windows come. */
    [[nodiscard]] static QStringList logAllNavigationControllers(const QList<QQuickWindow *> &windows);

    /** The window the user works in: the focus window while the app is active; none otherwise. */
    [[nodiscard]] static QQuickWindow *activeWindow();
    /** Every top-level window of the app that shows items, in the order the app reports them. */
    [[nodiscard]] static QList<QQuickWindow *> allWindows();
};

/** The app's own windows as the crash log sees them at the moment of the crash. */
class WindowCrashScreens final : public CrashReportingScreens {
public:
    QStringList hierarchy() override;
    QStringList navigationStacks() override;
};

} // namespace kv
