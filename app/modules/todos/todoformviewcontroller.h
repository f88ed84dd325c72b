#pragma once

#include "uicomponents/scene/viewcontroller.h"
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "todorecurrence.h"
#include "todorows.h"
#include "todorules.h"

#include "uicore/cells/kvnocommentscellmodel.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroFwd>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class FormModel;
class KVChooserViewController;
class KVDatePickerViewController;
class PhotoAttachments;
class ScreenRequest;
struct PreparedPhoto;

namespace todos {

class ToDoModel;
class ToDoRecurrenceViewController;
class ToDosEnvironment;

/**
 * The to-do create and edit form: the subject (50 characters at most), assignee (its chooser), due time
 * (the due-date picker), status (moved on only in edit mode), priority, alert (its picker), recurrence
 * (its editor), the status-notification switch and the photos. Create mode saves by itself: the to-do,
 * then its photos one after another. Edit mode works on a copy of the to-do; Done sends the changes, then
 * the photos removed and the photos added. What the user may not change shows greyed; the creator deletes from here.
 */
class ToDoFormViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the to-do list makes its form")
    Q_MOC_INCLUDE("uicore/forms/formmodel.h")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")
    Q_MOC_INCLUDE("uicore/choosers/kvchooserviewcontroller.h")
    Q_MOC_INCLUDE("uicore/choosers/kvdatepickerviewcontroller.h")
    Q_MOC_INCLUDE("uicore/photos/photoattachments.h")
    Q_MOC_INCLUDE("todorecurrenceviewcontroller.h")

    Q_PROPERTY(bool isOpen READ isOpen NOTIFY formChanged)
    Q_PROPERTY(QString subject READ subject NOTIFY formChanged)
    /** The form edits a to-do instead of making a new one. */
    Q_PROPERTY(bool editing READ editing NOTIFY formChanged)
    Q_PROPERTY(bool subjectEditable READ subjectEditable NOTIFY formChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY formChanged)
    Q_PROPERTY(bool recurring READ recurring NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(bool alertPickerOpen READ alertPickerOpen NOTIFY formChanged)
    Q_PROPERTY(int alertUnit READ alertUnit NOTIFY formChanged)
    Q_PROPERTY(int alertRow READ alertRow NOTIFY formChanged)
    Q_PROPERTY(QStringList alertNumbers READ alertNumberTexts NOTIFY formChanged)
    Q_PROPERTY(QString alertPreview READ alertPreview NOTIFY formChanged)
    /** The due-date picker while it shows; null otherwise. */
    Q_PROPERTY(kv::KVDatePickerViewController *dueDatePicker READ dueDatePicker NOTIFY pickersChanged)
    /** The assignee chooser while it shows; null otherwise. */
    Q_PROPERTY(kv::KVChooserViewController *assigneeChooser READ assigneeChooser NOTIFY pickersChanged)
    Q_PROPERTY(kv::todos::ToDoRecurrenceViewController *recurrenceEditor READ recurrenceEditor CONSTANT)
    /** The form's photos: those the to-do has and those picked for it. */
    Q_PROPERTY(QAbstractItemModel *photoRows READ photoRowsModel CONSTANT)
    Q_PROPERTY(kv::PhotoAttachments *photos READ photos CONSTANT)
    /** The to-do's comments with those written in this form, which go with the save. */
    Q_PROPERTY(QAbstractItemModel *comments READ commentsModel CONSTANT)
    /** The shared row a to-do without comments shows. */
    Q_PROPERTY(kv::KVNoCommentsCellModel *noCommentsCell READ noCommentsCell CONSTANT)
    Q_PROPERTY(kv::FormModel *form READ form CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<ToDoModel> model; ///< never null
        std::shared_ptr<ToDosEnvironment> environment; ///< never null
        bool isPad = false;
        /** Where photos are picked from; the user's pictures folder when empty. */
        QString photoLibrary;
        /** Where picked photos are kept until they are sent; a "ToDo" folder in the temporary folder when empty. */
        QString photoFolder;
    };

    explicit ToDoFormViewController(Dependencies deps, QObject *parent = nullptr);
    ~ToDoFormViewController() override;

    /** An empty form: status not started, priority normal, the user as assignee, due in an hour. */
    bool openCreate();
    /**
     * The form on a copy of `toDo`; `shownPhotos` are the addresses the detail found for its photos, by
     * photo id. The held to-do changes only once the server took the changes.
     */
    bool openEdit(const older::ToDoItemDTO &toDo, const QHash<qint64, QString> &shownPhotos);

    [[nodiscard]] bool isOpen() const { return m_draft.has_value(); }
    [[nodiscard]] QString subject() const { return m_subjectText; }
    [[nodiscard]] bool editing() const { return m_draft && m_editOriginal; }
    /** In edit mode only the creator changes the subject, due time, priority and notification switch. */
    [[nodiscard]] bool subjectEditable() const;
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] bool recurring() const { return m_draft && m_draft->recurringId >= 1; }
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool alertPickerOpen() const { return m_alertPickerOpen; }
    [[nodiscard]] int alertUnit() const { return int(m_alertChoice.unit); }
    [[nodiscard]] int alertRow() const { return m_alertChoice.row; }
    [[nodiscard]] QStringList alertNumberTexts() const;
    [[nodiscard]] QString alertPreview() const;
    [[nodiscard]] KVDatePickerViewController *dueDatePicker() const { return m_dueDatePicker; }
    [[nodiscard]] KVChooserViewController *assigneeChooser() const { return m_assigneeChooser; }
    [[nodiscard]] ToDoRecurrenceViewController *recurrenceEditor() const { return m_recurrenceEditor; }
    [[nodiscard]] QAbstractItemModel *photoRowsModel() { return &m_photoRows; }
    [[nodiscard]] const GadgetListModel<ToDoPhotoRow> &photoRows() const { return m_photoRows; }
    [[nodiscard]] PhotoAttachments *photos() const { return m_photos; }
    [[nodiscard]] QAbstractItemModel *commentsModel() { return &m_comments; }
    [[nodiscard]] const GadgetListModel<ToDoCommentRow> &commentRows() const { return m_comments; }
    [[nodiscard]] FormModel *form() const { return m_form; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] ScreenRequest *request() const { return m_request.get(); }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] KVNoCommentsCellModel *noCommentsCell() const { return m_noCommentsCell; }
    [[nodiscard]] const std::optional<older::ToDoItemDTO> &draft() const { return m_draft; }
    [[nodiscard]] QString photoFolder() const;

    Q_INVOKABLE void cancel();
    Q_INVOKABLE bool save();
    /** The edit form's Delete, for the to-do's creator. */
    Q_INVOKABLE bool deleteToDo(bool allOccurrences);
    /** The edit form's delete menu showed: it is recorded. */
    Q_INVOKABLE void deleteMenuShown();
    /** The subject field's proposed change; answers the text the field must show. */
    Q_INVOKABLE QString editSubject(int start, int length, const QString &replacement);
    Q_INVOKABLE void pickAlertUnit(int unit);
    Q_INVOKABLE void pickAlertRow(int row);
    Q_INVOKABLE void confirmAlert();
    Q_INVOKABLE void removeAlert();
    Q_INVOKABLE void closeAlertPicker();
    Q_INVOKABLE void removePhoto(int index);
    /**
     * Adds a comment to the form's to-do; nothing is sent until it is saved (inside a new to-do, or after
     * the changes of an edited one). False for a text of spaces only.
     */
    Q_INVOKABLE bool addComment(const QString &text);

Q_SIGNALS:
    void formChanged();
    void pickersChanged();
    /** A to-do was created (its new id). */
    void created(qint64 toDoId);
    /** The edited to-do was saved (its id). */
    void updated(qint64 toDoId);
    /** The edited to-do was deleted (its id; with the rest of its series). */
    void deleted(qint64 toDoId, bool allOccurrences);
    /** A photo was picked: its place among the form's photos, which the form brings into view. */
    void photoAdded(int index);

private:
    /** The to-do on the form is assigned to the user: the texts it records are those of "My ToDos". */
    [[nodiscard]] bool userIsAssignee() const;
    void reset();
    void rebuildForm();
    void rebuildPhotoRows();
    void rebuildCommentRows();
    void onFormTap(const QString &key);
    void onFormSwitch(const QString &key, bool on);
    void openDueDatePicker();
    void openAssigneeChooser();
    void closeDueDatePicker();
    void closeAssigneeChooser();
    void photoPrepared(const PreparedPhoto &photo);
    void dropUnsentPhotos();
    [[nodiscard]] bool mayChange(const QString &key) const;
    [[nodiscard]] QTimeZone storeZone() const;
    [[nodiscard]] QCoro::Task<void> runCreate(older::ToDoItemDTO toDo);
    [[nodiscard]] QCoro::Task<void> runUpdate(older::ToDoItemDTO toDo);
    /** Sends the to-do's photos that are only on the device, one after another; false after a failure. */
    [[nodiscard]] QCoro::Task<bool> uploadNewPhotos(older::ToDoItemDTO toDo);

    Dependencies m_deps;
    FormModel *m_form;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_request;
    PhotoAttachments *m_photos;
    ToDoRecurrenceViewController *m_recurrenceEditor;
    KVNoCommentsCellModel *m_noCommentsCell;
    KVDatePickerViewController *m_dueDatePicker = nullptr;
    KVChooserViewController *m_assigneeChooser = nullptr;
    GadgetListModel<ToDoPhotoRow> m_photoRows;
    GadgetListModel<ToDoCommentRow> m_comments;
    /** The comments written in this form, in their order. */
    std::vector<older::ToDoCommentDTO> m_addedComments;
    QHash<qint64, QString> m_shownPhotos;
    /** The photo files this form wrote, kept for their uploads and removed when the module goes. */
    QStringList m_writtenPhotoFiles;
    std::optional<older::ToDoItemDTO> m_draft;
    /** The edited to-do as it was when the form opened; none in create mode. */
    std::optional<older::ToDoItemDTO> m_editOriginal;
    QString m_subjectText;
    bool m_subjectTyped = false;
    bool m_alertPickerOpen = false;
    bool m_chooserWasOpen = false;
    AlertChoice m_alertChoice;
    std::optional<ToDoRecurrence> m_recurrence;
};

} // namespace todos
} // namespace kv
