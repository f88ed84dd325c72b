#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <qqmlregistration.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

class AlertPresenter;

/** How a picked picture is kept: turned upright, scaled down to fit a square when larger, written as JPEG. */
struct PhotoPreparation {
    /** The longest side a kept photo may have; 0 keeps every size. */
    int maximumSide = 0;
    /** JPEG quality, 0 to 100. */
    int jpegQuality = 60;
    /** Where the kept photo's file is written (made when missing). */
    QString folder;
};

/** A picked picture as it is kept until its object is saved. */
struct PreparedPhoto {
    /** The kept JPEG file's address ("<UUID>.jpg" in the preparation's folder). */
    QString fileURL;
    /** Its bytes, as they are sent. */
    QByteArray data;
    /** The capture moment the picture's data names, in milliseconds since 1970; 0 when it names none. */
    std::uint64_t timestamp = 0;
    /** The capture moment as the picture's data writes it ("2024:05:01 10:20:30"); empty when none. */
    QString captureText;
};

/** One photo the viewer pages through. */
struct PhotoViewerItem {
    /** Where the picture shows from; empty while it is not known. */
    QString source;
    QString title;
    /** When it was taken, as the user reads it; empty for none. */
    QString timeText;
    bool operator==(const PhotoViewerItem &) const = default;
};

/**
 * The photos a screen adds to an object it edits (a to-do, a store-log entry or reply, a task row): the
 * chooser of the device's pictures (this platform has no camera), the limit of photos per object,
 * the preparation of a chosen picture on a worker, and the viewer that pages through the object's
 * photos. The screen keeps the object's list of photos; it hears of each prepared photo through
 * `prepared` and answers how many it holds through `setHeldCount`. Main thread only.
 */
class PhotoAttachments : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen's controller makes the photos it takes")

    Q_PROPERTY(bool chooserOpen READ chooserOpen NOTIFY chooserChanged)
    /** The pictures to choose from, as file addresses. */
    Q_PROPERTY(QStringList choices READ choices NOTIFY chooserChanged)
    /** A chosen picture is still being prepared. */
    Q_PROPERTY(bool preparing READ preparing NOTIFY preparingChanged)
    Q_PROPERTY(bool viewerOpen READ viewerOpen NOTIFY viewerChanged)
    /** The shown photo's place, -1 while the viewer is closed. */
    Q_PROPERTY(int viewerIndex READ viewerIndex NOTIFY viewerChanged)
    Q_PROPERTY(int viewerCount READ viewerCount NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerSource READ viewerSource NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerTitle READ viewerTitle NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerTimeText READ viewerTimeText NOTIFY viewerChanged)

public:
    struct Options {
        /** The most photos one object holds; 0 for no limit. */
        std::size_t limit = 0;
        /** The alert when the object is full. */
        QString limitTitle;
        QString limitMessage;
        /** The alert when a chosen picture cannot be read or kept. */
        QString unreadableTitle;
        QString unreadableMessage;
        /** Where pictures are chosen from; empty: the user's pictures folder. */
        QString library;
        PhotoPreparation preparation;
    };

    PhotoAttachments(Options options, AlertPresenter *alerts, QObject *parent = nullptr);
    ~PhotoAttachments() override;

    /** The pictures of `folder` a photo may be chosen from (JPEG and PNG), by name; file addresses. */
    [[nodiscard]] static QStringList libraryPictures(const QString &folder);
    /**
     * The picture of `source` (a file or its address) as it is kept: upright as its metadata says, scaled
     * to fit the maximum side when larger, written as JPEG under a new name into the folder. None when the
     * picture cannot be read or written (then nothing is written). Blocking: run it off the main thread.
     */
    [[nodiscard]] static std::optional<PreparedPhoto> prepare(const QString &source, const PhotoPreparation &how);
    /**
     * The capture time a JPEG's EXIF block names ("DateTimeOriginal", "2024:05:01 10:20:30"), from the
     * file's first bytes; empty without one, or when the block is malformed.
     */
    [[nodiscard]] static QString exifCaptureText(const QByteArray &jpeg);
    /** A capture time as a picture's data writes it ("2024:05:01 10:20:30", device time); 0 when unreadable. */
    [[nodiscard]] static std::uint64_t captureTimestamp(const QString &exifDateTime, const QTimeZone &deviceZone);

    [[nodiscard]] const Options &options() const { return m_options; }
    /** Where pictures are chosen from from now on (the user's pictures folder when empty). */
    void setLibrary(const QString &folder) { m_options.library = folder; }
    /** How many photos the object holds now, asked whenever the limit is tested. */
    void setHeldCount(std::function<std::size_t()> held) { m_held = std::move(held); }
    /** Those held and those still being prepared. */
    [[nodiscard]] std::size_t count() const;
    [[nodiscard]] bool hasRoom() const;

    [[nodiscard]] bool chooserOpen() const { return m_chooserOpen; }
    [[nodiscard]] QStringList choices() const { return m_choices; }
    [[nodiscard]] bool preparing() const { return m_pending > 0; }

    /** "Add Photo": the limit's alert when the object is full, else the pictures to choose from. */
    Q_INVOKABLE bool openChooser();
    Q_INVOKABLE void closeChooser();
    /** The `index`th of the choices: the chooser closes and the picture is prepared. */
    Q_INVOKABLE bool pick(int index);
    /**
     * Prepares the picture (a file or its address) on a worker; `prepared` tells when it is kept. False,
     * and nothing prepared, when the object is full (those still being prepared count).
     */
    bool add(const QString &picture);
    /**
     * The object was saved, closed or replaced: pictures still being prepared for it are dropped (their
     * files removed) when they are ready, and the chooser closes.
     */
    void reset();

    [[nodiscard]] bool viewerOpen() const { return m_viewerIndex >= 0; }
    [[nodiscard]] int viewerIndex() const { return m_viewerIndex; }
    [[nodiscard]] int viewerCount() const { return int(m_viewerItems.size()); }
    [[nodiscard]] QString viewerSource() const;
    [[nodiscard]] QString viewerTitle() const;
    [[nodiscard]] QString viewerTimeText() const;
    [[nodiscard]] const QList<PhotoViewerItem> &viewerItems() const { return m_viewerItems; }
    /** The photos the viewer pages through; an open viewer stays on its photo while there is one. */
    void setViewerItems(QList<PhotoViewerItem> items);
    Q_INVOKABLE void openViewer(int index);
    /** The photo at `index`; nothing past either end. */
    Q_INVOKABLE void showPhoto(int index);
    Q_INVOKABLE void closeViewer();

Q_SIGNALS:
    void chooserChanged();
    void preparingChanged();
    void viewerChanged();
    /** A chosen picture is kept and belongs to the object now; its file is the screen's to keep or remove. */
    void prepared(const kv::PreparedPhoto &photo);

private:
    void finished(std::uint64_t generation, std::optional<PreparedPhoto> photo);
    void presentAlert(const QString &title, const QString &message);

    Options m_options;
    AlertPresenter *m_alerts;
    std::function<std::size_t()> m_held;
    bool m_chooserOpen = false;
    QStringList m_choices;
    int m_pending = 0;
    /** Counts the resets, so a picture prepared for an object left meanwhile is dropped. */
    std::uint64_t m_generation = 0;
    QList<PhotoViewerItem> m_viewerItems;
    int m_viewerIndex = -1;
};

} // namespace kv
