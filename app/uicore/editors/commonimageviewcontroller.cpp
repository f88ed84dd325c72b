#include "uicore/editors/commonimageviewcontroller.h"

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
    if (m_completion)
        m_completion();
    else
        Q_EMIT dismissRequested();
}

} // namespace kv
