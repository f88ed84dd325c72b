#pragma once

#include "followupbuckets.h"
#include "tasklistfollowupformcontroller.h"
#include "tasklistfollowupsdetailviewcontroller.h"

#include "uicore/cells/problemloadingpagecellmodel.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QDateTime>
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
 * calendar, the detail of the one the user works on, and the form that edits one (its own controller,
 * made here). Every change, the form's too, goes to the task-list synchronizer at once (sent, or kept
 * while offline); nothing waits for it. Everything here runs on the main thread.
 */
class TaskListFollowUpsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the task-list screen makes its follow-ups")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY rowsChanged)
    /** The follow-ups are stale (never loaded, or not for five minutes): the problem-loading row shows. */
    Q_PROPERTY(bool showsProblemLoading READ showsProblemLoading NOTIFY rowsChanged)
    Q_PROPERTY(kv::ProblemLoadingPageCellModel *problemLoadingCell READ problemLoadingCell CONSTANT)
    /** The form sheet shows over the list. */
    Q_PROPERTY(bool formOpen READ formOpen NOTIFY formOpenChanged)
    Q_PROPERTY(QString statusMenuKey READ statusMenuKey NOTIFY statusMenuChanged)
    /** The follow-up whose Delete asks to be confirmed; empty while nothing asks. */
    Q_PROPERTY(QString deleteConfirmKey READ deleteConfirmKey NOTIFY deleteConfirmChanged)
    /** The form a follow-up opens in (a tap on Edit, a value that calls for one, a task row's menu). */
    Q_PROPERTY(kv::TaskListFollowUpFormController *form READ form CONSTANT)
    /** The follow-up the user works on: shown beside the list on a tablet, over it on a phone. */
    Q_PROPERTY(kv::TaskListFollowUpsDetailViewController *detail READ detail CONSTANT)
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY selectionChanged)
    /** The detail sits beside the list (tablets) instead of over it (phones). */
    Q_PROPERTY(bool sideBySide READ sideBySide WRITE setSideBySide NOTIFY selectionChanged)
    /** The phone's detail is open over the list. */
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY selectionChanged)
    /** When the follow-ups last came, for the pull's "Updated" line; invalid before they first came. */
    Q_PROPERTY(QDateTime lastUpdated READ lastUpdated NOTIFY lastUpdatedChanged)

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

    explicit TaskListFollowUpsController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListFollowUpsController() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<FollowUpListRow> &listRows() const { return m_rows; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool showsProblemLoading() const;
    [[nodiscard]] ProblemLoadingPageCellModel *problemLoadingCell() { return &m_problemLoadingCell; }
    [[nodiscard]] bool formOpen() const { return m_form.formOpen(); }
    [[nodiscard]] TaskListFollowUpFormController *form() { return &m_form; }
    [[nodiscard]] TaskListFollowUpsDetailViewController *detail() { return &m_detail; }
    [[nodiscard]] QString selectedKey() const { return m_selectedKey; }
    [[nodiscard]] bool sideBySide() const { return m_sideBySide; }
    void setSideBySide(bool sideBySide);
    [[nodiscard]] bool detailShown() const { return m_detailShown; }
    [[nodiscard]] QDateTime lastUpdated() const { return m_lastUpdated; }

    /**
     * Asks for the follow-ups; the list rebuilds when they arrive, whether or not the load worked. Without
     * `checkForReachability` (a pull) the request goes out whatever the network path says.
     */
    Q_INVOKABLE void reload(bool checkForReachability = true);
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
    /** A row's Delete: asks first ("Delete" or "Cancel"); only the answer deletes. */
    Q_INVOKABLE void requestDelete(const QString &key);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    [[nodiscard]] QString deleteConfirmKey() const { return m_deleteConfirmKey; }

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
    /** Opens the form on a copy of the listed follow-up. */
    Q_INVOKABLE void openFollowUp(const QString &key);
    /**
     * A value of a row that already has its follow-up calls for one again: the form opens on a copy of it
     * with the value's comment added. False when the follow-up is not known here.
     */
    bool editWithComment(std::uint64_t taskListId, std::uint64_t taskId, const QString &comment);
    /**
     * A value of a row without a follow-up calls for one: the form opens on the follow-up made for it, ready
     * to save; its Cancel asks whether to take no action instead.
     */
    void openTriggeredCreation(const TaskListFollowUp &followUp);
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

Q_SIGNALS:
    void rowsChanged();
    void lastUpdatedChanged();
    /** The form opened on a follow-up, or closed. */
    void formOpenChanged();
    void statusMenuChanged();
    void deleteConfirmChanged();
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
    /** Sends what the form saved or deleted; the list and its detail follow the model's change. */
    void formWritten(const TaskListFollowUpFormController::Written &written);
    void onLoad(const QVariantMap &info);
    [[nodiscard]] std::shared_ptr<TaskListFollowUp> followUpWithKey(const QString &key) const;
    void applyStatus(TaskListFollowUp &followUp, int status) const;
    void sendStatus(const std::shared_ptr<TaskListFollowUp> &followUp);
    /** Hands a write to the synchronizer; a creation waits for an earlier one of the same follow-up. */
    void send(FollowUpWriteKind kind, const std::shared_ptr<TaskListFollowUp> &followUp);
    void creationEnded(const QString &key, const TaskListFollowUp &created);
    void removeFollowUp(const std::shared_ptr<TaskListFollowUp> &followUp);
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] QString dueText(const std::optional<QDateTime> &due) const;
    /** "Unassigned" for none; the names the follow-up stored when the employee is not assignable. */
    [[nodiscard]] QString assigneeName(std::int64_t employeeId, const std::optional<QString> &firstName = std::nullopt,
        const std::optional<QString> &lastName = std::nullopt) const;
    [[nodiscard]] FollowUpCalendar calendar() const;

    Dependencies m_deps;
    GadgetListModel<FollowUpListRow> m_rows;
    ProblemLoadingPageCellModel m_problemLoadingCell;
    std::vector<std::shared_ptr<TaskListFollowUp>> m_followUps;
    bool m_loaded = false;
    /** The follow-up a link named, looked for when the follow-ups it loaded arrive. */
    std::optional<std::int64_t> m_linkedFollowUpId;
    QDateTime m_timeNow;
    QDateTime m_lastUpdated;
    QString m_statusMenuKey;
    QString m_deleteConfirmKey;
    /** Creations the server has not answered yet, by offline id, each with the change saved meanwhile. */
    std::map<QString, std::shared_ptr<TaskListFollowUp>> m_creating;
    TaskListFollowUpsDetailViewController m_detail;
    TaskListFollowUpFormController m_form;
    QString m_selectedKey;
    bool m_sideBySide = false;
    bool m_detailShown = false;
};

} // namespace kv
