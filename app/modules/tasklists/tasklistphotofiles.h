#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

namespace kv {

struct TaskRowPhoto;

/** The picture files of task rows and follow-ups: how a picture is kept, and which addresses may be read. */
class TaskListPhotoFiles {
public:
    /** A task row or a follow-up holds at most this many photos. */
    static constexpr qsizetype limit = 10;

    /**
     * The JPEG kept of a picture: upright, full size, quality 60, written as "<UUID>.jpg" in `folder`, with
     * the capture moment its metadata names (0 when none). None when the picture cannot be read or written.
     * Runs on any thread.
     */
    [[nodiscard]] static std::shared_ptr<TaskRowPhoto> encode(const QString &source, const QString &folder);

    /**
     * The capture moment a JPEG's EXIF block names ("DateTimeOriginal", "yyyy:MM:dd HH:mm:ss" on the
     * device's clock), from the file's first bytes; none without one, or when the block is malformed.
     */
    [[nodiscard]] static std::optional<QDateTime> captureTime(const QByteArray &jpeg);

    /** The device's pictures offered to choose from, by name. */
    [[nodiscard]] static QStringList choices(const QString &folder);

    /**
     * A photo's address as the screens may show it: a local file the app wrote, or an http(s) address of
     * the server's. Anything else the server names (another scheme, a local path) is not read: empty.
     */
    [[nodiscard]] static QString shownAddress(const QString &fileURL, const QString &remote);
};

} // namespace kv
