#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <qqmlregistration.h>

#include <functional>
#include <optional>

namespace kv {

/**
 * The photo crop screen: the photo fitted on screen, zoomed by pinching and moved by dragging under a
 * fixed circle or square mask, and the part under the mask's square cut out on "Save". Both gestures keep
 * the mask over the photo.
 */
class ImageCropController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the screen that picked the photo makes it")

    Q_PROPERTY(MaskShape maskShape READ maskShape CONSTANT)
    Q_PROPERTY(double maskRadius READ maskRadius CONSTANT)
    Q_PROPERTY(double scale READ scale NOTIFY transformChanged)
    Q_PROPERTY(QSizeF offset READ offset NOTIFY transformChanged)
    Q_PROPERTY(QSizeF imageSizeInView READ imageSizeInView NOTIFY transformChanged)

public:
    enum class MaskShape { Circle, Square };
    Q_ENUM(MaskShape)

    struct Configuration {
        double maxMagnificationScale = 4;
        double maskRadius = 130; ///< half the mask's side, in points
    };

    ImageCropController(QImage image, MaskShape maskShape, Configuration configuration,
        std::function<void(std::optional<QImage>)> onComplete, QObject *parent = nullptr);
    ~ImageCropController() override;

    [[nodiscard]] const QImage &image() const { return m_image; }
    [[nodiscard]] MaskShape maskShape() const { return m_maskShape; }
    [[nodiscard]] double maskRadius() const { return m_config.maskRadius; }
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] QSizeF offset() const { return m_offset; }
    [[nodiscard]] QSizeF lastOffset() const { return m_lastOffset; }
    [[nodiscard]] QSizeF imageSizeInView() const { return m_imageSizeInView; }

    /** The photo as laid out on screen, fitted and unzoomed; taken once, when first measured. */
    Q_INVOKABLE void measureImage(QSizeF size);
    /** (smallest, largest) zoom: the mask may not outgrow the photo's shorter side. */
    [[nodiscard]] std::pair<double, double> calculateMagnificationGestureMaxValues() const;
    /** The largest shift, each way, that keeps the mask over the zoomed photo. */
    [[nodiscard]] QPointF calculateDragGestureMax() const;

    /** A pinch's cumulative magnification changed. */
    Q_INVOKABLE void magnificationChanged(double magnification);
    /** A drag's translation changed. */
    Q_INVOKABLE void dragChanged(QSizeF translation);
    /** A pinch or drag ended. */
    Q_INVOKABLE void gestureEnded();

    /** The square under the mask, in the photo's pixels; none when nothing can be cut (or not measured). */
    [[nodiscard]] std::optional<QImage> crop(const QImage &image) const;

    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void transformChanged();
    /** The screen is done (saved or cancelled) and may close. */
    void finished();

private:
    [[nodiscard]] QSizeF clampedOffset(QSizeF wanted) const;

    QImage m_image;
    MaskShape m_maskShape;
    Configuration m_config;
    std::function<void(std::optional<QImage>)> m_onComplete;
    QSizeF m_imageSizeInView{0, 0};
    double m_scale = 1;
    QSizeF m_offset{0, 0};
    QSizeF m_lastOffset{0, 0};
    bool m_finished = false;
};

/** Draws the crop screen's photo: dimmed in full, bright under the mask, zoomed and moved as the controller says. */
class ImageCropCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kv::ImageCropController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit ImageCropCanvas(QQuickItem *parent = nullptr);
    ~ImageCropCanvas() override;

    [[nodiscard]] ImageCropController *controller() const { return m_controller.data(); }
    void setController(ImageCropController *controller);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void controllerChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    [[nodiscard]] QRectF fittedRect() const;
    void measure();

    QPointer<ImageCropController> m_controller;
};

} // namespace kv
