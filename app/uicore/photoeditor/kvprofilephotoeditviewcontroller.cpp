#include "uicore/photoeditor/kvprofilephotoeditviewcontroller.h"

#include "mobilecore/async/threadhop.h"
#include "uicore/alerts/kvalertfactory.h"
#include "uicore/editors/fittedimage.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace kv {

namespace {

bool photoEditTurnsSideways(KVProfilePhotoEditor::Orientation orientation)
{
    using O = KVProfilePhotoEditor::Orientation;
    return orientation == O::Left || orientation == O::Right || orientation == O::LeftMirrored
        || orientation == O::RightMirrored;
}

/** The square under the frame at upload size; none when the frame lies off the photo. */
std::optional<KVProfilePhotoEditor::Result> photoEditPrepare(const QImage &bitmap,
    KVProfilePhotoEditor::Orientation orientation, const KVProfilePhotoEditor::Placement &placement)
{
    const std::optional<QRect> shown = KVProfilePhotoEditor::cropRect(placement);
    if (!shown)
        return std::nullopt;
    QImage cut = KVProfilePhotoEditor::cut(bitmap, orientation, *shown);
    if (cut.isNull())
        return std::nullopt;
    return KVProfilePhotoEditor::prepareForUpload(std::move(cut));
}

} // namespace

KVProfilePhotoEditViewController::KVProfilePhotoEditViewController(QImage bitmap, Orientation orientation,
    AlertPresenter &alerts, SpinnerPresenterProtocol *spinner, Completion completion, QObject *parent)
    : kv::ViewController(parent)
    , m_bitmap(std::move(bitmap))
    , m_orientation(orientation)
    , m_alerts(alerts)
    , m_completion(std::move(completion))
{
    m_activity.setSpinner(spinner);
    const QSize stored = m_bitmap.size();
    const QSize shown = photoEditTurnsSideways(m_orientation) ? stored.transposed() : stored;
    m_displayed = m_bitmap.isNull() ? QImage() : KVProfilePhotoEditor::cut(m_bitmap, m_orientation, QRect({}, shown));
}

// Closed while the work runs, the editor leaves no indicator behind: the hold takes it off.
KVProfilePhotoEditViewController::~KVProfilePhotoEditViewController() = default;

double KVProfilePhotoEditViewController::ratio() const
{
    return m_displayed.width() > 0 ? double(m_displayed.height()) / m_displayed.width() : 1;
}

QRectF KVProfilePhotoEditViewController::cropRect() const
{
    const double side = KVProfilePhotoEditor::frameSide;
    return {(m_scrollSize.width() - side) / 2, (m_scrollSize.height() - side) / 2, side, side};
}

KVProfilePhotoEditor::Placement KVProfilePhotoEditViewController::placement() const
{
    return {QSizeF(m_displayed.size()), m_imageViewFrame, m_contentOffset, m_zoomScale, cropRect()};
}

void KVProfilePhotoEditViewController::layoutScrollArea(QSizeF size)
{
    if (!m_scrollSize.isEmpty() || size.isEmpty() || m_displayed.isNull())
        return;
    m_scrollSize = size;
    // Fitted across a wide photo, top to bottom of a tall one, in a container twice the area's size
    // scrolled to its middle, so the photo starts centred with room to move every way.
    QSizeF view;
    if (isWider())
        view = {size.width(), ratio() * size.width()};
    else
        view = {size.height() / ratio(), size.height()};
    m_containerSize = size * 2;
    m_imageViewFrame = QRectF(
        QPointF((m_containerSize.width() - view.width()) / 2, (m_containerSize.height() - view.height()) / 2), view);
    m_contentOffset = QPointF(size.width() / 2, size.height() / 2);
    m_zoomScale = 1;
    Q_EMIT placementChanged();
}

QPointF KVProfilePhotoEditViewController::clampedOffset(QPointF offset) const
{
    const double maxX = std::max(0.0, m_containerSize.width() * m_zoomScale - m_scrollSize.width());
    const double maxY = std::max(0.0, m_containerSize.height() * m_zoomScale - m_scrollSize.height());
    return {std::clamp(offset.x(), 0.0, maxX), std::clamp(offset.y(), 0.0, maxY)};
}

void KVProfilePhotoEditViewController::panBy(QPointF delta)
{
    if (m_busy || m_scrollSize.isEmpty())
        return;
    m_contentOffset = clampedOffset(m_contentOffset - delta);
    Q_EMIT placementChanged();
}

void KVProfilePhotoEditViewController::zoomTo(double zoom, QPointF centre)
{
    if (m_busy || m_scrollSize.isEmpty() || !(zoom > 0))
        return;
    const double next = std::clamp(zoom, minimumZoom, maximumZoom);
    // The point under the pinch stays where it is.
    const QPointF content = (m_contentOffset + centre) / m_zoomScale;
    m_zoomScale = next;
    m_contentOffset = clampedOffset(content * next - centre);
    Q_EMIT placementChanged();
}

void KVProfilePhotoEditViewController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    m_activity.setShown(busy);
    Q_EMIT busyChanged();
}

void KVProfilePhotoEditViewController::donePressed()
{
    // The bar takes no touches while the work runs, so Done cannot start twice.
    if (m_busy)
        return;
    setBusy(true);
    finish(QPointer<KVProfilePhotoEditViewController>(this), m_bitmap, m_orientation, placement());
}

QCoro::Task<void> KVProfilePhotoEditViewController::finish(QPointer<KVProfilePhotoEditViewController> self,
    QImage bitmap, Orientation orientation, KVProfilePhotoEditor::Placement placement)
{
    co_await kv::toWorker();
    std::optional<KVProfilePhotoEditor::Result> result = photoEditPrepare(bitmap, orientation, placement);
    co_await kv::toMainThread();
    if (!self)
        co_return;
    self->setBusy(false);
    if (!result) {
        self->showCropOutsideAlert();
        co_return;
    }
    if (self->m_completion)
        self->m_completion(std::move(result));
}

void KVProfilePhotoEditViewController::showCropOutsideAlert()
{
    Alert alert = KVAlertFactory::kvDefaultAlertViewController(
        QCoreApplication::translate("Localizable", "PhotoEditErrorTitle"),
        QCoreApplication::translate("Localizable", "PhotoEditCropOutsideMsg"));
    alert.accessibilityIdentifier = QStringLiteral("photoEditCropOutsideAlert");
    m_alerts.present(std::move(alert));
}

void KVProfilePhotoEditViewController::cancelPressed()
{
    if (m_busy)
        return;
    if (m_completion)
        m_completion(std::nullopt);
}

ProfilePhotoCanvas::ProfilePhotoCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

ProfilePhotoCanvas::~ProfilePhotoCanvas() = default;

void ProfilePhotoCanvas::setController(KVProfilePhotoEditViewController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller != nullptr)
        connect(controller, &KVProfilePhotoEditViewController::placementChanged, this, [this] { followZoom(); });
    followZoom();
    Q_EMIT controllerChanged();
}

void ProfilePhotoCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    followZoom();
}

void ProfilePhotoCanvas::followZoom()
{
    const double zoom = m_controller ? m_controller->zoomScale() : 1;
    // No bigger than the photo itself, nor than a texture a graphics card is sure to take.
    QSizeF wanted = size() * zoom;
    if (m_controller && !m_controller->displayedImage().isNull())
        wanted = wanted.boundedTo(QSizeF(m_controller->displayedImage().size()));
    wanted = wanted.boundedTo(QSizeF(4096, 4096)).expandedTo(size().boundedTo(QSizeF(4096, 4096)));
    const QSize texture = wanted.toSize();
    if (!texture.isEmpty() && texture != textureSize())
        setTextureSize(texture);
    update();
}

void ProfilePhotoCanvas::paint(QPainter *painter)
{
    if (m_controller)
        paintImageFitted(*painter, m_controller->displayedImage(), boundingRect());
}

} // namespace kv
