#pragma once

#include <QColor>
#include <QObject>
#include <qqmlregistration.h>

class QQuickItem;

namespace kv {

/**
 * Gives any list row a plain background of one colour while it is selected. The row declares
 * `property Item selectedBackgroundView` and `property bool selected`; the background fills the row
 * under its content and shows only while `selected` holds.
 */
class KVTableViewCell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KVTableViewCell(QObject *parent = nullptr);
    ~KVTableViewCell() override;

    /**
     * A row whose selected background already has that colour keeps it; otherwise it gets a new one
     * (the old one goes). A row that is not in a QML scene is left alone.
     */
    static void tableViewCellSetSelectedBackgroundColor(QQuickItem *cell, const QColor &color);
    Q_INVOKABLE void kvSelectedBackgroundColor(QQuickItem *cell, const QColor &color) const;
};

} // namespace kv
