#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "todorecurrence.h"
#include "todorows.h"
#include "todorules.h"

#include "datacache/kvdatacachetypes.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroFwd>
#include <QTimeZone>
#include <QDate>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class FormModel;
class ScreenRequest;

namespace todos {

class ToDoModel;
class ToDosEnvironment;

/**
 * The to-do module: the user's to-dos (and, with the right to assign, those the user assigned to others)
 * in three sections by due day in the store's calendar, the detail of one with its comments and photos,
 * completion by id, and the create form with its due-date and alert pickers and the recurrence editor.
 * Every write goes through the screen's one request, so a second tap while one is on its way writes
 * nothing.
 */
class ToDosViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the to-do coordinator makes its screen")
    Q_MOC_INCLUDE("uicore/forms/formmodel.h")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *comments READ commentsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *photos READ photosModel CONSTANT)
    /** The form's photos: those the to-do has and those picked for it. */
    Q_PROPERTY(QAbstractItemModel *formPhotos READ formPhotosModel CONSTANT)
    Q_PROPERTY(bool photoChooserOpen READ photoChooserOpen NOTIFY photosChanged)
    Q_PROPERTY(QStringList photoChoices READ photoChoices NOTIFY photosChanged)
    Q_PROPERTY(bool preparingPhoto READ preparingPhoto NOTIFY photosChanged)
    /** The detail's photo viewer: the shown photo's place, -1 while it is closed. */
    Q_PROPERTY(int viewerIndex READ viewerIndex NOTIFY viewerChanged)
    Q_PROPERTY(int viewerCount READ viewerCount NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerSource READ viewerSource NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerTimeText READ viewerTimeText NOTIFY viewerChanged)
    Q_PROPERTY(kv::FormModel *form READ form CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
    Q_PROPERTY(bool showsProblemLoading READ showsProblemLoading NOTIFY listChanged)
    Q_PROPERTY(int segment READ segment NOTIFY listChanged)
    Q_PROPERTY(bool offersAssignedSegment READ offersAssignedSegment CONSTANT)
    Q_PROPERTY(int filter READ filter NOTIFY listChanged)
    Q_PROPERTY(QStringList filterTitles READ filterTitles CONSTANT)

    Q_PROPERTY(bool detailOpen READ detailOpen NOTIFY detailChanged)
    Q_PROPERTY(bool detailOffline READ detailOffline NOTIFY detailChanged)
    Q_PROPERTY(QString detailSubject READ detailSubject NOTIFY detailChanged)
    Q_PROPERTY(QStringList detailLines READ detailLines NOTIFY detailChanged)
    Q_PROPERTY(QString detailStatus READ detailStatus NOTIFY detailChanged)
    Q_PROPERTY(bool detailCanDelete READ detailCanDelete NOTIFY detailChanged)
    Q_PROPERTY(bool detailCanChangeStatus READ detailCanChangeStatus NOTIFY detailChanged)
    Q_PROPERTY(int detailStatusValue READ detailStatusValue NOTIFY detailChanged)
    Q_PROPERTY(bool detailRecurring READ detailRecurring NOTIFY detailChanged)

    Q_PROPERTY(bool formOpen READ formOpen NOTIFY formChanged)
    Q_PROPERTY(QString formSubject READ formSubject NOTIFY formChanged)
    /** The form edits the shown to-do instead of making a new one. */
    Q_PROPERTY(bool formEditing READ formEditing NOTIFY formChanged)
    Q_PROPERTY(bool formSubjectEditable READ formSubjectEditable NOTIFY formChanged)
    Q_PROPERTY(bool formCanDelete READ formCanDelete NOTIFY formChanged)
    Q_PROPERTY(bool formRecurring READ formRecurring NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(int openPicker READ openPicker NOTIFY formChanged)
    Q_PROPERTY(QDate pickerDay READ pickerDay NOTIFY formChanged)
    Q_PROPERTY(QString pickerDayText READ pickerDayText NOTIFY formChanged)
    Q_PROPERTY(bool dueDayCanGoBack READ dueDayCanGoBack NOTIFY formChanged)
    Q_PROPERTY(int pickerHour READ pickerHour NOTIFY formChanged)
    Q_PROPERTY(int pickerMinute READ pickerMinute NOTIFY formChanged)
    Q_PROPERTY(QDate pickerFirstDay READ pickerFirstDay NOTIFY formChanged)
    Q_PROPERTY(int alertUnit READ alertUnit NOTIFY formChanged)
    Q_PROPERTY(int alertRow READ alertRow NOTIFY formChanged)
    Q_PROPERTY(QStringList alertNumbers READ alertNumberTexts NOTIFY formChanged)
    Q_PROPERTY(QString alertPreview READ alertPreview NOTIFY formChanged)

    Q_PROPERTY(bool editorOpen READ editorOpen NOTIFY editorChanged)
    Q_PROPERTY(int recurrenceKind READ recurrenceKind NOTIFY editorChanged)
    Q_PROPERTY(int recurrenceInterval READ recurrenceInterval NOTIFY editorChanged)
    Q_PROPERTY(int recurrenceIntervalChoices READ recurrenceIntervalChoices NOTIFY editorChanged)
    Q_PROPERTY(bool recurrenceByWeek READ recurrenceByWeek NOTIFY editorChanged)
    Q_PROPERTY(QList<int> recurrenceDays READ recurrenceDays NOTIFY editorChanged)
    /** Bit n set: weekday n (1 Sunday to 7 Saturday) is chosen. */
    Q_PROPERTY(int recurrenceDayMask READ recurrenceDayMask NOTIFY editorChanged)
    Q_PROPERTY(QList<int> recurrenceRowKinds READ recurrenceRowKinds NOTIFY editorChanged)
    /** Bit n set: the editor shows its row of kind n. */
    Q_PROPERTY(int recurrenceRowMask READ recurrenceRowMask NOTIFY editorChanged)
    Q_PROPERTY(bool recurrenceEndsOnDate READ recurrenceEndsOnDate NOTIFY editorChanged)
    Q_PROPERTY(int recurrenceOccurrences READ recurrenceOccurrences NOTIFY editorChanged)
    Q_PROPERTY(QString recurrenceValueText READ recurrenceValueText NOTIFY editorChanged)
    Q_PROPERTY(QString recurrenceEndText READ recurrenceEndText NOTIFY editorChanged)
    Q_PROPERTY(QString recurrenceSummaryText READ recurrenceSummaryText NOTIFY editorChanged)

public:
    /** The form's slide-up pickers. */
    enum Picker { NoPicker = 0, DuePicker = 1, AlertPicker = 2 };
    Q_ENUM(Picker)

    struct Dependencies {
        std::shared_ptr<ToDoModel> model; ///< never null
        std::shared_ptr<ToDosEnvironment> environment; ///< never null
        bool isPad = false;
        /** Where photos are picked from; the user's pictures folder when empty. */
        QString photoLibrary;
        /** Where picked photos are kept until they are sent; a "ToDo" folder in the temporary folder when empty. */
        QString photoFolder;
    };

    explicit ToDosViewController(Dependencies deps, QObject *parent = nullptr);
    ~ToDosViewController() override;

    [[nodiscard]] QAbstractItemModel *rowsModel() { return &m_rows; }
    [[nodiscard]] QAbstractItemModel *commentsModel() { return &m_comments; }
    [[nodiscard]] QAbstractItemModel *photosModel() { return &m_photos; }
    [[nodiscard]] QAbstractItemModel *formPhotosModel() { return &m_formPhotos; }
    [[nodiscard]] const GadgetListModel<ToDoPhotoRow> &formPhotoRows() const { return m_formPhotos; }
    [[nodiscard]] bool photoChooserOpen() const { return m_photoChooserOpen; }
    [[nodiscard]] QStringList photoChoices() const { return m_photoChoices; }
    [[nodiscard]] bool preparingPhoto() const { return m_pendingPhotos > 0; }
    [[nodiscard]] int viewerIndex() const { return m_viewerIndex; }
    [[nodiscard]] int viewerCount() const { return int(m_photos.items().size()); }
    [[nodiscard]] QString viewerSource() const;
    [[nodiscard]] QString viewerTimeText() const;
    [[nodiscard]] QString photoFolder() const;
    [[nodiscard]] const GadgetListModel<ToDoListRow> &listRows() const { return m_rows; }
    [[nodiscard]] const GadgetListModel<ToDoCommentRow> &commentRows() const { return m_comments; }
    [[nodiscard]] const GadgetListModel<ToDoPhotoRow> &photoRows() const { return m_photos; }
    [[nodiscard]] FormModel *form() const { return m_form; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] ScreenRequest *request() const { return m_request.get(); }
    [[nodiscard]] ToDoModel &model() const { return *m_deps.model; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool showsProblemLoading() const;
    [[nodiscard]] int segment() const { return m_segment; }
    [[nodiscard]] bool offersAssignedSegment() const;
    [[nodiscard]] int filter() const { return int(m_filter); }
    [[nodiscard]] QStringList filterTitles() const;
    /** The days of the work week after today, as the list was last built. */
    [[nodiscard]] int remainingDays() const { return m_remainingDays; }

    [[nodiscard]] bool detailOpen() const { return m_detailId != 0; }
    [[nodiscard]] bool detailOffline() const { return m_detailOffline; }
    [[nodiscard]] QString detailSubject() const { return m_detailSubject; }
    [[nodiscard]] QStringList detailLines() const { return m_detailLines; }
    [[nodiscard]] QString detailStatus() const { return m_detailStatus; }
    [[nodiscard]] bool detailCanDelete() const { return m_detailCanDelete; }
    /** The status is the assignee's to change. */
    [[nodiscard]] bool detailCanChangeStatus() const { return m_detailCanChangeStatus; }
    [[nodiscard]] int detailStatusValue() const { return m_detailStatusValue; }
    [[nodiscard]] bool detailRecurring() const { return m_detailRecurring; }
    [[nodiscard]] qint64 detailId() const { return m_detailId; }

    [[nodiscard]] bool formOpen() const { return m_draft.has_value(); }
    [[nodiscard]] QString formSubject() const { return m_subjectText; }
    [[nodiscard]] bool formEditing() const { return m_draft && m_editOriginal; }
    /** In edit mode only the creator changes the subject, due time, priority and notification switch. */
    [[nodiscard]] bool formSubjectEditable() const;
    [[nodiscard]] bool formCanDelete() const;
    [[nodiscard]] bool formRecurring() const { return m_draft && m_draft->recurringId >= 1; }
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] int openPicker() const { return m_picker; }
    [[nodiscard]] QDate pickerDay() const { return m_pickerDay; }
    [[nodiscard]] int pickerHour() const { return m_pickerHour; }
    [[nodiscard]] int pickerMinute() const { return m_pickerMinute; }
    [[nodiscard]] QDate pickerFirstDay() const;
    [[nodiscard]] QString pickerDayText() const;
    [[nodiscard]] bool dueDayCanGoBack() const { return m_pickerDay > pickerFirstDay(); }
    [[nodiscard]] int alertUnit() const { return int(m_alertChoice.unit); }
    [[nodiscard]] int alertRow() const { return m_alertChoice.row; }
    [[nodiscard]] QStringList alertNumberTexts() const;
    [[nodiscard]] QString alertPreview() const;
    [[nodiscard]] const std::optional<older::ToDoItemDTO> &draft() const { return m_draft; }

    [[nodiscard]] bool editorOpen() const { return m_editing.has_value(); }
    [[nodiscard]] int recurrenceKind() const;
    [[nodiscard]] int recurrenceInterval() const;
    [[nodiscard]] int recurrenceIntervalChoices() const;
    [[nodiscard]] bool recurrenceByWeek() const;
    [[nodiscard]] QList<int> recurrenceDays() const;
    [[nodiscard]] QList<int> recurrenceRowKinds() const;
    [[nodiscard]] int recurrenceDayMask() const;
    [[nodiscard]] int recurrenceRowMask() const;
    [[nodiscard]] bool recurrenceEndsOnDate() const;
    [[nodiscard]] int recurrenceOccurrences() const;
    [[nodiscard]] QString recurrenceValueText() const;
    [[nodiscard]] QString recurrenceEndText() const;
    [[nodiscard]] QString recurrenceSummaryText() const;
    [[nodiscard]] const std::optional<ToDoRecurrence> &editedRecurrence() const { return m_editing; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void setSegment(int segment);
    Q_INVOKABLE void setFilter(int filter);

    Q_INVOKABLE void openToDo(double toDoId);
    Q_INVOKABLE void closeDetail();
    /** The row's complete button: complete when open, back to not started when complete. */
    Q_INVOKABLE bool completeToDo(double toDoId);
    /** The row's status menu: 0 not started, 1 in progress, 2 complete; in the user's own list only. */
    Q_INVOKABLE bool setRowStatus(double toDoId, int status);
    /** The row's delete menu, for the to-do's creator; a whole series reloads both lists. */
    Q_INVOKABLE bool deleteRowToDo(double toDoId, bool allOccurrences);
    Q_INVOKABLE bool addComment(const QString &text);
    /** The status menu of the shown to-do: 0 not started, 1 in progress, 2 complete. */
    Q_INVOKABLE bool setDetailStatus(int status);
    Q_INVOKABLE bool deleteDetailToDo(bool allOccurrences);

    Q_INVOKABLE bool openCreate();
    /** The form on a copy of the shown to-do; Done sends the changes. */
    Q_INVOKABLE bool openEdit();
    /** The edit form's Delete, for the to-do's creator: deletes it and closes the form and the detail. */
    Q_INVOKABLE bool deleteFromForm(bool allOccurrences);
    Q_INVOKABLE void cancelForm();
    Q_INVOKABLE bool saveForm();
    /** The subject field's proposed change; answers the text the field must show. */
    Q_INVOKABLE QString editSubject(int start, int length, const QString &replacement);
    Q_INVOKABLE void closePicker();
    Q_INVOKABLE void pickDueDay(QDate day);
    /** The day before or after the one chosen; never before the store's today. */
    Q_INVOKABLE void shiftDueDay(int days);
    Q_INVOKABLE void pickDueTime(int hour, int minute);
    Q_INVOKABLE void confirmDueDate();
    Q_INVOKABLE void pickAlertUnit(int unit);
    Q_INVOKABLE void pickAlertRow(int row);
    Q_INVOKABLE void confirmAlert();
    Q_INVOKABLE void removeAlert();

    /** The add-photo button: the pictures to choose from, or the limit's alert at 10 photos. */
    Q_INVOKABLE void choosePhoto();
    Q_INVOKABLE void closePhotoChooser();
    /** A picture chosen (a file address): prepared on a worker, then added to the form's photos. */
    Q_INVOKABLE bool addPhotoFile(const QString &fileURL);
    Q_INVOKABLE void removeFormPhoto(int index);
    Q_INVOKABLE void openPhotoViewer(int index);
    /** The photo before or after the one shown; nothing past either end. */
    Q_INVOKABLE void showPhoto(int index);
    Q_INVOKABLE void closePhotoViewer();

    Q_INVOKABLE void setRecurrenceKind(int kind);
    Q_INVOKABLE void setRecurrenceInterval(int interval);
    Q_INVOKABLE void setRecurrenceByWeek(bool byWeek);
    Q_INVOKABLE void toggleRecurrenceWeekday(int weekday);
    Q_INVOKABLE void setRecurrenceEndsOnDate(bool onDate);
    Q_INVOKABLE void setRecurrenceOccurrences(int occurrences);
    Q_INVOKABLE void setRecurrenceMonthDay(int day);
    Q_INVOKABLE void setRecurrenceMonth(int month);
    Q_INVOKABLE void setRecurrenceWeek(int week);
    Q_INVOKABLE void setRecurrenceWeekday(int weekday);
    /** Done: the form's to-do takes the edited rule. */
    Q_INVOKABLE void confirmRecurrence();
    /** Remove all: the to-do does not recur. */
    Q_INVOKABLE void removeRecurrence();
    /** Back without Done: the form's rule stays as it was. */
    Q_INVOKABLE void closeRecurrence();

Q_SIGNALS:
    void listChanged();
    void detailChanged();
    void formChanged();
    void editorChanged();
    /** A to-do was created (its new id). */
    void created(qint64 toDoId);
    /** The edited to-do was saved (its id). */
    void updated(qint64 toDoId);
    void photosChanged();
    void viewerChanged();

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;

private:
    void loadList(KVDataCacheRefreshPolicy policy);
    void rebuildList();
    void rebuildDetail();
    void rebuildForm();
    void onFormTap(const QString &key);
    void onFormSwitch(const QString &key, bool on);
    void scheduleAlerts();
    void watchFront();
    void frontInfoChanged();
    /** Opens the to-do a pending link names once the lists are loaded; says so when it is gone. */
    void followPendingLink();
    [[nodiscard]] bool mayChangeInForm(const QString &key) const;
    [[nodiscard]] bool deleteToDoAndClose(const older::ToDoItemDTO &toDo, bool allOccurrences);
    /** Sends the status of a list row's to-do; the row is busy until the answer. */
    [[nodiscard]] bool writeRowStatus(const older::ToDoItemDTO &toDo);
    [[nodiscard]] QTimeZone storeZone() const;
    [[nodiscard]] QString dueText(Instant due) const;
    [[nodiscard]] QCoro::Task<void> runCreate(older::ToDoItemDTO toDo);
    [[nodiscard]] QCoro::Task<void> runUpdate(older::ToDoItemDTO toDo);
    /** Sends the to-do's photos that are only on the device, one after another; false after a failure. */
    [[nodiscard]] QCoro::Task<bool> uploadNewPhotos(older::ToDoItemDTO toDo);
    void rebuildFormPhotos();
    void photoPrepared(std::uint64_t generation, std::optional<older::TarnleyPhotoDTO> photo);
    [[nodiscard]] QCoro::Task<void> runOpenDetail(qint64 toDoId);
    [[nodiscard]] QCoro::Task<void> loadPhotoAddresses(qint64 toDoId);

    Dependencies m_deps;
    GadgetListModel<ToDoListRow> m_rows;
    GadgetListModel<ToDoCommentRow> m_comments;
    GadgetListModel<ToDoPhotoRow> m_photos;
    GadgetListModel<ToDoPhotoRow> m_formPhotos;
    bool m_photoChooserOpen = false;
    QStringList m_photoChoices;
    int m_pendingPhotos = 0;
    /** Counts the forms opened, so a photo prepared for a closed form is dropped. */
    std::uint64_t m_formGeneration = 0;
    int m_viewerIndex = -1;
    FormModel *m_form;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_request;
    bool m_loaded = false;
    bool m_loading = false;
    int m_segment = 0;
    ToDoFilter m_filter = ToDoFilter::showAll;
    Instant m_timeNow;
    int m_remainingDays = 0;
    qint64 m_busyId = 0;

    qint64 m_detailId = 0;
    bool m_detailOffline = false;
    QString m_detailSubject;
    QStringList m_detailLines;
    QString m_detailStatus;
    bool m_detailCanDelete = false;
    bool m_detailCanChangeStatus = false;
    int m_detailStatusValue = 0;
    bool m_detailRecurring = false;

    std::optional<older::ToDoItemDTO> m_draft;
    /** The edited to-do as it was when the form opened; none in create mode. */
    std::optional<older::ToDoItemDTO> m_editOriginal;
    QString m_subjectText;
    bool m_subjectTyped = false;
    int m_picker = NoPicker;
    Instant m_pickerOpened;
    QDate m_pickerDay;
    int m_pickerHour = 0;
    int m_pickerMinute = 0;
    AlertChoice m_alertChoice;
    std::optional<ToDoRecurrence> m_recurrence;
    std::optional<ToDoRecurrence> m_editing;
};

} // namespace todos
} // namespace kv
