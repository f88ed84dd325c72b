/*
 * Builds a background item from a small QML document held as a string and hands it to the row
 * through the row's `selectedBackgroundView` property. The compiled component is a child of the
 * engine and is found again by its object name, so rows of one engine share it. The colour is set
 * from C++, while visibility is a binding on the parent's `selected`.
 */
#include "uicore/cells/kvtableviewcell.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace kv {

namespace {

constexpr auto backgroundComponentName = "kvSelectedRowBackground";

// Compiled once per engine: rows make their background as they scroll in, and compiling the
// document for each of them costs more than making the rectangle.
QQmlComponent &backgroundComponent(QQmlEngine *engine)
{
    auto *component
        = engine->findChild<QQmlComponent *>(QLatin1String(backgroundComponentName), Qt::FindDirectChildrenOnly);
    if (component)
        return *component;
    component = new QQmlComponent(engine, engine);
    component->setObjectName(QLatin1String(backgroundComponentName));
    component->setData("import QtQuick\nRectangle { anchors.fill: parent; z: -1\n"
                       "    visible: parent !== null && parent.selected === true }",
        QUrl());
    return *component;
}

} // namespace

KVTableViewCell::KVTableViewCell(QObject *parent) : QObject(parent)
{
}

KVTableViewCell::~KVTableViewCell() = default;

void KVTableViewCell::tableViewCellSetSelectedBackgroundColor(QQuickItem *cell, const QColor &color)
{
    QQmlEngine *engine = cell ? qmlEngine(cell) : nullptr;
    if (!engine)
        return;
    auto *current = cell->property("selectedBackgroundView").value<QQuickItem *>();
    if (current && current->property("color").value<QColor>() == color)
        return;

    QQmlComponent &component = backgroundComponent(engine);
    // The item's parents and colour are set between beginCreate() and completeCreate(), so its
    // bindings on `parent` first run with the row in place.
    QObject *made = component.beginCreate(qmlContext(cell));
    auto *background = qobject_cast<QQuickItem *>(made);
    if (!background) {
        delete made;
        return;
    }
    background->setParentItem(cell);
    // The visual parent only places the item in the row; this QObject parent makes the row own it
    // and delete it.
    background->setParent(cell);
    background->setProperty("color", color);
    component.completeCreate();
    cell->setProperty("selectedBackgroundView", QVariant::fromValue(background));
    // The old item goes last, once the property names its successor, and only when control returns
    // to the event loop.
    if (current)
        current->deleteLater();
}

void KVTableViewCell::kvSelectedBackgroundColor(QQuickItem *cell, const QColor &color) const
{
    tableViewCellSetSelectedBackgroundColor(cell, color);
}

} // namespace kv
