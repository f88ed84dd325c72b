#pragma once

#include <QQuickItem>
#include <qqmlregistration.h>

namespace kv {

/**
 * A container that flows its children as tags (tagFlow): left to right at their own size, on a new line
 * when the next one would pass the container's width. Its implicit height is the flow's.
 */
class TagLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    // The gap after each child on a line, as the older code spells it.
    Q_PROPERTY(double horizaontalSpacing READ horizaontalSpacing WRITE setHorizaontalSpacing NOTIFY spacingChanged)
    Q_PROPERTY(double verticalSpacing READ verticalSpacing WRITE setVerticalSpacing NOTIFY spacingChanged)

public:
    explicit TagLayout(QQuickItem *parent = nullptr);
    ~TagLayout() override;

    [[nodiscard]] double horizaontalSpacing() const { return m_horizontalSpacing; }
    void setHorizaontalSpacing(double spacing);
    [[nodiscard]] double verticalSpacing() const { return m_verticalSpacing; }
    void setVerticalSpacing(double spacing);

Q_SIGNALS:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    void componentComplete() override;

private:
    void watchChild(QQuickItem *child);

    double m_horizontalSpacing = 2;
    double m_verticalSpacing = 8;
};

} // namespace kv
