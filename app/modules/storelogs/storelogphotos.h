#pragma once

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstddef>
#include <optional>

namespace kv {

/** One photo of the entry form or the reply editor: one already stored, or one picked and not sent yet. */
struct StoreLogPhotoRow {
    Q_GADGET
    QML_VALUE_TYPE(storeLogPhotoRow)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    /** A local file's address to show it from; empty for a stored photo not downloaded. */
    Q_PROPERTY(QString source MEMBER source CONSTANT)
    Q_PROPERTY(bool pending MEMBER pending CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)

public:
    QString name;
    QString source;
    bool pending = false;
    QString key;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const StoreLogPhotoRow &) const = default;
};

/** How the store logs take photos: from the device's pictures (this platform has no camera), upright, as JPEG. */
class StoreLogPhotos {
public:
    /** JPEG quality of a picked photo, 0 to 100. */
    static constexpr int jpegQuality = 80;
    /** The most photos one entry or reply holds. */
    static constexpr std::size_t photoLimit = 10;

    /** The pictures a photo is chosen from: the folder's JPEG and PNG files, by name, as file addresses. */
    [[nodiscard]] static QStringList libraryPictures(const QString &folder);
    /** Whether one more photo fits beside `held` ones. */
    [[nodiscard]] static bool roomForAnother(std::size_t held) { return held < photoLimit; }
    /**
     * The picture of `file` turned upright as its metadata says and encoded as JPEG at `jpegQuality`; none
     * for a file that is no readable picture. Blocking: run it off the main thread.
     */
    [[nodiscard]] static std::optional<QByteArray> encode(const QString &file);
    /** encode() on a worker, answered on the main thread. */
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> encodeAway(QString file);
};

} // namespace kv
