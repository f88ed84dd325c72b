#pragma once

#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicomponents/scene/viewcontroller.h"
#include "uicore/photoeditor/kvprofilephotoeditor.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <qqmlregistration.h>

#include <functional>
#include <optional>

namespace kv {

class AlertPresenter;
class SpinnerPresenterProtocol;

/**
 * The older profile photo editor: the photo under a fixed 225-point square frame, moved and zoomed by the
 * user; Done cuts the square under the frame, brings it to upload size off the main thread and answers
 * it. A frame off the photo shows an alert and keeps the editor open; Cancel answers nothing.
 */
class KVProfilePhotoEditViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the screen that picked the photo makes it")

    Q_PROPERTY(QRectF imageViewFrame READ imageViewFrame NOTIFY placementChanged)
    Q_PROPERTY(QSizeF containerSize READ containerSize NOTIFY placementChanged)
    Q_PROPERTY(QPointF contentOffset READ contentOffset NOTIFY placementChanged)
    Q_PROPERTY(double zoomScale READ zoomScale NOTIFY placementChanged)
    Q_PROPERTY(QRectF cropRect READ cropRect NOTIFY placementChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    using Orientation = KVProfilePhotoEditor::Orientation;
    using Completion = std::function<void(std::optional<KVProfilePhotoEditor::Result>)>;

    static constexpr double minimumZoom = 0.5;
    static constexpr double maximumZoom = 4;

    /** `bitmap` as stored, shown turned by `orientation`; `spinner` may be null. */
    KVProfilePhotoEditViewController(QImage bitmap, Orientation orientation, AlertPresenter &alerts,
        SpinnerPresenterProtocol *spinner, Completion completion, QObject *parent = nullptr);
    ~KVProfilePhotoEditViewController() override;

    /** The photo upright, as the screen shows it. */
    [[nodiscard]] const QImage &displayedImage() const { return m_displayed; }
    [[nodiscard]] bool isWider() const { return m_displayed.width() > m_displayed.height(); }
    /** The photo's height divided by its width. */
    [[nodiscard]] double ratio() const;
    [[nodiscard]] QRectF imageViewFrame() const { return m_imageViewFrame; }
    [[nodiscard]] QSizeF containerSize() const { return m_containerSize; }
    [[nodiscard]] QPointF contentOffset() const { return m_contentOffset; }
    [[nodiscard]] double zoomScale() const { return m_zoomScale; }
    /** The frame in the overlay's (the scroll area's) coordinates. */
    [[nodiscard]] QRectF cropRect() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] KVProfilePhotoEditor::Placement placement() const;

    /** The first layout at the scroll area's size: the photo fitted and centred; later calls change nothing. */
    Q_INVOKABLE void layoutScrollArea(QSizeF size);
    /** A drag moved the content by `delta` points (the photo follows the finger). */
    Q_INVOKABLE void panBy(QPointF delta);
    /** A pinch: the zoom becomes `zoom` (within the limits) around `centre`, a point of the scroll area. */
    Q_INVOKABLE void zoomTo(double zoom, QPointF centre);

    Q_INVOKABLE void donePressed();
    Q_INVOKABLE void cancelPressed();

Q_SIGNALS:
    void placementChanged();
    void busyChanged();

private:
    static QCoro::Task<void> finish(QPointer<KVProfilePhotoEditViewController> self, QImage bitmap,
        Orientation orientation, KVProfilePhotoEditor::Placement placement);
    void showCropOutsideAlert();
    void setBusy(bool busy);
    [[nodiscard]] QPointF clampedOffset(QPointF offset) const;

    QImage m_bitmap;
    Orientation m_orientation;
    QImage m_displayed;
    AlertPresenter &m_alerts;
    ActivityIndicatorHold m_activity;
    Completion m_completion;
    QSizeF m_scrollSize;
    QRectF m_imageViewFrame;
    QSizeF m_containerSize;
    QPointF m_contentOffset;
    double m_zoomScale = 1;
    bool m_busy = false;
};

/** Draws the editor's photo, upright, over the whole item (the image view's frame has its proportions). */
class ProfilePhotoCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(
        kv::KVProfilePhotoEditViewController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit ProfilePhotoCanvas(QQuickItem *parent = nullptr);
    ~ProfilePhotoCanvas() override;

    [[nodiscard]] KVProfilePhotoEditViewController *controller() const { return m_controller.data(); }
    void setController(KVProfilePhotoEditViewController *controller);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void controllerChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    /** Draws at the zoomed size, so a zoomed photo stays sharp. */
    void followZoom();

    QPointer<KVProfilePhotoEditViewController> m_controller;
};

} // namespace kv
