#pragma once

#include "tasklistrowitemscontroller.h"
#include "tasklistscreenrows.h"

#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kv {

class KVBLETempFacade;
class NotificationCenter;
class TaskListAttachmentSource;
class TaskListDTO;
class TaskListFollowUpsController;
class TaskListModel;
class TaskListSynchronizer;
class TaskListsEnvironment;
struct TaskListFollowUp;

namespace older {
class TaskListControlDTO;
class TaskListTaskRowDTO;
} // namespace older

/**
 * The row editor: every edit of a task row's controls, for the phone's editor page (one row at a time) and
 * for the cells of the tablet's grid (any row of the open list) alike. A committed value goes to the
 * task-list synchronizer at once; a value that calls for a follow-up opens the follow-up prompt (or the
 * row's follow-up for editing). Also the row's more menu, its comments and photos, its employee chooser,
 * its attachments and the probe's reading into a temperature.
 */
class TaskListTaskRowController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the task-list coordinator makes it")

    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** The phone's editor page: its row, its title and its controls. */
    Q_PROPERTY(bool editorOpen READ editorOpen NOTIFY editorChanged)
    Q_PROPERTY(QString editorTitle READ editorTitle NOTIFY editorChanged)
    Q_PROPERTY(QString editorRowId READ editorRowIdText NOTIFY editorChanged)
    Q_PROPERTY(QAbstractItemModel *controls READ controls CONSTANT)
    /** The editor's row among the list's task rows ("3 of 12"), and whether there is one before or after. */
    Q_PROPERTY(QString pageText READ pageText NOTIFY editorChanged)
    /** The business day whose row is edited (an earlier one picked, else today), as the editor's bar names it. */
    Q_PROPERTY(QString editorDay READ editorDay NOTIFY editorChanged)
    Q_PROPERTY(bool hasPreviousRow READ hasPreviousRow NOTIFY editorChanged)
    Q_PROPERTY(bool hasNextRow READ hasNextRow NOTIFY editorChanged)
    /** The editor's row: its follow-up (and whether it is complete), comments, photos and offline completion. */
    Q_PROPERTY(bool editorHasFollowUp READ editorHasFollowUp NOTIFY editorChanged)
    Q_PROPERTY(bool editorFollowUpComplete READ editorFollowUpComplete NOTIFY editorChanged)
    Q_PROPERTY(bool editorHasComments READ editorHasComments NOTIFY editorChanged)
    Q_PROPERTY(bool editorHasPhotos READ editorHasPhotos NOTIFY editorChanged)
    Q_PROPERTY(bool editorCompletedOffline READ editorCompletedOffline NOTIFY editorChanged)
    /** The probe's current reading while the editor's row holds a temperature; empty otherwise. */
    Q_PROPERTY(QString liveReading READ liveReading NOTIFY liveReadingChanged)
    /** The follow-up form a value out of tolerance opened (a creation or the row's follow-up) shows. */
    Q_PROPERTY(bool followUpPromptShown READ followUpPromptShown NOTIFY followUpChanged)
    /** The task row whose more menu shows; empty while none does. */
    Q_PROPERTY(QString rowMenuRowId READ rowMenuRowIdText NOTIFY rowMenuChanged)
    /** A task row's comments and photos. */
    Q_PROPERTY(kv::TaskListRowItemsController *rowItems READ rowItems CONSTANT)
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

public:
    struct Dependencies {
        std::shared_ptr<TaskListModel> model; ///< never null
        /** The signed-in user, the network path, the store's calendar and its thermometers; never null. */
        std::shared_ptr<const TaskListsEnvironment> environment;
        std::function<TaskListSynchronizer *()> synchronizer;
        /** The follow-ups a value or the row's menu opens; never null. */
        TaskListFollowUpsController *followUps = nullptr;
        bool isPad = false;
        /** The thermometer notifications, and where created follow-ups are announced; may be none. */
        NotificationCenter *center = nullptr;
        /** The attachments' files; none: attachments cannot be opened. */
        std::shared_ptr<TaskListAttachmentSource> attachments;
    };

    explicit TaskListTaskRowController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListTaskRowController() override;

    /** The list whose rows are edited here (0: none); the editor's row and what a row held go with it. */
    void setTaskList(std::uint64_t taskListId, const QString &title);
    [[nodiscard]] std::uint64_t taskListId() const { return m_taskListId; }
    /** The open list was read afresh: the editor's row (gone: the editor closes) and its controls follow. */
    void taskListLoaded();
    /** A prompt or a follow-up form holds the rows: nothing under them may close. */
    [[nodiscard]] bool holdsList() const;

    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool editorOpen() const { return m_rowId != 0; }
    [[nodiscard]] QString editorTitle() const { return m_editorTitle; }
    [[nodiscard]] qint64 editorRowId() const { return qint64(m_rowId); }
    // QML's number: ids stay well inside a double's exact integers.
    [[nodiscard]] QString editorRowIdText() const { return qmlid::text(qint64(m_rowId)); }
    [[nodiscard]] QAbstractItemModel *controls() { return &m_controls; }
    [[nodiscard]] const GadgetListModel<TaskListControlRow> &controlRows() const { return m_controls; }
    [[nodiscard]] QString liveReading() const { return m_liveReading; }
    [[nodiscard]] QString pageText() const;
    [[nodiscard]] QString editorDay() const;
    [[nodiscard]] bool hasPreviousRow() const { return neighbourRow(-1) != nullptr; }
    [[nodiscard]] bool hasNextRow() const { return neighbourRow(1) != nullptr; }
    [[nodiscard]] bool editorHasFollowUp() const;
    [[nodiscard]] bool editorFollowUpComplete() const;
    [[nodiscard]] bool editorHasComments() const;
    [[nodiscard]] bool editorHasPhotos() const;
    [[nodiscard]] bool editorCompletedOffline() const;
    [[nodiscard]] bool followUpPromptShown() const;
    [[nodiscard]] qint64 rowMenuRowId() const { return qint64(m_rowMenuRowId); }
    [[nodiscard]] QString rowMenuRowIdText() const
    {
        return m_rowMenuRowId == 0 ? QString() : qmlid::text(qint64(m_rowMenuRowId));
    }
    [[nodiscard]] TaskListRowItemsController *rowItems() const { return m_rowItems; }
    [[nodiscard]] bool attachmentOpen() const { return !m_attachmentTitle.isEmpty(); }
    [[nodiscard]] bool attachmentLoading() const { return m_attachmentLoading; }
    [[nodiscard]] QString attachmentTitle() const { return m_attachmentTitle; }
    [[nodiscard]] QString attachmentPicture() const { return m_attachmentPicture; }
    [[nodiscard]] QString attachmentText() const { return m_attachmentText; }
    [[nodiscard]] bool employeeChooserOpen() const { return m_employeeChooser.first != 0; }
    [[nodiscard]] QStringList employeeChoices() const;
    [[nodiscard]] int employeeChoice() const;

    /** A control as the editor and a grid cell show it. */
    [[nodiscard]] TaskListControlRow controlRowFor(
        const older::TaskListControlDTO &control, const older::TaskListTaskRowDTO &row, int index) const;
    /** The probe's buttons show: a probe is connected to a store that uses them, on today's lists. */
    [[nodiscard]] bool probeShown() const;
    /** The probe's reading as the live banner shows it, while `rows` hold a temperature; else empty. */
    [[nodiscard]] static QString liveReadingFor(
        KVBLETempFacade *probes, const std::vector<std::shared_ptr<older::TaskListTaskRowDTO>> &rows, bool past);

    /** The phone's editor page on a row of the open list. */
    Q_INVOKABLE void openRow(const QString &rowId);
    void openRow(qint64 rowId);
    /** The editor turns to the task row before or after its own, across headings and instructions. */
    Q_INVOKABLE void showPreviousRow();
    Q_INVOKABLE void showNextRow();
    /** The typed fields (number, temperature, pH, text) of the editor's row that take a value, by index. */
    Q_INVOKABLE QList<int> editorInputs() const;
    /** Whether a task row before (-1) or after (1) the editor's own has a typed field that takes a value. */
    Q_INVOKABLE bool hasInputRow(int direction) const;
    /** The editor turns to the nearest such row that way; false when there is none or a prompt holds it. */
    Q_INVOKABLE bool showInputRow(int direction);
    /** Back from the editor page: refused (false) while a prompt or a follow-up form holds it. */
    Q_INVOKABLE bool close();

    /** A typed value of a number, temperature, pH or text control; invalid text keeps the old value and says so. */
    Q_INVOKABLE bool commitText(const QString &rowId, int index, const QString &text);
    bool commitText(qint64 rowId, int index, const QString &text);
    /** A checkbox or the row's not-applicable box. */
    Q_INVOKABLE void toggle(const QString &rowId, int index);
    void toggle(qint64 rowId, int index);
    Q_INVOKABLE void choose(const QString &rowId, int index, const QString &option);
    void choose(qint64 rowId, int index, const QString &option);
    /**
     * Dates and times: an empty one takes today or now (rounded down to five minutes) and saves it, a set one
     * moves a day or five minutes by `direction` (-1 or 1). Signatures: signs with the user's name or
     * initials, or clears the signature. Without `saveDefaultDate` (the tablet's grid) an empty date's today
     * is stored and counted but saved only with the date's next change.
     */
    Q_INVOKABLE void step(const QString &rowId, int index, int direction, bool saveDefaultDate = true);
    void step(qint64 rowId, int index, int direction, bool saveDefaultDate = true);
    /** A date control's day as the calendar opens on it (midnight on the device); today while it has none. */
    Q_INVOKABLE QDateTime controlDate(const QString &rowId, int index) const;
    /** The day picked in a date control's calendar (its midnight on the device) is stored and saved. */
    Q_INVOKABLE void pickDate(const QString &rowId, int index, const QDateTime &picked);
    void pickDate(qint64 rowId, int index, const QDate &day);
    /** A time control's time as its wheel opens on it (today on the device); now, to five minutes, while it has none. */
    Q_INVOKABLE QDateTime controlTime(const QString &rowId, int index) const;
    /** The time set on a time control's wheel (its hour and minute on the device) is stored and saved. */
    Q_INVOKABLE void pickTime(const QString &rowId, int index, const QDateTime &picked);
    /** Empties a date or a time. */
    Q_INVOKABLE void clear(const QString &rowId, int index);
    void clear(qint64 rowId, int index);
    /**
     * An attachment control: its file is fetched once into the temporary folder, then shown here (pictures,
     * plain text) or handed to the device's apps; a type outside the allowed ones is refused with an alert.
     */
    Q_INVOKABLE void openAttachment(const QString &rowId, int index);
    void openAttachment(qint64 rowId, int index);
    Q_INVOKABLE void closeAttachment();
    /**
     * Reads the probe into a temperature control in the control's own scale, marked as a probe's reading;
     * without a ready probe the cell says "Error" and the value stays.
     */
    Q_INVOKABLE bool readProbe(const QString &rowId, int index);
    bool readProbe(qint64 rowId, int index);

    /** The chooser of an employee control: none, then the assignable employees. */
    Q_INVOKABLE void openEmployeeChooser(const QString &rowId, int index);
    void openEmployeeChooser(qint64 rowId, int index);
    /** 0 clears the control, else it takes the assignable employee at `choice` - 1; the chooser closes. */
    Q_INVOKABLE void pickEmployee(int choice);
    Q_INVOKABLE void closeEmployeeChooser();

    /** What a task row's more menu offers. */
    enum class RowMenuChoice { FollowUp, TaskItems };
    Q_ENUM(RowMenuChoice)
    /** A task row's more menu: its follow-up, or its comments and photos. */
    Q_INVOKABLE void openRowMenu(const QString &rowId);
    void openRowMenu(qint64 rowId);
    Q_INVOKABLE void chooseRowMenu(kv::TaskListTaskRowController::RowMenuChoice choice);
    Q_INVOKABLE void closeRowMenu();
    /** Opens a task row's comments and photos. */
    Q_INVOKABLE void openRowItems(const QString &rowId);
    void openRowItems(qint64 rowId);

Q_SIGNALS:
    void editorChanged();
    void liveReadingChanged();
    void followUpChanged();
    void rowMenuChanged();
    void attachmentChanged();
    void employeeChooserChanged();
    /** A row's values, follow-up, comments or photos changed: the list's rows, grid and summary follow. */
    void rowChanged(qint64 taskListId, qint64 rowId);
    /** The editor page closed. */
    void editorClosed();
    /** A control's value was handed to the synchronizer. */
    void controlWritten(qint64 taskListId, qint64 taskId);
    void alertRequested(const QString &text);

private:
    [[nodiscard]] std::shared_ptr<TaskListDTO> currentList() const;
    [[nodiscard]] std::shared_ptr<older::TaskListTaskRowDTO> rowWithId(qint64 rowId) const;
    [[nodiscard]] bool browsingPast() const;
    [[nodiscard]] QList<int> inputsOf(const older::TaskListTaskRowDTO &row) const;
    [[nodiscard]] std::shared_ptr<older::TaskListTaskRowDTO> inputRow(int direction) const;
    /** The task row `step` places before (-1) or after (1) the editor's; none at either end. */
    [[nodiscard]] std::shared_ptr<older::TaskListTaskRowDTO> neighbourRow(int step) const;
    [[nodiscard]] TaskListSynchronizer *synchronizer() const;
    [[nodiscard]] KVBLETempFacade *thermometers() const;
    void rebuildControls();
    void updateLiveReading();
    void onThermometer(bool connectionChanged);
    /**
     * A control changed: completion, the write, the follow-up it calls for, and what shows it. Without `save`
     * only the completion and what shows it.
     */
    void afterChange(const std::shared_ptr<older::TaskListTaskRowDTO> &row, std::size_t index, bool save = true);
    void chooseEmployeeIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, int choice);
    /** Shows a fetched attachment, or says why it cannot be. */
    void showAttachment(const QString &path, const QString &title, const QString &mediaType);
    /** A follow-up raised by hand on a row of the open list was saved: the row and the badge count it. */
    void followUpRaisedOnRow(qint64 taskListId, qint64 taskId);
    /** The follow-up a value of the row calls for, raised by the signed-in user with the value's comment. */
    [[nodiscard]] TaskListFollowUp triggeredFollowUp(
        const older::TaskListTaskRowDTO &row, const older::TaskListControlDTO &control, const QString &comment) const;
    /** "Take No Action" in the follow-up form a value opened: the row gets the no-action comment. */
    void noActionOnTriggeredEdit(qint64 taskListId, qint64 taskId);
    /** The comment that says no corrective action was taken, sent on the row. */
    void writeNoActionComment(const older::TaskListTaskRowDTO &row, const QString &triggered);
    void rowItemsChanged(
        std::uint64_t taskListId, std::uint64_t rowId, const TaskListRowItemsController::RowItems &items);

    Dependencies m_deps;
    std::uint64_t m_taskListId = 0;
    QString m_taskListTitle;
    GadgetListModel<TaskListControlRow> m_controls;
    std::uint64_t m_rowId = 0;
    QString m_editorTitle;
    QString m_liveReading;
    std::uint64_t m_rowMenuRowId = 0;
    /** The row whose follow-up form a value opened (a creation or an edit), and the value's comment. */
    std::pair<std::uint64_t, QString> m_triggeredEdit;
    /** The temperature cell whose probe was not ready: (row id, control index). */
    std::pair<std::uint64_t, int> m_probeError{0, -1};
    TaskListRowItemsController *m_rowItems = nullptr;
    /** What rows hold after their comments and photos were changed here: (list, row) to items. */
    std::map<std::pair<std::uint64_t, std::uint64_t>, TaskListRowItemsController::RowItems> m_keptRowItems;
    bool m_attachmentLoading = false;
    QString m_attachmentTitle;
    QString m_attachmentPicture;
    QString m_attachmentText;
    /** The employee control whose chooser shows: (row id, control index); row 0 while none does. */
    std::pair<std::uint64_t, int> m_employeeChooser{0, -1};
};

} // namespace kv
