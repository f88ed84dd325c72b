#pragma once

#include "followupbuckets.h"
#include "tasklistfollowupsdetailviewcontroller.h"

#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class TaskListModel;
class TaskListSynchronizer;
class TaskListsEnvironment;
struct TaskListFollowUp;
struct TaskRowPhoto;
class AlertPresenter;
class PhotoAttachments;
struct PreparedPhoto;
enum class FollowUpWriteKind;

/** A line of the follow-up list: a bucket's heading, a follow-up, or the empty line of a bucket. */
struct FollowUpListRow {
    Q_GADGET
    QML_VALUE_TYPE(followUpListRow)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(int bucket MEMBER bucket CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString assignee MEMBER assignee CONSTANT)
    Q_PROPERTY(QString dueText MEMBER dueText CONSTANT)
    Q_PROPERTY(bool overdue MEMBER overdue CONSTANT)
    Q_PROPERTY(int status MEMBER status CONSTANT)
    Q_PROPERTY(QString statusText MEMBER statusText CONSTANT)
    Q_PROPERTY(QString taskListName MEMBER taskListName CONSTANT)
    Q_PROPERTY(QString taskName MEMBER taskName CONSTANT)
    Q_PROPERTY(bool canDelete MEMBER canDelete CONSTANT)
    Q_PROPERTY(bool hasComments MEMBER hasComments CONSTANT)
    Q_PROPERTY(bool hasPhotos MEMBER hasPhotos CONSTANT)

public:
    /** "header", "followUp" or "empty". */
    QString kind;
    /** A follow-up's offline id ("list,task,id"); a heading's or empty line's bucket otherwise. */
    QString key;
    int bucket = 0;
    QString title;
    QString assignee;
    QString dueText;
    bool overdue = false;
    int status = 0;
    QString statusText;
    QString taskListName;
    QString taskName;
    bool canDelete = false;
    bool hasComments = false;
    bool hasPhotos = false;

    [[nodiscard]] QString diffIdentifier() const { return kind + u':' + key; }
    bool operator==(const FollowUpListRow &) const = default;
};

/**
 * The follow-ups of the store in their due-date buckets (today, this work week, later) in the store's
 * calendar, and the form that edits one: subject, assignee, due date, status, comments and photos. Every
 * change goes to the task-list synchronizer at once (sent, or kept while offline); nothing waits for it.
 * Everything here runs on the main thread; photos are encoded on a worker and joined to the form here.
 */
class TaskListFollowUpsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the task-list screen makes its follow-ups")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY rowsChanged)
    Q_PROPERTY(bool formOpen READ formOpen NOTIFY formOpenChanged)
    Q_PROPERTY(bool formIsNew READ formIsNew NOTIFY formChanged)
    Q_PROPERTY(QString formSubject READ formSubject NOTIFY formChanged)
    Q_PROPERTY(QString formAssignee READ formAssignee NOTIFY formChanged)
    Q_PROPERTY(QStringList assigneeChoices READ assigneeChoices NOTIFY formChanged)
    Q_PROPERTY(QString formDueText READ formDueText NOTIFY formChanged)
    Q_PROPERTY(int formStatus READ formStatus NOTIFY formChanged)
    Q_PROPERTY(QString formStatusText READ formStatusText NOTIFY formChanged)
    Q_PROPERTY(QString formTaskText READ formTaskText NOTIFY formChanged)
    /** Who raised the follow-up, and when, at the store. */
    Q_PROPERTY(QString formCreatedBy READ formCreatedBy NOTIFY formChanged)
    Q_PROPERTY(QString formCreatedText READ formCreatedText NOTIFY formChanged)
    Q_PROPERTY(QStringList formComments READ formComments NOTIFY formChanged)
    /** Each photo's address, or empty where the server named none the app may read. */
    Q_PROPERTY(QStringList formPhotos READ formPhotos NOTIFY formChanged)
    /** The photo shown over the form, or -1. */
    Q_PROPERTY(int viewerIndex READ viewerIndex NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerSource READ viewerSource NOTIFY viewerChanged)
    Q_PROPERTY(bool canEditFields READ canEditFields NOTIFY formChanged)
    Q_PROPERTY(bool canAddToFollowUp READ canAddToFollowUp NOTIFY formChanged)
    Q_PROPERTY(bool canDeleteFollowUp READ canDeleteFollowUp NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY formChanged)
    Q_PROPERTY(QString alertText READ alertText NOTIFY alertChanged)
    Q_PROPERTY(QString statusMenuKey READ statusMenuKey NOTIFY statusMenuChanged)
    Q_PROPERTY(bool photoChooserOpen READ photoChooserOpen NOTIFY photoChooserChanged)
    Q_PROPERTY(QStringList photoChoices READ photoChoices NOTIFY photoChooserChanged)
    /** Cancel of a form a value opened asks first whether to take no action. */
    Q_PROPERTY(bool noActionQuestionShown READ noActionQuestionShown NOTIFY formChanged)
    /** The form edits the row's follow-up because a value called for one again; a comment says so. */
    Q_PROPERTY(bool formTriggered READ formTriggered NOTIFY formChanged)
    /** The follow-up the user works on: shown beside the list on a tablet, over it on a phone. */
    Q_PROPERTY(kv::TaskListFollowUpsDetailViewController *detail READ detail CONSTANT)
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY selectionChanged)
    /** The detail sits beside the list (tablets) instead of over it (phones). */
    Q_PROPERTY(bool sideBySide READ sideBySide WRITE setSideBySide NOTIFY selectionChanged)
    /** The phone's detail is open over the list. */
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY selectionChanged)

public:
    struct Dependencies {
        std::shared_ptr<TaskListModel> model; ///< never null
        /** The signed-in user, the store's calendar and the clock; never null. */
        std::shared_ptr<const TaskListsEnvironment> environment;
        std::function<TaskListSynchronizer *()> synchronizer;
        /** Where new photos are written; empty: the task lists' temporary folder. */
        QString photoFolder;
        /** The device's pictures offered for a photo; empty: the user's pictures folder. */
        QString photoLibrary;
    };

    static constexpr int subjectLimit = 50;

    explicit TaskListFollowUpsController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListFollowUpsController() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<FollowUpListRow> &listRows() const { return m_rows; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool formOpen() const { return m_form != nullptr; }
    [[nodiscard]] bool formIsNew() const;
    [[nodiscard]] QString formSubject() const;
    [[nodiscard]] QString formAssignee() const;
    [[nodiscard]] QStringList assigneeChoices() const;
    [[nodiscard]] QString formDueText() const;
    [[nodiscard]] int formStatus() const;
    [[nodiscard]] QString formStatusText() const;
    [[nodiscard]] QString formTaskText() const;
    [[nodiscard]] QString formCreatedBy() const;
    [[nodiscard]] QString formCreatedText() const;
    [[nodiscard]] QStringList formComments() const;
    [[nodiscard]] QStringList formPhotos() const;
    [[nodiscard]] bool canEditFields() const;
    [[nodiscard]] bool canAddToFollowUp() const;
    [[nodiscard]] bool canDeleteFollowUp() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] QString alertText() const { return m_alertText; }
    [[nodiscard]] const TaskListFollowUp *formFollowUp() const { return m_form.get(); }
    /** Where the device's pictures are looked for. */
    void setPhotoLibrary(const QString &folder);
    [[nodiscard]] bool photoChooserOpen() const;
    [[nodiscard]] QStringList photoChoices() const;
    [[nodiscard]] int viewerIndex() const { return m_viewerIndex; }
    [[nodiscard]] QString viewerSource() const;
    [[nodiscard]] bool noActionQuestionShown() const { return m_noActionQuestion; }
    [[nodiscard]] bool formTriggered() const { return m_form && m_formTriggered; }
    [[nodiscard]] TaskListFollowUpsDetailViewController *detail() { return &m_detail; }
    [[nodiscard]] QString selectedKey() const { return m_selectedKey; }
    [[nodiscard]] bool sideBySide() const { return m_sideBySide; }
    void setSideBySide(bool sideBySide);
    [[nodiscard]] bool detailShown() const { return m_detailShown; }

    /** Asks for the follow-ups; the list rebuilds when they arrive, whether or not the load worked. */
    Q_INVOKABLE void reload();
    /** The tick: complete, or back to not started. */
    Q_INVOKABLE void toggleComplete(const QString &key);
    /** The status menu: 0 not started, 1 in progress, 2 complete. */
    Q_INVOKABLE void setStatus(const QString &key, int status);
    /** The status menu of one follow-up row; choosing in it sets the status. */
    Q_INVOKABLE void openStatusMenu(const QString &key);
    Q_INVOKABLE void chooseStatus(int status);
    Q_INVOKABLE void closeStatusMenu();
    [[nodiscard]] QString statusMenuKey() const { return m_statusMenuKey; }
    /** Deletes a follow-up its creator raised. */
    Q_INVOKABLE void deleteFollowUp(const QString &key);

    // ---- the detail
    /** A tap on a follow-up: it becomes the one shown in the detail (on a phone the detail opens). */
    Q_INVOKABLE void selectFollowUp(const QString &key);
    /** The phone's detail goes back to the list. */
    Q_INVOKABLE void closeDetail();
    /**
     * A link to one follow-up: the list loads afresh, then shows it as a tap would (over the list on a
     * phone, selected beside it on a tablet), or says it is gone (`linkedFollowUpMissing`).
     */
    void followLink(std::int64_t followUpId);

    // ---- the form
    Q_INVOKABLE void openFollowUp(const QString &key);
    /**
     * A value of a row that already has its follow-up calls for one again: the form opens on a copy of it
     * with the value's comment added. False when the follow-up is not known here.
     */
    bool editWithComment(std::uint64_t taskListId, std::uint64_t taskId, const QString &comment);
    /** A follow-up raised by hand on one task row: its list, its task and the names the form shows. */
    struct RowFollowUp {
        std::int64_t taskListId = 0;
        std::int64_t taskId = 0;
        QString taskListName;
        QString taskName;
    };
    /**
     * Opens the form on a copy of the row's follow-up, or on a new one raised by the signed-in user, assigned
     * to him and due an hour from now, when the row has none.
     */
    void openForRow(const RowFollowUp &row);
    /** Puts the typed subject in, cut to 50 characters; returns the text the field keeps. */
    Q_INVOKABLE QString setSubject(const QString &text);
    Q_INVOKABLE void chooseAssignee(int index);
    /** Moves the due date by whole days and hours. */
    Q_INVOKABLE void moveDueDate(int days, int hours);
    Q_INVOKABLE void cycleStatus();
    Q_INVOKABLE void addComment(const QString &text);
    /** Stores a picture file as the follow-up's photo ("<UUID>.jpg", JPEG quality 0.6); at most 10. */
    Q_INVOKABLE void addPhoto(const QString &imageFile);
    Q_INVOKABLE void removePhoto(int index);
    /** "Add Photo": the limit alert at 10 photos, else the device's pictures to choose from. */
    Q_INVOKABLE void choosePhoto();
    Q_INVOKABLE void pickPhoto(int index);
    Q_INVOKABLE void closePhotoChooser();
    /** A tap on a photo of the form shows it over the form. */
    Q_INVOKABLE void openPhotoViewer(int index);
    Q_INVOKABLE void closePhotoViewer();
    Q_INVOKABLE void save();
    /** Closes the form; one a value opened asks first whether to take no action. */
    Q_INVOKABLE void cancel();
    /** "Take No Action": the form closes and the row gets its no-action comment instead. */
    Q_INVOKABLE void takeNoAction();
    /** The question's "Cancel": the form stays. */
    Q_INVOKABLE void keepForm();
    Q_INVOKABLE void deleteFormFollowUp();
    Q_INVOKABLE void dismissAlert();

Q_SIGNALS:
    void rowsChanged();
    void formChanged();
    /** The form opened on a follow-up, or closed. */
    void formOpenChanged();
    void alertChanged();
    void photoChooserChanged();
    void statusMenuChanged();
    void viewerChanged();
    void selectionChanged();
    /** A write was handed to the synchronizer. */
    void followUpWritten(const QString &key);
    /** The form saved a follow-up it raised by hand on a task row: one more follow-up of that row. */
    void followUpRaised(qint64 taskListId, qint64 taskId);
    /** "Take No Action" on a form a value of this task row opened. */
    void noActionTaken(qint64 taskListId, qint64 taskId);
    /** The follow-up a link named is not among those loaded. */
    void linkedFollowUpMissing();
    /** The follow-up a link named shows; the list brings its line (`row`) to the top. */
    void linkedFollowUpShown(int row);

private:
    void rebuild();
    /** After a rebuild: the detail follows its follow-up, numbered by the server meanwhile or not; gone, another. */
    void reconcileSelection();
    void selectFirstRow();
    void showSelected(const std::shared_ptr<TaskListFollowUp> &followUp);
    void deleteFromDetail(const QString &key);
    void openForm(const TaskListFollowUp &followUp);
    void closeForm();
    void appendComment(const QString &text);
    void onLoad(const QVariantMap &info);
    [[nodiscard]] std::shared_ptr<TaskListFollowUp> followUpWithKey(const QString &key) const;
    void applyStatus(TaskListFollowUp &followUp, int status) const;
    void sendStatus(const std::shared_ptr<TaskListFollowUp> &followUp);
    /** Hands a write to the synchronizer; a creation waits for an earlier one of the same follow-up. */
    void send(FollowUpWriteKind kind, const std::shared_ptr<TaskListFollowUp> &followUp);
    void creationEnded(const QString &key, const TaskListFollowUp &created);
    void removeFollowUp(const std::shared_ptr<TaskListFollowUp> &followUp);
    void photoPrepared(const PreparedPhoto &prepared);
    void setAlert(const QString &text);
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] QString dueText(const std::optional<QDateTime> &due) const;
    [[nodiscard]] QString assigneeName(std::int64_t employeeId) const;
    [[nodiscard]] FollowUpCalendar calendar() const;

    Dependencies m_deps;
    GadgetListModel<FollowUpListRow> m_rows;
    std::vector<std::shared_ptr<TaskListFollowUp>> m_followUps;
    bool m_loaded = false;
    /** The follow-up a link named, looked for when the follow-ups it loaded arrive. */
    std::optional<std::int64_t> m_linkedFollowUpId;
    QDateTime m_timeNow;
    std::shared_ptr<TaskListFollowUp> m_form;
    QString m_formSubject;
    unsigned m_initialStatus = 0;
    /** The form's follow-up was raised in this visit of the form. */
    bool m_formRaised = false;
    /** The form was opened by a value that calls for a follow-up. */
    bool m_formTriggered = false;
    bool m_noActionQuestion = false;
    QString m_alertText;
    QString m_statusMenuKey;
    /** Where the kit's photos say what went wrong; shown as this screen's alert. */
    AlertPresenter *m_photoAlerts;
    /** Chooses and prepares the form's photos; a picture prepared for a form left meanwhile is dropped. */
    PhotoAttachments *m_photos;
    int m_viewerIndex = -1;
    /** Creations the server has not answered yet, by offline id, each with the change saved meanwhile. */
    std::map<QString, std::shared_ptr<TaskListFollowUp>> m_creating;
    TaskListFollowUpsDetailViewController m_detail;
    QString m_selectedKey;
    bool m_sideBySide = false;
    bool m_detailShown = false;
};

} // namespace kv
