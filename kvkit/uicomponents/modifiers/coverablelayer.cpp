/*
 * Gives a layer an accessible interface that drops the layer's subtree from the screen reader's
 * tree while it is covered. The first layer created installs a factory, through which Qt makes
 * these interfaces on demand. An interface stores no children or state: each query walks the item
 * tree and reads the covered flag afresh. A change of the flag therefore only has to send events
 * that tell the reader to look again.
 */
#include "coverablelayer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>

namespace kv {

namespace {

// The accessible children of an item, as the screen reader's tree holds them: the nearest accessible
// item down each branch (items without an accessible of their own hand on their children).
void collectAccessibleChildren(QQuickItem *item, QList<QAccessibleInterface *> &found)
{
    // The search stops at the first accessible item on a branch, because that item reports its own
    // descendants.
    for (QQuickItem *child : item->childItems()) {
        if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(child))
            found.append(accessible);
        else
            collectAccessibleChildren(child, found);
    }
}

class CoverableLayerAccessible : public QAccessibleObject {
public:
    explicit CoverableLayerAccessible(CoverableLayer *layer) : QAccessibleObject(layer) {}

    // The cast holds because the constructor takes nothing but a CoverableLayer.
    [[nodiscard]] CoverableLayer *layer() const { return static_cast<CoverableLayer *>(object()); }

    [[nodiscard]] QWindow *window() const override { return layer()->window(); }

    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = layer()->window();
        QQuickItem *content = window ? window->contentItem() : nullptr;
        // Climbs to the nearest ancestor with an interface, the reverse of
        // collectAccessibleChildren(). Reaching the content item means the window itself is the
        // parent.
        for (QQuickItem *above = layer()->parentItem(); above; above = above->parentItem()) {
            if (above == content)
                return QAccessible::queryAccessibleInterface(window);
            if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(above))
                return accessible;
        }
        return nullptr;
    }

    [[nodiscard]] QList<QAccessibleInterface *> children() const
    {
        QList<QAccessibleInterface *> found;
        // Child count, lookup, index and hit test all go through this list, so covering the layer
        // empties every one of them together.
        if (!layer()->isCovered())
            collectAccessibleChildren(layer(), found);
        return found;
    }

    [[nodiscard]] int childCount() const override { return static_cast<int>(children().size()); }

    // An index out of range gives null, because value() falls back to a default.
    [[nodiscard]] QAccessibleInterface *child(int index) const override { return children().value(index); }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Gives -1 for an interface not in the list, which includes every child while the layer is
        // covered.
        return static_cast<int>(children().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QAccessibleInterface *> shown = children();
        // Goes from the last child back, since among siblings of equal z the later one is drawn on
        // top and should win where two overlap.
        for (auto it = shown.crbegin(); it != shown.crend(); ++it)
            if ((*it)->rect().contains(x, y))
                return *it;
        return nullptr;
    }

    [[nodiscard]] QString text(QAccessible::Text /*t*/) const override { return {}; }

    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Pane; }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        const QQuickWindow *window = layer()->window();
        state.invisible = layer()->isCovered() || !layer()->isVisible() || !window || !window->isVisible()
            || qFuzzyIsNull(layer()->opacity());
        return state;
    }

    [[nodiscard]] QRect rect() const override
    {
        const QQuickWindow *window = layer()->window();
        if (!window)
            return {};
        // Readers expect screen coordinates, so the layer's frame is mapped to the scene and its
        // corner from there to the screen.
        const QRectF scene = layer()->mapRectToScene(QRectF(0, 0, layer()->width(), layer()->height()));
        return {window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()};
    }
};

QAccessibleInterface *coverableLayerFactory(const QString &className, QObject *object)
{
    // Qt asks with the class names up an object's inheritance chain, so a subclass of the layer is
    // still served once its base name comes up. Null leaves the object to other factories.
    if (className == QLatin1String(CoverableLayer::staticMetaObject.className()))
        if (auto *layer = qobject_cast<CoverableLayer *>(object))
            return new CoverableLayerAccessible(layer);
    return nullptr;
}

} // namespace

CoverableLayer::CoverableLayer(QQuickItem *parent) : QQuickItem(parent)
{
    installAccessibleFactory();
}

void CoverableLayer::installAccessibleFactory()
{
    // The static local runs its initialiser once, however many layers are created.
    static const bool installed = [] {
        QAccessible::installFactory(&coverableLayerFactory);
        return true;
    }();
    (void)installed;
}

void CoverableLayer::componentComplete()
{
    QQuickItem::componentComplete();
    // The reader's tree holds an item only once it has an accessible role; the layer takes one itself,
    // so that each use need not.
    QQmlProperty role(this, QStringLiteral("Accessible.role"), qmlContext(this));
    if (role.isValid())
        role.write(static_cast<int>(QAccessible::Pane));
}

void CoverableLayer::setCovered(bool covered)
{
    if (m_covered == covered)
        return;
    m_covered = covered;
    Q_EMIT coveredChanged();
    // The flag and its signal take effect without a reader; only the events are skipped.
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // In this event a set bit means "this state changed", not "is now invisible"; the reader gets
    // the new value from state().
    changed.invisible = true;
    QAccessibleStateChangeEvent stateChange(this, changed);
    QAccessible::updateAccessibility(&stateChange);
    QAccessibleEvent shown(this, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace kv
