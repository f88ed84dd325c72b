#pragma once

#include <QQuickItem>
#include <qqmlregistration.h>

namespace kv {

/**
 * Content that a modal layer (a sheet, a pop-up, the open side menu) may cover. While `covered`, a
 * screen reader finds the layer hidden and without children: what the user cannot see or reach is not
 * read out, and the reader's walk stays in the layer on top. It still draws as before (a tablet's sheet
 * leaves the dimmed screen in sight).
 *
 *     CoverableLayer { covered: ModalLayers.depth > 0; ... }
 */
class CoverableLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool covered READ isCovered WRITE setCovered NOTIFY coveredChanged)

public:
    explicit CoverableLayer(QQuickItem *parent = nullptr);

    [[nodiscard]] bool isCovered() const { return m_covered; }
    void setCovered(bool covered);

    /** The accessible interfaces of the layers; installed once, before the first layer is read. */
    static void installAccessibleFactory();

Q_SIGNALS:
    void coveredChanged();

protected:
    void componentComplete() override;

private:
    bool m_covered = false;
};

} // namespace kv
