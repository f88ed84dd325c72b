#include "librarypreviewcontroller.h"

using namespace Qt::StringLiterals;

namespace kv {

LibraryPreviewController::LibraryPreviewController(DesktopOpener openWithDesktop, QObject *parent)
    : ViewController(parent), m_openWithDesktop(std::move(openWithDesktop))
{
}

LibraryPreviewController::~LibraryPreviewController() = default;

void LibraryPreviewController::show(
    LibraryPreviewKind kind, const QString &title, const QUrl &file, const QString &text)
{
    m_kind = kind;
    m_title = title;
    m_file = file;
    m_text = kind == LibraryPreviewKind::text ? text : QString();
    Q_EMIT previewChanged();
}

void LibraryPreviewController::closePreview()
{
    m_kind = LibraryPreviewKind::none;
    m_text.clear();
    Q_EMIT previewChanged();
}

void LibraryPreviewController::openWithDesktop()
{
    if (m_kind == LibraryPreviewKind::desktop && m_openWithDesktop)
        m_openWithDesktop(m_file);
}

QString LibraryPreviewController::previewKindName() const
{
    switch (m_kind) {
    case LibraryPreviewKind::image:
        return u"image"_s;
    case LibraryPreviewKind::text:
        return u"text"_s;
    case LibraryPreviewKind::desktop:
        return u"desktop"_s;
    case LibraryPreviewKind::none:
        break;
    }
    return {};
}

} // namespace kv
