/*
 * Holds one picture with its title and repaints a canvas item whenever they are replaced. The
 * controller emits viewerChanged, the canvas answers with update(), and the later paint reads the
 * image straight from the controller.
 */
#include "uicore/editors/commonimageviewcontroller.h"

#include "uicore/editors/fittedimage.h"

#include <QPainter>

namespace kv {

CommonImageViewController::CommonImageViewController(QObject *parent) : kv::ViewController(parent)
{
}

CommonImageViewController::~CommonImageViewController() = default;

void CommonImageViewController::configure(const QString &title, const QImage &image, std::function<void()> completion)
{
    m_title = title;
    m_image = image;
    m_completion = std::move(completion);
    Q_EMIT viewerChanged();
}

void CommonImageViewController::doneButtonAction()
{
    // With a completion set, dismissRequested is not emitted, so closing is then up to the opener.
    if (m_completion)
        m_completion();
    else
        Q_EMIT dismissRequested();
}

CommonImageCanvas::CommonImageCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

CommonImageCanvas::~CommonImageCanvas() = default;

void CommonImageCanvas::setController(CommonImageViewController *controller)
{
    if (m_controller == controller)
        return;
    // Without this the former controller would go on repainting the canvas, and setting it again
    // later would connect it twice.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller != nullptr)
        connect(controller, &CommonImageViewController::viewerChanged, this, [this] { update(); });
    update();
    Q_EMIT controllerChanged();
}

void CommonImageCanvas::paint(QPainter *painter)
{
    if (m_controller)
        paintImageFitted(*painter, m_controller->image(), boundingRect());
}

} // namespace kv
