#pragma once

#include "followupbuckets.h"

#include "uicore/cells/kvnocommentscellmodel.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class TaskListModel;
class TaskListsEnvironment;
struct TaskListFollowUp;

/** One comment of the follow-up shown: who wrote it, when, and what. */
struct FollowUpCommentRow {
    Q_GADGET
    QML_VALUE_TYPE(followUpCommentRow)
    Q_PROPERTY(QString owner MEMBER owner CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    int position = 0;
    QString owner;
    QString date;
    QString text;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(position); }
    bool operator==(const FollowUpCommentRow &) const = default;
};

/**
 * One follow-up as its detail shows it: subject, assignee, due time with the overdue mark, status and who
 * completed it, task list, task, creator and creation time, comments and photos in rows. It works on its
 * own copy; editing, deleting and going back are the follow-up list's, which this screen asks for.
 * Everything here runs on the main thread.
 */
class TaskListFollowUpsDetailViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the follow-up list makes its detail")

    Q_PROPERTY(bool hasFollowUp READ hasFollowUp NOTIFY detailChanged)
    Q_PROPERTY(QString key READ key NOTIFY detailChanged)
    Q_PROPERTY(QString subject READ subject NOTIFY detailChanged)
    Q_PROPERTY(QString assignee READ assignee NOTIFY detailChanged)
    Q_PROPERTY(QString dueText READ dueText NOTIFY detailChanged)
    Q_PROPERTY(bool overdue READ overdue NOTIFY detailChanged)
    Q_PROPERTY(int status READ status NOTIFY detailChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY detailChanged)
    /** Who completed it; empty unless it is complete. */
    Q_PROPERTY(QString completedBy READ completedBy NOTIFY detailChanged)
    Q_PROPERTY(QString taskListName READ taskListName NOTIFY detailChanged)
    Q_PROPERTY(QString taskName READ taskName NOTIFY detailChanged)
    Q_PROPERTY(QString createdBy READ createdBy NOTIFY detailChanged)
    Q_PROPERTY(QString createdText READ createdText NOTIFY detailChanged)
    Q_PROPERTY(QAbstractItemModel *comments READ comments CONSTANT)
    Q_PROPERTY(int commentCount READ commentCount NOTIFY detailChanged)
    /** The shared no-comments row of a follow-up without comments: an empty row, its hint hidden. */
    Q_PROPERTY(kv::KVNoCommentsCellModel *noCommentsCell READ noCommentsCell CONSTANT)
    /** Each photo's address, or empty where the server named none the app may read. */
    Q_PROPERTY(QStringList photos READ photos NOTIFY detailChanged)
    /** Photos per row: 3 on phones, 4 on tablets. */
    Q_PROPERTY(int imagesPerCell READ imagesPerCell WRITE setImagesPerCell NOTIFY detailChanged)
    Q_PROPERTY(int photoRowCount READ photoRowCount NOTIFY detailChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY detailChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY detailChanged)
    Q_PROPERTY(bool deleteConfirmOpen READ deleteConfirmOpen NOTIFY deleteConfirmChanged)
    /** The photo shown over the detail, or -1. */
    Q_PROPERTY(int viewerIndex READ viewerIndex NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerSource READ viewerSource NOTIFY viewerChanged)

public:
    struct Dependencies {
        std::shared_ptr<TaskListModel> model; ///< never null
        /** The signed-in user, the store's calendar and the clock; never null. */
        std::shared_ptr<const TaskListsEnvironment> environment;
    };

    explicit TaskListFollowUpsDetailViewController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListFollowUpsDetailViewController() override;

    /** Shows a copy of the follow-up, or nothing; the overdue mark is judged at this moment. */
    void updateDetailWithFollowUp(const TaskListFollowUp *followUp);
    [[nodiscard]] const TaskListFollowUp *followUp() const { return m_followUp.get(); }

    [[nodiscard]] bool hasFollowUp() const { return m_followUp != nullptr; }
    [[nodiscard]] QString key() const;
    [[nodiscard]] QString subject() const;
    [[nodiscard]] QString assignee() const;
    [[nodiscard]] QString dueText() const;
    [[nodiscard]] bool overdue() const;
    [[nodiscard]] int status() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString completedBy() const;
    [[nodiscard]] QString taskListName() const;
    [[nodiscard]] QString taskName() const;
    [[nodiscard]] QString createdBy() const;
    [[nodiscard]] QString createdText() const;
    [[nodiscard]] QAbstractItemModel *comments() { return &m_comments; }
    [[nodiscard]] const GadgetListModel<FollowUpCommentRow> &commentRows() const { return m_comments; }
    [[nodiscard]] int commentCount() const { return int(m_comments.items().size()); }
    [[nodiscard]] KVNoCommentsCellModel *noCommentsCell() { return &m_noCommentsCell; }
    [[nodiscard]] QStringList photos() const;
    [[nodiscard]] int imagesPerCell() const { return m_imagesPerCell; }
    void setImagesPerCell(int count);
    [[nodiscard]] int photoRowCount() const;
    /** The photo at a row and column of the photo rows, or -1 beyond the last. */
    Q_INVOKABLE int photoIndex(int row, int column) const;
    /** Work not complete, or not on the server yet, may be edited. */
    [[nodiscard]] bool canEdit() const;
    /** Only its creator deletes a follow-up. */
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] bool deleteConfirmOpen() const { return m_deleteConfirmOpen; }
    [[nodiscard]] int viewerIndex() const { return m_viewerIndex; }
    [[nodiscard]] QString viewerSource() const;

    /** Edit: the form opens on a copy of the follow-up shown. */
    Q_INVOKABLE void edit();
    /** The trash button: asks first. */
    Q_INVOKABLE void requestDelete();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void openPhoto(int index);
    Q_INVOKABLE void closePhoto();
    /** The phone's back button: the list shows again. */
    Q_INVOKABLE void close();

Q_SIGNALS:
    void detailChanged();
    void deleteConfirmChanged();
    void viewerChanged();
    /** The user asked to edit the follow-up shown. */
    void editRequested(const QString &key);
    /** The user confirmed the deletion of the follow-up shown. */
    void deleteRequested(const QString &key);
    /** The user asked to go back to the list. */
    void closeRequested();

private:
    [[nodiscard]] FollowUpCalendar calendar() const;
    [[nodiscard]] std::int64_t userId() const;
    void rebuildComments();

    Dependencies m_deps;
    std::unique_ptr<TaskListFollowUp> m_followUp;
    QDateTime m_timeNow;
    int m_imagesPerCell = 3;
    bool m_deleteConfirmOpen = false;
    int m_viewerIndex = -1;
    GadgetListModel<FollowUpCommentRow> m_comments;
    KVNoCommentsCellModel m_noCommentsCell;
};

} // namespace kv
