#pragma once

#include "uicomponents/alerts/alertpresenter.h"

#include "uicore/cells/kvnocommentscellmodel.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kv {

class PhotoAttachments;
struct PreparedPhoto;
class TaskListSynchronizer;
class TaskListsEnvironment;
struct TaskRowPhoto;

/**
 * A task row's comments and photos: the row's own (from the list the server sent) and those written or
 * added here. Nothing is sent before Done; then the new comments, the new photos and the deletions go to
 * the task-list synchronizer, and the row keeps them for the rest of the session. The kit's photos choose,
 * prepare (on a worker) and page through the row's photos; they are joined here, on the main thread.
 */
class TaskListRowItemsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the task-list screen makes it")
    Q_MOC_INCLUDE("uicore/photos/photoattachments.h")

    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /** Each comment as {"owner", "date", "text"}, oldest first. */
    Q_PROPERTY(QVariantList comments READ comments NOTIFY changed)
    /** Each photo's address, or empty where the server named none the app may read. */
    Q_PROPERTY(QStringList photos READ photos NOTIFY changed)
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    /** The title of the page's alert while one shows; empty while none does. */
    Q_PROPERTY(QString alertText READ alertText NOTIFY changed)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    /** The shared no-comments row, shown while the row has no comment. */
    Q_PROPERTY(kv::KVNoCommentsCellModel *noCommentsCell READ noCommentsCell CONSTANT)
    /** The chooser of the device's pictures and the viewer of the row's photos. */
    Q_PROPERTY(kv::PhotoAttachments *attachments READ attachments CONSTANT)

public:
    struct Dependencies {
        /** The signed-in user, the comments' owner; never null. */
        std::shared_ptr<const TaskListsEnvironment> environment;
        std::function<TaskListSynchronizer *()> synchronizer;
        /** Where new photos are written; empty: the task lists' temporary folder. */
        QString photoFolder;
        /** The device's pictures offered for a photo; empty: the user's pictures folder. */
        QString photoLibrary;
    };

    /** What a row's items were when the server sent the list. */
    struct RowItems {
        struct Comment {
            QString owner;
            QDateTime date;
            QString text;
        };
        struct Photo {
            std::shared_ptr<TaskRowPhoto> photo;
            /** The server's address of a photo it holds. */
            QString remote;
        };
        std::vector<Comment> comments;
        std::vector<Photo> photos;
    };

    explicit TaskListRowItemsController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListRowItemsController() override;

    /**
     * A row's comments and photos as the list's JSON names them ("comments", "photos"). A comment's writer is
     * named as every comment row names one; `contactName` gives the name of a person the store knows by id.
     */
    [[nodiscard]] static RowItems readRowItems(
        const QJsonObject &rowJson, const std::function<QString(std::int64_t)> &contactName = {});
    /** A comment as the screens show it: {"owner", "date", "text"}, its date in the store's zone. */
    [[nodiscard]] static QVariantMap shownComment(const RowItems::Comment &comment, const QString &storeTimeZoneName);

    /** Opens the row, with what it held and what was added to it since. */
    void openRow(std::uint64_t taskListId, std::uint64_t rowId, const QString &title, RowItems items);
    [[nodiscard]] std::uint64_t rowId() const { return m_open ? m_rowId : 0; }

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QVariantList comments() const;
    [[nodiscard]] QStringList photos() const;
    [[nodiscard]] bool doneEnabled() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] QString alertText() const;
    [[nodiscard]] AlertPresenter *alerts() const { return m_photoAlerts; }
    [[nodiscard]] KVNoCommentsCellModel *noCommentsCell() { return &m_noCommentsCell; }
    [[nodiscard]] PhotoAttachments *attachments() const { return m_photos; }
    [[nodiscard]] bool photoChooserOpen() const;
    [[nodiscard]] QStringList photoChoices() const;
    void setPhotoLibrary(const QString &folder);
    /** Photos shown now, and those being encoded. */
    [[nodiscard]] qsizetype photoCount() const;

    /** A text with nothing but blanks adds nothing. */
    Q_INVOKABLE void addComment(const QString &text);
    /** Stores a picture file as the row's photo ("<UUID>.jpg", JPEG quality 0.6); at most 10. */
    Q_INVOKABLE void addPhoto(const QString &imageFile);
    Q_INVOKABLE void removePhoto(int index);
    /** "Add Photo": the limit alert at 10 photos, else the device's pictures to choose from. */
    Q_INVOKABLE void choosePhoto();
    Q_INVOKABLE void pickPhoto(int index);
    Q_INVOKABLE void closePhotoChooser();
    /** Sends what was added and deleted, and closes. */
    Q_INVOKABLE void done();
    /** Closes without sending; photos the server never had that were deleted here stay deleted. */
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void dismissAlert();

Q_SIGNALS:
    void changed();
    /**
     * Done, or Cancel after a photo the server never had was deleted: what the row now holds, and how many
     * comments and photos it has.
     */
    void rowChanged(
        std::uint64_t taskListId, std::uint64_t rowId, const kv::TaskListRowItemsController::RowItems &items);

private:
    void photoPrepared(const PreparedPhoto &prepared);
    /** The viewer pages through the photos shown now. */
    void updateViewer();
    [[nodiscard]] bool isDeleted(const std::shared_ptr<TaskRowPhoto> &photo) const;
    /** A photo the server never stored: its queued upload and its file go. */
    void dropUnsentPhoto(const std::shared_ptr<TaskRowPhoto> &photo);
    void close();

    Dependencies m_deps;
    bool m_open = false;
    std::uint64_t m_taskListId = 0;
    std::uint64_t m_rowId = 0;
    QString m_title;
    RowItems m_items;
    std::vector<RowItems::Comment> m_addedComments;
    std::vector<std::shared_ptr<TaskRowPhoto>> m_addedPhotos;
    /** Photos the server holds, deleted here: sent as deletions on Done. */
    std::vector<std::shared_ptr<TaskRowPhoto>> m_deletedPhotos;
    /** Photos the server never had left the row here: Cancel keeps that too. */
    bool m_itemsDropped = false;
    /** Where the kit's photos say what went wrong; shown as this screen's alert. */
    AlertPresenter *m_photoAlerts;
    KVNoCommentsCellModel m_noCommentsCell;
    PhotoAttachments *m_photos;
};

} // namespace kv
