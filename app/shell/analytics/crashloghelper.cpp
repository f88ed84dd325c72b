/*
 * Reads live Qt Quick windows into text lines for the crash log, going by class and property names
 * instead of Qt's private types. Two recursive walks share the same helpers: one prints a single
 * window as an indented tree, the other lists the stacks of several windows, one line each. Both
 * start at a window's content item, carry the open popups along as a chain, and ask one function
 * for the screens below. WindowCrashScreens runs them on the app's own windows and answers with
 * empty lists outside the application's thread.
 */
#include "shell/analytics/crashloghelper.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

bool crashLogIsStack(const QObject *object)
{
    // inherits compares class names up the base chain, so a QML type derived from StackView counts
    // as well; null is no stack.
    return object && object->inherits("QQuickStackView");
}

// A QML type's class is named after it with a suffix the engine adds; the log shows the type's own name.
QString crashLogTypeName(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    for (const QLatin1String suffix : {"_QMLTYPE_"_L1, "_QML_"_L1}) {
        // `HomePage_QMLTYPE_12` becomes `HomePage`. A match at position 0 is left alone, since
        // cutting there would leave an empty name.
        const qsizetype at = name.indexOf(suffix);
        if (at > 0)
            name.truncate(at);
    }
    return name;
}

QString crashLogAddress(const QObject *object)
{
    if (!object)
        return u"nil"_s;
    return QString::asprintf("0x%lx", static_cast<unsigned long>(reinterpret_cast<quintptr>(object)));
}

QString crashLogTitle(const QObject *screen)
{
    // A screen without a title property yields an invalid variant and so an empty string, logged
    // as nil like a null screen.
    const QString title = screen ? screen->property("title").toString() : QString();
    return title.isEmpty() ? u"nil"_s : title;
}

QList<QQuickItem *> crashLogPages(QObject *stack)
{
    QList<QQuickItem *> pages;
    const int depth = stack->property("depth").toInt();
    for (int i = 0; i < depth; ++i) {
        // Stays null when the call fails or the stack has no item to give; such an index is
        // skipped, so the result can be shorter than depth.
        QQuickItem *page = nullptr;
        QMetaObject::invokeMethod(stack, "get", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(int, i));
        if (page)
            pages << page;
    }
    return pages;
}

QQuickItem *crashLogTopPage(QObject *stack)
{
    return stack->property("currentItem").value<QQuickItem *>();
}

// The stack's bar: its top page's header, none without one.
QQuickItem *crashLogBar(QQuickItem *topPage)
{
    return topPage ? topPage->property("header").value<QQuickItem *>() : nullptr;
}

QString crashLogTopItem(QQuickItem *topPage)
{
    if (!topPage)
        return {};
    return u" | TopItem: "_s + crashLogAddress(topPage) + u" (title: '"_s + crashLogTitle(topPage) + u"')"_s;
}

// The screens nearest beneath `item`: its stacks, not looking into them. Popups are presented, not children.
void crashLogCollectScreens(QQuickItem *item, QList<QObject *> &screens)
{
    // The overlay holds the items of open popups; entering it would list a popup's stacks beneath
    // the content as well as in the presented chain.
    if (!item || item->inherits("QQuickOverlay"))
        return;
    if (crashLogIsStack(item)) {
        screens << item;
        // Stopping here leaves stacks nested in a page to that page's own turn in the walk.
        return;
    }
    for (QQuickItem *child : item->childItems())
        crashLogCollectScreens(child, screens);
}

QList<QObject *> crashLogChildren(QObject *screen)
{
    QList<QObject *> children;
    if (crashLogIsStack(screen)) {
        for (QQuickItem *page : crashLogPages(screen))
            children << page;
        return children;
    }
    QQuickItem *content = screen->inherits("QQuickPopup") ? screen->property("contentItem").value<QQuickItem *>()
                                                          : qobject_cast<QQuickItem *>(screen);
    if (!content)
        return children;
    // A popup's content item can itself be a stack, so collecting starts at that item. A plain
    // item is the screen being asked about, so collecting starts one step lower, at its child
    // items.
    if (content != screen) {
        crashLogCollectScreens(content, children);
        return children;
    }
    for (QQuickItem *child : content->childItems())
        crashLogCollectScreens(child, children);
    return children;
}

// The popup `presented` presents: the next open one.
QObject *crashLogNextPopup(QObject *presented, const QList<QObject *> &popups)
{
    // With popups {A, B}, A gives 1 and so B; B gives 2, past the end, so none. An unknown popup
    // gives -1 + 1 = 0, which the test for > 0 turns away.
    const qsizetype next = popups.indexOf(presented) + 1;
    return next > 0 && next < popups.size() ? popups.at(next) : nullptr;
}

// Writes the screen's line, then what it presents, then its children. Both go two levels deeper
// because the ↳ label takes the level between: under level 0 the label is indented 2 spaces and
// the next screen, VC[2], 4. Children get no presented popup, so a popup is printed once, on the
// chain that starts at the window's content.
void crashLogHierarchy(
    QObject *screen, int level, bool inStack, QObject *presented, const QList<QObject *> &popups, QStringList &lines)
{
    const QString indent(qsizetype(level) * 2, u' ');
    QString line = indent + u"VC["_s + QString::number(level) + u"]: "_s + crashLogTypeName(screen) + u" ("_s
        + crashLogAddress(screen) + u")"_s;
    if (crashLogIsStack(screen)) {
        QQuickItem *top = crashLogTopPage(screen);
        line += u" | NavBar: "_s + crashLogAddress(crashLogBar(top)) + u" | Stack Count: "_s
            + QString::number(screen->property("depth").toInt()) + crashLogTopItem(top);
    } else if (inStack) {
        line += u" | Title: '"_s + crashLogTitle(screen) + u"'"_s;
    }
    lines << line;
    if (presented) {
        lines << indent + u"  ↳ Presented:"_s;
        crashLogHierarchy(presented, level + 2, false, crashLogNextPopup(presented, popups), popups, lines);
    }
    const QList<QObject *> children = crashLogChildren(screen);
    if (!children.isEmpty()) {
        lines << indent + u"  ↳ Children:"_s;
        for (QObject *child : children)
            crashLogHierarchy(child, level + 2, crashLogIsStack(screen), nullptr, popups, lines);
    }
}

// The window's open popups in the order its object tree holds them: the first is presented by the
// window's content, each by the one before.
QList<QObject *> crashLogOpenPopups(QQuickWindow *window)
{
    QList<QObject *> popups;
    // opened is false while a popup is still animating in or out, so such a popup is missing from
    // the chain.
    for (QObject *object : window->findChildren<QObject *>())
        if (object->inherits("QQuickPopup") && object->property("opened").toBool())
            popups << object;
    return popups;
}

// `count` is shared by the whole run, across windows: after two stacks in the first window, the
// next window's first is NavController[3]. A stack is numbered before anything it presents or
// holds.
void crashLogFindStacks(
    QObject *screen, QObject *presented, const QList<QObject *> &popups, int &count, QStringList &lines)
{
    if (crashLogIsStack(screen)) {
        ++count;
        QQuickItem *top = crashLogTopPage(screen);
        QStringList stack;
        const QList<QQuickItem *> pages = crashLogPages(screen);
        for (qsizetype i = 0; i < pages.size(); ++i)
            stack << QString::number(i) + u":"_s + crashLogTypeName(pages[i]) + u"('"_s + crashLogTitle(pages[i])
                    + u"')"_s;
        lines << u"NavController["_s + QString::number(count) + u"]: "_s + crashLogTypeName(screen) + u" ("_s
                + crashLogAddress(screen) + u")"_s + u" | NavBar: "_s + crashLogAddress(crashLogBar(top))
                + u" | Stack: ["_s + stack.join(u", "_s) + u"]"_s + crashLogTopItem(top);
    }
    if (presented)
        crashLogFindStacks(presented, crashLogNextPopup(presented, popups), popups, count, lines);
    for (QObject *child : crashLogChildren(screen))
        crashLogFindStacks(child, nullptr, popups, count, lines);
}

} // namespace

QStringList CrashLogHelper::logViewControllerHierarchy(QQuickWindow *window)
{
    QStringList lines;
    if (!window || !window->contentItem())
        return lines;
    const QList<QObject *> popups = crashLogOpenPopups(window);
    crashLogHierarchy(window->contentItem(), 0, false, popups.isEmpty() ? nullptr : popups.first(), popups, lines);
    return lines;
}

QStringList CrashLogHelper::logAllNavigationControllers(const QList<QQuickWindow *> &windows)
{
    QStringList lines;
    int count = 0;
    for (QQuickWindow *window : windows) {
        if (!window || !window->contentItem())
            continue;
        const QList<QObject *> popups = crashLogOpenPopups(window);
        crashLogFindStacks(window->contentItem(), popups.isEmpty() ? nullptr : popups.first(), popups, count, lines);
    }
    return lines;
}

QQuickWindow *CrashLogHelper::activeWindow()
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return nullptr;
    return qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
}

QList<QQuickWindow *> CrashLogHelper::allWindows()
{
    QList<QQuickWindow *> windows;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            windows << quick;
    return windows;
}

namespace {

// The items belong to the window's thread: a failure raised elsewhere leaves them unread.
bool crashLogOnWindowThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

QStringList WindowCrashScreens::hierarchy()
{
    // Nothing is handed to the window's thread and waited for; the caller gets no lines and can go
    // on.
    if (!crashLogOnWindowThread())
        return {};
    return CrashLogHelper::logViewControllerHierarchy(CrashLogHelper::activeWindow());
}

QStringList WindowCrashScreens::navigationStacks()
{
    if (!crashLogOnWindowThread())
        return {};
    return CrashLogHelper::logAllNavigationControllers(CrashLogHelper::allWindows());
}

} // namespace kv
