#pragma once

#include "tasklistcommentscontroller.h"
#include "tasklistfollowupscontroller.h"
#include "tasklistgridlayout.h"
#include "tasklistrowitemscontroller.h"
#include "tasklistscreenrows.h"
#include "tasklistsummary.h"

#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"

#include "mobilecore/network/domainerror.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <optional>

namespace kv {

class KVBLETempFacade;
class TaskListAttachmentSource;
class KVDataManager;
class NotificationCenter;
class TaskListModel;
class TaskListSynchronizer;
class TaskListsEnvironment;
class TaskListDTO;

namespace older {
class TaskListControlDTO;
class TaskListTaskRowDTO;
} // namespace older

/**
 * The task-list module: the list of the day's, week's and month's task lists with the offline banner;
 * on a phone one list's rows and the row editor, on a tablet one list as a grid of rows and columns
 * edited in place (with the probe thermometer's reading and its live banner). Every committed value goes
 * to the task-list synchronizer at once (kept in the offline queue until the server takes it); the screen
 * never waits for it. A value that calls for a follow-up opens the follow-up prompt.
 */
class TaskListsViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the task-list coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *lists READ lists CONSTANT)
    Q_PROPERTY(QAbstractItemModel *taskRows READ taskRows CONSTANT)
    Q_PROPERTY(QAbstractItemModel *controls READ controls CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listsChanged)
    Q_PROPERTY(bool showsProblemLoading READ showsProblemLoading NOTIFY listsChanged)
    Q_PROPERTY(bool showOfflineBanner READ showOfflineBanner NOTIFY offlineBannerChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool detailOpen READ detailOpen NOTIFY detailChanged)
    Q_PROPERTY(bool detailLoading READ detailLoading NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(bool editorOpen READ editorOpen NOTIFY editorChanged)
    Q_PROPERTY(QString editorTitle READ editorTitle NOTIFY editorChanged)
    Q_PROPERTY(double editorRowId READ editorRowId NOTIFY editorChanged)
    Q_PROPERTY(bool followUpPromptShown READ followUpPromptShown NOTIFY followUpChanged)
    Q_PROPERTY(QString followUpSubject READ followUpSubject NOTIFY followUpChanged)
    Q_PROPERTY(QString followUpText READ followUpText NOTIFY followUpChanged)
    Q_PROPERTY(QString alertText READ alertText NOTIFY alertChanged)
    Q_PROPERTY(kv::TaskListFollowUpsController *followUps READ followUps CONSTANT)
    /** A task row's comments and photos. */
    Q_PROPERTY(kv::TaskListRowItemsController *rowItems READ rowItems CONSTANT)
    /** The open list's own comments. */
    Q_PROPERTY(kv::TaskListCommentsController *listComments READ listComments CONSTANT)
    /** The open list's more menu shows. */
    Q_PROPERTY(bool listMenuOpen READ listMenuOpen NOTIFY listMenuChanged)
    /** The task row whose more menu shows; 0 while none does. */
    Q_PROPERTY(double rowMenuRowId READ rowMenuRowId NOTIFY rowMenuChanged)
    /** The tablet's grid of the open list. */
    Q_PROPERTY(QAbstractItemModel *gridRows READ gridRows CONSTANT)
    /** The probe's current reading while a list with a temperature is open; empty otherwise. */
    Q_PROPERTY(QString liveReading READ liveReading NOTIFY liveReadingChanged)
    /** The open list's business day. */
    Q_PROPERTY(QString detailDate READ detailDate NOTIFY detailChanged)
    /** The summary above the open list's rows; empty until the list's first load has answered. */
    Q_PROPERTY(kv::TaskListSummary detailSummary READ detailSummary NOTIFY detailChanged)
    Q_PROPERTY(bool detailHasComments READ detailHasComments NOTIFY detailChanged)
    /** A past business day: every input is read only. */
    Q_PROPERTY(bool browsingPast READ browsingPast NOTIFY listsChanged)
    /** The follow-ups counted on the follow-ups' segment: empty for none, "99+" above 99. */
    Q_PROPERTY(QString followUpBadge READ followUpBadge NOTIFY followUpBadgeChanged)
    /** 0 the task lists, 1 the follow-ups. */
    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY segmentChanged)
    /** An attachment shown here: its name, and its picture's address or its text. */
    Q_PROPERTY(bool attachmentOpen READ attachmentOpen NOTIFY attachmentChanged)
    Q_PROPERTY(bool attachmentLoading READ attachmentLoading NOTIFY attachmentChanged)
    Q_PROPERTY(QString attachmentTitle READ attachmentTitle NOTIFY attachmentChanged)
    Q_PROPERTY(QString attachmentPicture READ attachmentPicture NOTIFY attachmentChanged)
    Q_PROPERTY(QString attachmentText READ attachmentText NOTIFY attachmentChanged)
    /** The employee chooser: its rows (none first) and the row of the control's employee. */
    Q_PROPERTY(bool employeeChooserOpen READ employeeChooserOpen NOTIFY employeeChooserChanged)
    Q_PROPERTY(QStringList employeeChoices READ employeeChoices NOTIFY employeeChooserChanged)
    Q_PROPERTY(int employeeChoice READ employeeChoice NOTIFY employeeChooserChanged)
    /** The tablet's grid row a link led to (its place among the grid's rows), scrolled to the top; -1 for none. */
    Q_PROPERTY(int linkedGridIndex READ linkedGridIndex NOTIFY linkedRowChanged)

public:
    struct Dependencies {
        std::shared_ptr<TaskListModel> model; ///< never null
        QPointer<KVDataManager> dataManager;
        /** The signed-in user, the network path, the store's calendar and its thermometers; never null. */
        std::shared_ptr<const TaskListsEnvironment> environment;
        bool isPad = false;
        /** The thermometer notifications; none where there are no thermometers. */
        NotificationCenter *center = nullptr;
        /** The attachments' files; none: attachments cannot be opened. */
        std::shared_ptr<TaskListAttachmentSource> attachments;
    };

    explicit TaskListsViewController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListsViewController() override;

    [[nodiscard]] QAbstractItemModel *lists() { return &m_lists; }
    [[nodiscard]] QAbstractItemModel *taskRows() { return &m_rows; }
    [[nodiscard]] QAbstractItemModel *controls() { return &m_controls; }
    [[nodiscard]] const GadgetListModel<TaskListEntryRow> &listRows() const { return m_lists; }
    [[nodiscard]] const GadgetListModel<TaskListRowSummary> &rowSummaries() const { return m_rows; }
    [[nodiscard]] const GadgetListModel<TaskListControlRow> &controlRows() const { return m_controls; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool showsProblemLoading() const;
    [[nodiscard]] bool showOfflineBanner() const { return m_offlineBanner; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool detailOpen() const { return m_taskListId != 0; }
    [[nodiscard]] bool detailLoading() const { return m_detailLoading; }
    [[nodiscard]] QString detailTitle() const { return m_detailTitle; }
    [[nodiscard]] bool editorOpen() const { return m_rowId != 0; }
    [[nodiscard]] QString editorTitle() const { return m_editorTitle; }
    [[nodiscard]] double editorRowId() const { return double(m_rowId); }
    [[nodiscard]] bool followUpPromptShown() const { return m_followUpShown; }
    [[nodiscard]] QString followUpSubject() const { return m_followUpSubject; }
    [[nodiscard]] QString followUpText() const { return m_followUpText; }
    [[nodiscard]] QString alertText() const { return m_alertText; }
    [[nodiscard]] TaskListModel &model() const { return *m_deps.model; }
    [[nodiscard]] TaskListFollowUpsController *followUps() const { return m_followUps; }
    [[nodiscard]] int segment() const { return m_segment; }
    [[nodiscard]] QString followUpBadge() const;
    [[nodiscard]] int followUpBadgeCount() const { return m_followUpBadge; }
    [[nodiscard]] QAbstractItemModel *gridRows() { return &m_grid; }
    [[nodiscard]] TaskListRowItemsController *rowItems() const { return m_rowItems; }
    [[nodiscard]] TaskListCommentsController *listComments() const { return m_listComments; }
    [[nodiscard]] bool listMenuOpen() const { return m_listMenuOpen; }
    [[nodiscard]] const GadgetListModel<TaskListGridRow> &gridRowItems() const { return m_grid; }
    [[nodiscard]] const TaskListGridLayout &gridLayout() const { return m_layout; }
    [[nodiscard]] QString liveReading() const { return m_liveReading; }
    [[nodiscard]] QString detailDate() const;
    [[nodiscard]] TaskListSummary detailSummary() const;
    [[nodiscard]] bool detailHasComments() const;
    [[nodiscard]] bool browsingPast() const;
    void setSegment(int segment);
    [[nodiscard]] bool attachmentOpen() const { return !m_attachmentTitle.isEmpty(); }
    [[nodiscard]] bool attachmentLoading() const { return m_attachmentLoading; }
    [[nodiscard]] QString attachmentTitle() const { return m_attachmentTitle; }
    [[nodiscard]] QString attachmentPicture() const { return m_attachmentPicture; }
    [[nodiscard]] QString attachmentText() const { return m_attachmentText; }
    [[nodiscard]] int linkedGridIndex() const;
    /** How the last link into a list ended: none when it found a row out of range. */
    [[nodiscard]] const std::optional<DomainError> &linkError() const { return m_linkError; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void openTaskList(double taskListId);
    Q_INVOKABLE void openTaskRow(double rowId);
    /** Back from the editor, then from the list: refused (false) while a typed value is not valid. */
    Q_INVOKABLE bool goBack();
    /** A typed value of a number, temperature or pH control; invalid text keeps the old value and says so. */
    Q_INVOKABLE bool commitText(int index, const QString &text);
    Q_INVOKABLE void toggleControl(int index);
    Q_INVOKABLE void chooseOption(int index, const QString &option);
    /** "Take No Action": the row gets the out-of-tolerance comment instead of a follow-up. */
    Q_INVOKABLE void declineFollowUp();
    Q_INVOKABLE void createFollowUp();
    Q_INVOKABLE void dismissAlert();

    /** The grid's width: column widths and row heights follow it (heights are measured once per row). */
    Q_INVOKABLE void setGridWidth(double width);
    /** The grid's in-place edits of a control of a row; the same rules as the row editor's. */
    Q_INVOKABLE bool commitCell(double rowId, int index, const QString &text);
    Q_INVOKABLE void toggleCell(double rowId, int index);
    Q_INVOKABLE void chooseCell(double rowId, int index, const QString &option);
    /** The chooser of an employee control (the editor's row or a grid row's): none, then the assignable employees. */
    Q_INVOKABLE void openEmployeeChooser(double rowId, int index);
    /** 0 clears the control, else it takes the assignable employee at `choice` - 1; the chooser closes. */
    Q_INVOKABLE void pickEmployee(int choice);
    Q_INVOKABLE void closeEmployeeChooser();
    [[nodiscard]] bool employeeChooserOpen() const { return m_employeeChooser.first != 0; }
    [[nodiscard]] QStringList employeeChoices() const;
    [[nodiscard]] int employeeChoice() const;
    /**
     * An attachment control: its file is fetched once into the temporary folder, then shown here (pictures,
     * plain text) or handed to the device's apps; a type outside the allowed ones is refused with an alert.
     */
    Q_INVOKABLE void openAttachment(int index);
    Q_INVOKABLE void openAttachmentCell(double rowId, int index);
    Q_INVOKABLE void closeAttachment();
    /**
     * Reads the probe into a temperature control in the control's own scale, marked as a probe's reading;
     * without a ready probe the cell says "Error" and the value stays.
     */
    Q_INVOKABLE bool readProbe(double rowId, int index);
    /**
     * Dates and times: an empty one takes today or now (rounded down to five minutes) and saves it, a set one
     * moves a day or five minutes by `direction` (-1 or 1). Signatures: signs with the user's name or
     * initials, or clears the signature.
     */
    Q_INVOKABLE void stepControl(int index, int direction);
    Q_INVOKABLE void stepCell(double rowId, int index, int direction);
    /** Empties a date or a time. */
    Q_INVOKABLE void clearControl(int index);
    Q_INVOKABLE void clearCell(double rowId, int index);
    /** Opens a task row's comments and photos (the row editor's or a grid row's). */
    Q_INVOKABLE void openRowItems(double rowId);

    /**
     * The calendar button: true when an earlier day may be chosen; while writes wait offline it says a
     * connection is required instead.
     */
    Q_INVOKABLE bool openDayPicker();
    /** The picker's day (the one shown), and its first and last days (a year back, today), at the store. */
    Q_INVOKABLE QDateTime pickerDate() const;
    Q_INVOKABLE QDateTime pickerEarliest() const;
    Q_INVOKABLE QDateTime pickerLatest() const;
    /** Loads the lists of the chosen day (today's store day loads today's); an earlier one is read only. */
    Q_INVOKABLE void pickDay(const QDateTime &picked);
    /** What a task row's more menu offers. */
    enum class RowMenuChoice { FollowUp, TaskItems };
    Q_ENUM(RowMenuChoice)
    [[nodiscard]] double rowMenuRowId() const { return double(m_rowMenuRowId); }
    /** A task row's more menu: its follow-up, or its comments and photos. */
    Q_INVOKABLE void openRowMenu(double rowId);
    Q_INVOKABLE void chooseRowMenu(kv::TaskListsViewController::RowMenuChoice choice);
    Q_INVOKABLE void closeRowMenu();
    /** The open list's more menu: its comments. */
    Q_INVOKABLE void openListMenu();
    Q_INVOKABLE void closeListMenu();
    /** The open list's comments, with those added to it in this session. */
    Q_INVOKABLE void openListComments();

Q_SIGNALS:
    void listsChanged();
    void offlineBannerChanged();
    void detailChanged();
    void editorChanged();
    void rowMenuChanged();
    void listMenuChanged();
    void followUpChanged();
    void alertChanged();
    void segmentChanged();
    void liveReadingChanged();
    void followUpBadgeChanged();
    void attachmentChanged();
    void employeeChooserChanged();
    void linkedRowChanged();
    /** A control's value was handed to the synchronizer. */
    void controlWritten(qint64 taskListId, qint64 taskId);

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;
    /** A link still waiting when the app comes back is followed from the module's first screen. */
    void didBecomeActiveNotification(const Notification &notification) override;

private:
    void watchFront();
    void frontInfoChanged();
    /** The task-list link the front holds; none for another module's. */
    [[nodiscard]] std::optional<DeepLinkingTransitionCoordinator> pendingLink() const;
    /** Once the day's lists are loaded: the linked list opens, or the follow-ups show the linked one. */
    void followPendingLink();
    /** Once the linked list is loaded: its first row out of range opens (phone) or scrolls up (tablet). */
    void followLinkIntoList();
    void finishLink(std::optional<DomainError> error);
    /** A load that failed with an error ends the link it was made for (0: the day's lists). */
    void loadFailedForLink(std::uint64_t taskListId);
    void followUpLinkMissing();
    /** Back to the module's first screen, as far as open forms allow. */
    void closePages();
    void onLoad(const QVariantMap &info);
    void rebuildLists();
    void rebuildRows();
    void rebuildControls();
    void afterChange(const std::shared_ptr<older::TaskListTaskRowDTO> &row, std::size_t index);
    bool commitTextIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, const QString &text);
    void toggleIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index);
    void stepIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, int direction);
    void clearIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index);
    void chooseIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, const QString &option);
    void chooseEmployeeIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, int choice);
    void openAttachmentIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index);
    /** Shows a fetched attachment, or says why it cannot be. */
    void showAttachment(const QString &path, const QString &title, const QString &mediaType);
    [[nodiscard]] TaskListControlRow controlRowFor(
        const older::TaskListControlDTO &control, const older::TaskListTaskRowDTO &row, int index) const;
    void rebuildGrid();
    void setFollowUpBadge(int count);
    void updateLiveReading();
    void onThermometer(bool connectionChanged);
    [[nodiscard]] KVBLETempFacade *thermometers() const;
    [[nodiscard]] bool probeShown() const;
    [[nodiscard]] std::shared_ptr<older::TaskListTaskRowDTO> rowWithId(double rowId) const;
    /** A follow-up raised by hand on a row of the open list was saved: the row and the badge count it. */
    void followUpRaisedOnRow(qint64 taskListId, qint64 taskId);
    /** "Take No Action" in the row's follow-up a value opened: the row gets the no-action comment. */
    void noActionOnTriggeredEdit(qint64 taskListId, qint64 taskId);
    /** The comment that says no corrective action was taken, sent on the row. */
    void writeNoActionComment(const older::TaskListTaskRowDTO &row, const QString &triggered);
    void updateOfflineBanner();
    void setAlert(const QString &text);
    [[nodiscard]] std::shared_ptr<TaskListDTO> currentList() const;
    [[nodiscard]] std::shared_ptr<older::TaskListTaskRowDTO> currentRow() const;
    [[nodiscard]] TaskListSynchronizer *synchronizer() const;
    [[nodiscard]] QDate storeToday() const;

    Dependencies m_deps;
    GadgetListModel<TaskListEntryRow> m_lists;
    GadgetListModel<TaskListRowSummary> m_rows;
    GadgetListModel<TaskListControlRow> m_controls;
    bool m_loaded = false;
    bool m_offlineBanner = false;
    std::uint64_t m_taskListId = 0;
    bool m_detailLoading = false;
    QString m_detailTitle;
    std::uint64_t m_rowId = 0;
    QString m_editorTitle;
    bool m_followUpShown = false;
    QString m_followUpSubject;
    QString m_followUpText;
    std::size_t m_followUpControl = 0;
    /** The row whose value called for the follow-up. */
    std::uint64_t m_followUpRowId = 0;
    std::uint64_t m_rowMenuRowId = 0;
    /** The row whose follow-up a value opened for editing, and the value's comment. */
    std::pair<std::uint64_t, QString> m_triggeredEdit;
    QString m_alertText;
    TaskListFollowUpsController *m_followUps = nullptr;
    int m_segment = 0;
    GadgetListModel<TaskListGridRow> m_grid;
    TaskListGridLayout m_layout;
    double m_gridWidth = 0;
    QString m_liveReading;
    int m_followUpBadge = 0;
    /** The temperature cell whose probe was not ready: (row id, control index). */
    std::pair<std::uint64_t, int> m_probeError{0, -1};
    TaskListRowItemsController *m_rowItems = nullptr;
    TaskListCommentsController *m_listComments = nullptr;
    bool m_listMenuOpen = false;
    bool m_attachmentLoading = false;
    /** The employee control whose chooser shows: (row id, control index); row 0 while none does. */
    std::pair<std::uint64_t, int> m_employeeChooser{0, -1};
    QString m_attachmentTitle;
    QString m_attachmentPicture;
    QString m_attachmentText;
    /** A link into a list, from the list's opening until its rows have been looked through. */
    std::optional<DeepLinkingTransitionCoordinator> m_listLink;
    std::uint64_t m_linkedRowId = 0;
    std::optional<DomainError> m_linkError;
    /** What lists hold after comments were added to them here. */
    std::map<std::uint64_t, std::vector<TaskListCommentsController::Comment>> m_keptListComments;
    /** What rows hold after their comments and photos were changed here: (list, row) to items. */
    std::map<std::pair<std::uint64_t, std::uint64_t>, TaskListRowItemsController::RowItems> m_keptRowItems;
};

} // namespace kv
