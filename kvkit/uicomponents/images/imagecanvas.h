#pragma once

#include "uicomponents/images/cachedasyncimageloader.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <qqmlregistration.h>

namespace kv {

/** Draws the picture of a loader, smoothly scaled to fit or to fill the item. */
class ImageCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kv::CachedAsyncImageLoader *loader READ loader WRITE setLoader NOTIFY loaderChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    /** Drawn inside the largest circle of the item (avatars). */
    Q_PROPERTY(bool circular READ isCircular WRITE setCircular NOTIFY fillModeChanged)

public:
    enum class FillMode { AspectFit, AspectFill, Stretch };
    Q_ENUM(FillMode)

    explicit ImageCanvas(QQuickItem *parent = nullptr);
    ~ImageCanvas() override;

    [[nodiscard]] CachedAsyncImageLoader *loader() const { return m_loader.data(); }
    void setLoader(CachedAsyncImageLoader *loader);
    [[nodiscard]] FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    [[nodiscard]] bool isCircular() const { return m_circular; }
    void setCircular(bool circular);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void loaderChanged();
    void fillModeChanged();

private:
    QPointer<CachedAsyncImageLoader> m_loader;
    FillMode m_fillMode = FillMode::AspectFill;
    bool m_circular = false;
};

} // namespace kv
