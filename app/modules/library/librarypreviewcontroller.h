#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>

namespace kv {

/** How the app shows a downloaded document. */
enum class LibraryPreviewKind { none, image, text, desktop };

/**
 * The downloaded document over the library's list: a picture or a text inside the app; any other type is
 * offered to the desktop's own viewer, only on the user's tap. The library shows a document once its file
 * is ready; Done closes it.
 */
class LibraryPreviewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the library makes its preview")

    Q_PROPERTY(bool previewShown READ previewShown NOTIFY previewChanged)
    Q_PROPERTY(QString previewTitle READ previewTitle NOTIFY previewChanged)
    /** "image", "text" or "desktop". */
    Q_PROPERTY(QString previewKind READ previewKindName NOTIFY previewChanged)
    Q_PROPERTY(QUrl previewUrl READ previewUrl NOTIFY previewChanged)
    Q_PROPERTY(QString previewText READ previewText NOTIFY previewChanged)
    /** Why the desktop's viewer did not take the document; empty until Open fails. */
    Q_PROPERTY(QString openFailure READ openFailure NOTIFY previewChanged)

public:
    /** Hands a file to the desktop's viewer; false when none took it. */
    using DesktopOpener = std::function<bool(const QUrl &file)>;

    explicit LibraryPreviewController(DesktopOpener openWithDesktop, QObject *parent = nullptr);
    ~LibraryPreviewController() override;

    /** Shows a document's file (and, for a text, what of it is shown); `none` shows nothing. */
    void show(LibraryPreviewKind kind, const QString &title, const QUrl &file, const QString &text = {});

    [[nodiscard]] LibraryPreviewKind kind() const { return m_kind; }
    [[nodiscard]] bool previewShown() const { return m_kind != LibraryPreviewKind::none; }
    [[nodiscard]] QString previewTitle() const { return m_title; }
    [[nodiscard]] QString previewKindName() const;
    [[nodiscard]] QUrl previewUrl() const { return m_file; }
    [[nodiscard]] QString previewText() const { return m_text; }
    [[nodiscard]] QString openFailure() const { return m_openFailure; }

    Q_INVOKABLE void closePreview();
    /** A document the app cannot show itself goes to the desktop's viewer. */
    Q_INVOKABLE void openWithDesktop();

Q_SIGNALS:
    void previewChanged();

private:
    DesktopOpener m_openWithDesktop;
    LibraryPreviewKind m_kind = LibraryPreviewKind::none;
    QString m_title;
    QUrl m_file;
    QString m_text;
    QString m_openFailure;
};

} // namespace kv
