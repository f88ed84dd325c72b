#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "models/storelogentries.h"

#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QString>
#include <qqmlregistration.h>

#include <functional>
#include <vector>

namespace kv {

class AlertPresenter;
class PhotoAttachments;
struct KVQTLPhotoMerge;
struct PreparedPhoto;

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

/**
 * The photos of the entry form or of the reply editor until Save: those the entry or reply holds, those
 * picked from the device's pictures (this platform has no camera; kept upright as JPEG, not sent yet),
 * and those removed (deleted on the server only after Save). There is no limit on their number.
 */
class StoreLogPhotoDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the entry form and the reply editor make their photos")
    Q_MOC_INCLUDE("uicore/photos/photoattachments.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(kv::PhotoAttachments *photos READ photos CONSTANT)
    /** "Add Photo" shows: the store takes photos and the entry or reply is ready for them. */
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    /** A photo of the strip over the screen, paging through the others (stored first, then picked). */
    Q_PROPERTY(kv::PhotoAttachments *viewer READ viewer CONSTANT)

public:
    /** JPEG quality of a photo picked in an entry form (a reply keeps its photos whole, at 100). */
    static constexpr int formJpegQuality = 80;

    /**
     * `jpegQuality` for the photos picked; `folder` where they are kept to be shown; `canAdd` whether
     * photos may be added now (asked whenever the answer may have changed).
     */
    StoreLogPhotoDraft(int jpegQuality, QString folder, AlertPresenter *alerts, std::function<bool()> canAdd,
        QObject *parent = nullptr);
    ~StoreLogPhotoDraft() override;

    [[nodiscard]] QAbstractItemModel *rowsModel() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<StoreLogPhotoRow> &rows() const { return m_rows; }
    [[nodiscard]] PhotoAttachments *photos() const { return m_photos; }
    [[nodiscard]] PhotoAttachments *viewer() const { return m_viewer; }
    [[nodiscard]] bool canAdd() const;
    /** Where pictures are chosen from (the user's pictures folder unless set). */
    void setLibrary(const QString &folder);

    [[nodiscard]] const std::vector<older::TarnleyAttachmentDTO> &held() const { return m_held; }
    [[nodiscard]] const std::vector<older::TarnleyLocalAttachmentDTO> &uploads() const { return m_uploads; }
    [[nodiscard]] const std::vector<older::TarnleyAttachmentDTO> &deletions() const { return m_deletions; }

    /** A new form or editor: its stored photos, nothing picked or removed. */
    void reset(std::vector<older::TarnleyAttachmentDTO> held);
    /** What a save left: what went stays gone from the lists; the rest waits for the next Save. */
    void keepUnsent(const KVQTLPhotoMerge &merge);
    /** Downloaded attachments by id: the stored photos show from them. */
    void setDownloaded(const QHash<qint64, QString> &files);
    /** The answer of `canAdd` may have changed. */
    void refresh();
    /** The stored photos with no downloaded file yet: what must be fetched before the viewer shows them. */
    [[nodiscard]] std::vector<older::TarnleyAttachmentDTO> undownloaded() const;
    /** Opens the viewer on the photo of the row; false when no row has that key (it went meanwhile). */
    bool showPhoto(const QString &key);

    /** "Add Photo": the device's pictures to choose from. */
    Q_INVOKABLE void add();
    /** Asks first; a picked photo is dropped, a stored one is deleted once the entry or reply is saved. */
    Q_INVOKABLE void remove(const QString &key) { remove(key, {}); }
    /** The same; `removed` runs once the photo is gone (not when the user keeps it). */
    void remove(const QString &key, std::function<void()> removed);
    /** Asks, then removes the photo the viewer shows; the viewer closes once it is gone. */
    Q_INVOKABLE void removeShown();

Q_SIGNALS:
    void changed();

private:
    void picked(const PreparedPhoto &photo);
    void rebuildRows();
    /** The open viewer follows the rows: a photo just picked is shown, a strip left empty closes it. */
    void syncViewer();

    QString m_folder;
    AlertPresenter *m_alerts;
    std::function<bool()> m_canAdd;
    PhotoAttachments *m_photos;
    PhotoAttachments *m_viewer;
    /** How many photos the open viewer pages through: one more is a photo just picked, which it shows. */
    qsizetype m_viewerPhotoCount = 0;
    GadgetListModel<StoreLogPhotoRow> m_rows;
    std::vector<older::TarnleyAttachmentDTO> m_held;
    std::vector<older::TarnleyLocalAttachmentDTO> m_uploads;
    std::vector<older::TarnleyAttachmentDTO> m_deletions;
    QHash<qint64, QString> m_downloaded;
    /** Picked photos get ids of their own below zero until the server gives theirs. */
    qint64 m_nextLocalId = -1;
};

} // namespace kv
