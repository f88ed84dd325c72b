/*
 * Holds the state of the document preview and signals its changes to the screen through one shared
 * signal. Showing a document replaces that state, closing it sets the kind back to none, and
 * handing it to the desktop can only add or clear a failure text.
 */
#include "librarypreviewcontroller.h"

#include "foundation/localized.h"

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
    // Text passed with another kind is dropped, so previewText is filled only for a text preview.
    m_text = kind == LibraryPreviewKind::text ? text : QString();
    m_openFailure.clear();
    Q_EMIT previewChanged();
}

void LibraryPreviewController::closePreview()
{
    m_kind = LibraryPreviewKind::none;
    m_text.clear();
    m_openFailure.clear();
    Q_EMIT previewChanged();
}

// Does nothing unless a desktop document is shown and an opener was given. A second failure in a
// row sends no signal because the text is the same; a success after a failure clears it and does.
void LibraryPreviewController::openWithDesktop()
{
    if (m_kind != LibraryPreviewKind::desktop || !m_openWithDesktop)
        return;
    // A desktop with no viewer for the type takes nothing: the user is told rather than left waiting.
    const QString failure
        = m_openWithDesktop(m_file) ? QString() : localized("No app on this device opens this document.");
    if (failure == m_openFailure)
        return;
    m_openFailure = failure;
    Q_EMIT previewChanged();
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
