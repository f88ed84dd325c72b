#pragma once

#include "uicomponents/scene/viewcontroller.h"
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "todorows.h"

#include "uicore/cells/kvnocommentscellmodel.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroFwd>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class AlertPresenter;
class PhotoAttachments;
class ScreenRequest;

namespace todos {

class ToDoModel;
class ToDosEnvironment;

/**
 * One to-do: subject, status, who assigned it, due time, priority, alert and recurrence, its photos (from
 * the web only, shown in the photo viewer) and comments, with a field to add one; the assignee's status
 * menu; Edit for everybody who sees it, Delete for its creator. Offline it shows the copy of the last
 * list load.
 */
class ToDoDetailViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the to-do list makes its detail")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")
    Q_MOC_INCLUDE("uicore/photos/photoattachments.h")

    Q_PROPERTY(bool isOpen READ isOpen NOTIFY detailChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY detailChanged)
    Q_PROPERTY(QString subject READ subject NOTIFY detailChanged)
    Q_PROPERTY(QStringList lines READ lines NOTIFY detailChanged)
    Q_PROPERTY(QString status READ status NOTIFY detailChanged)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY detailChanged)
    Q_PROPERTY(bool overdue READ overdue NOTIFY detailChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY detailChanged)
    /** The status is the assignee's to change. */
    Q_PROPERTY(bool canChangeStatus READ canChangeStatus NOTIFY detailChanged)
    Q_PROPERTY(int statusValue READ statusValue NOTIFY detailChanged)
    Q_PROPERTY(bool recurring READ recurring NOTIFY detailChanged)
    Q_PROPERTY(QAbstractItemModel *comments READ commentsModel CONSTANT)
    /** The shared row a to-do without comments shows, its hint hidden. */
    Q_PROPERTY(kv::KVNoCommentsCellModel *noCommentsCell READ noCommentsCell CONSTANT)
    Q_PROPERTY(QAbstractItemModel *photoRows READ photosModel CONSTANT)
    /** The photo viewer over the detail. */
    Q_PROPERTY(kv::PhotoAttachments *photos READ photos CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** Thumbnails a photo row holds: 3 on a phone, 4 on a tablet. */
    Q_PROPERTY(int imagesPerCell READ imagesPerCell CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<ToDoModel> model; ///< never null
        std::shared_ptr<ToDosEnvironment> environment; ///< never null
        bool isPad = false;
    };
    /** Opens the edit form on the shown to-do, with the addresses its photos show from; false when it cannot. */
    using Editor = std::function<bool(std::int64_t toDoId, const QHash<qint64, QString> &shownPhotos)>;

    explicit ToDoDetailViewController(Dependencies deps, QObject *parent = nullptr);
    ~ToDoDetailViewController() override;

    void setEditor(Editor editor) { m_editor = std::move(editor); }

    [[nodiscard]] bool isOpen() const { return m_toDoId != 0; }
    [[nodiscard]] std::int64_t toDoId() const { return m_toDoId; }
    [[nodiscard]] bool offline() const { return m_offline; }
    [[nodiscard]] QString subject() const { return m_subject; }
    [[nodiscard]] QStringList lines() const { return m_lines; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString statusColor() const { return m_statusColor; }
    [[nodiscard]] bool overdue() const { return m_overdue; }
    [[nodiscard]] bool canDelete() const { return m_canDelete; }
    [[nodiscard]] bool canChangeStatus() const { return m_canChangeStatus; }
    [[nodiscard]] int statusValue() const { return m_statusValue; }
    [[nodiscard]] bool recurring() const { return m_recurring; }
    [[nodiscard]] QAbstractItemModel *commentsModel() { return &m_comments; }
    [[nodiscard]] QAbstractItemModel *photosModel() { return &m_photoRows; }
    [[nodiscard]] const GadgetListModel<ToDoCommentRow> &commentRows() const { return m_comments; }
    [[nodiscard]] const GadgetListModel<ToDoPhotoRow> &photoRows() const { return m_photoRows; }
    [[nodiscard]] PhotoAttachments *photos() const { return m_photos; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] ScreenRequest *request() const { return m_request.get(); }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] KVNoCommentsCellModel *noCommentsCell() const { return m_noCommentsCell; }
    [[nodiscard]] int imagesPerCell() const { return m_deps.isPad ? 4 : 3; }

    /** Loads the to-do's details (the held copy while offline) and shows them; nothing for a to-do not held. */
    bool open(std::int64_t toDoId);
    Q_INVOKABLE void close();
    Q_INVOKABLE bool addComment(const QString &text);
    /** The status menu: 0 not started, 1 in progress, 2 complete. */
    Q_INVOKABLE bool setStatus(int status);
    Q_INVOKABLE bool deleteToDo(bool allOccurrences);
    /** The delete menu showed: it is recorded before the choice. */
    Q_INVOKABLE void deleteMenuShown();
    /** The form on a copy of the shown to-do; Done sends the changes. */
    Q_INVOKABLE bool openEdit();
    /** The edit form saved the to-do: the detail shows it as the server now holds it. */
    void showSaved(std::int64_t toDoId);

Q_SIGNALS:
    void detailChanged();
    /** The shown to-do was deleted (with the rest of its series). */
    void deleted(bool allOccurrences);

private:
    void rebuild();
    /** The to-do shown is assigned to the user: the texts it records are those of "My ToDos". */
    [[nodiscard]] bool userIsAssignee() const;
    void trackScreen();
    [[nodiscard]] QTimeZone storeZone() const;
    [[nodiscard]] QCoro::Task<void> runOpen(std::int64_t toDoId);
    [[nodiscard]] QCoro::Task<void> loadPhotoAddresses(std::int64_t toDoId);

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_request;
    PhotoAttachments *m_photos;
    Editor m_editor;
    GadgetListModel<ToDoCommentRow> m_comments;
    KVNoCommentsCellModel *m_noCommentsCell;
    GadgetListModel<ToDoPhotoRow> m_photoRows;
    std::int64_t m_toDoId = 0;
    bool m_offline = false;
    QString m_subject;
    QStringList m_lines;
    QString m_status;
    QString m_statusColor;
    bool m_overdue = false;
    bool m_canDelete = false;
    bool m_canChangeStatus = false;
    int m_statusValue = 0;
    bool m_recurring = false;
};

} // namespace todos
} // namespace kv
