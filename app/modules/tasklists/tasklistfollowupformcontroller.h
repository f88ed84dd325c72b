#pragma once

#include "followupbuckets.h"

#include "uicomponents/alerts/alertpresenter.h"

#include "uicore/cells/kvnocommentscellmodel.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class KVDatePickerViewController;
class PhotoAttachments;
class TaskListModel;
class TaskListSynchronizer;
class TaskListsEnvironment;
struct PreparedPhoto;
struct TaskListFollowUp;
enum class FollowUpWriteKind;

/**
 * The follow-up form: a draft of one follow-up (subject, assignee, due date, status, comments and up to
 * ten photos) and its Save, Delete and Cancel. The follow-up list opens it and takes back what it wrote;
 * the list hands the writes to the synchronizer. Photos are prepared on a worker and joined to the draft
 * here; everything else runs on the main thread.
 */
class TaskListFollowUpFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the follow-up list makes its form")
    Q_MOC_INCLUDE("uicore/photos/photoattachments.h")
    Q_MOC_INCLUDE("uicore/choosers/kvdatepickerviewcontroller.h")

    Q_PROPERTY(bool formOpen READ formOpen NOTIFY formOpenChanged)
    Q_PROPERTY(bool formIsNew READ formIsNew NOTIFY formChanged)
    Q_PROPERTY(QString formSubject READ formSubject NOTIFY formChanged)
    Q_PROPERTY(QString formAssignee READ formAssignee NOTIFY formChanged)
    Q_PROPERTY(QStringList assigneeChoices READ assigneeChoices NOTIFY formChanged)
    Q_PROPERTY(QString formDueText READ formDueText NOTIFY formChanged)
    /** The due-date picker (a day and a time at the store) while it shows over the form. */
    Q_PROPERTY(kv::KVDatePickerViewController *dueDatePicker READ dueDatePicker NOTIFY dueDatePickerChanged)
    Q_PROPERTY(int formStatus READ formStatus NOTIFY formChanged)
    Q_PROPERTY(QString formStatusText READ formStatusText NOTIFY formChanged)
    Q_PROPERTY(QString formTaskText READ formTaskText NOTIFY formChanged)
    /** Who raised the follow-up, and when, at the store. */
    Q_PROPERTY(QString formCreatedBy READ formCreatedBy NOTIFY formChanged)
    Q_PROPERTY(QString formCreatedText READ formCreatedText NOTIFY formChanged)
    Q_PROPERTY(QStringList formComments READ formComments NOTIFY formChanged)
    /** The same comments for the shared comment rows: each as {"owner", "date", "text"}. */
    Q_PROPERTY(QVariantList formCommentRows READ formCommentRows NOTIFY formChanged)
    /** The shared no-comments row, shown while the follow-up has no comment. */
    Q_PROPERTY(kv::KVNoCommentsCellModel *noCommentsCell READ noCommentsCell CONSTANT)
    /** Each photo's address, or empty where the server named none the app may read. */
    Q_PROPERTY(QStringList formPhotos READ formPhotos NOTIFY formChanged)
    /** The photo shown over the form in the shared paged viewer, or -1. */
    Q_PROPERTY(int viewerIndex READ viewerIndex NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerSource READ viewerSource NOTIFY viewerChanged)
    /** The chooser of the device's pictures and the paged viewer of the form's photos. */
    Q_PROPERTY(kv::PhotoAttachments *attachments READ attachments CONSTANT)
    Q_PROPERTY(bool canEditFields READ canEditFields NOTIFY formChanged)
    Q_PROPERTY(bool canAddToFollowUp READ canAddToFollowUp NOTIFY formChanged)
    Q_PROPERTY(bool canDeleteFollowUp READ canDeleteFollowUp NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY formChanged)
    /** The title of the form's alert while one shows; empty while none does. */
    Q_PROPERTY(QString alertText READ alertText NOTIFY alertChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool photoChooserOpen READ photoChooserOpen NOTIFY photoChooserChanged)
    Q_PROPERTY(QStringList photoChoices READ photoChoices NOTIFY photoChooserChanged)
    /** Cancel of a form a value opened asks first whether to take no action. */
    Q_PROPERTY(bool noActionQuestionShown READ noActionQuestionShown NOTIFY formChanged)
    /** The form opened because a value called for a follow-up; a comment says so. */
    Q_PROPERTY(bool formTriggered READ formTriggered NOTIFY formChanged)
    /** ... and the row had none: the form creates it ("Create Follow Up"). */
    Q_PROPERTY(bool formTriggeredCreation READ formTriggeredCreation NOTIFY formChanged)
    /** Delete asks to be confirmed ("Delete" or "Cancel") before the follow-up goes. */
    Q_PROPERTY(bool deleteConfirmOpen READ deleteConfirmOpen NOTIFY deleteConfirmChanged)

public:
    /** What Save or Delete wrote: the list sends it and shows it. */
    struct Written {
        /** `create` or `update` for a save, `remove` for a deletion. */
        FollowUpWriteKind kind;
        std::shared_ptr<TaskListFollowUp> followUp;
        /** A save of a follow-up raised by hand on a task row in this visit of the form. */
        bool raisedHere = false;
    };

    struct Dependencies {
        std::shared_ptr<TaskListModel> model; ///< never null
        /** The signed-in user, the store's calendar and the clock; never null. */
        std::shared_ptr<const TaskListsEnvironment> environment;
        std::function<TaskListSynchronizer *()> synchronizer;
        /** Takes what the form wrote; never empty. */
        std::function<void(const Written &)> written;
        /** The moment the list judges its due days at; empty, or an invalid moment: now. */
        std::function<QDateTime()> shownAt;
        /** Where new photos are written; empty: the task lists' temporary folder. */
        QString photoFolder;
        /** The device's pictures offered for a photo; empty: the user's pictures folder. */
        QString photoLibrary;
    };

    static constexpr int subjectLimit = 50;

    explicit TaskListFollowUpFormController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListFollowUpFormController() override;

    /** Opens the form on a copy of the follow-up: the list keeps showing it as it was until the form saves. */
    void open(const TaskListFollowUp &followUp);
    /** Opens the form on a follow-up raised by hand on a task row; its save tells the row so. */
    void openRaised(const TaskListFollowUp &followUp);
    /** Opens the form on a follow-up a value called for again, with the value's comment added. */
    void openTriggered(const TaskListFollowUp &followUp, const QString &comment);
    /** Opens the form on a new follow-up a value calls for (with its comment); its save tells the row so. */
    void openTriggeredCreation(const TaskListFollowUp &followUp);

    [[nodiscard]] bool formOpen() const { return m_form != nullptr; }
    [[nodiscard]] bool formIsNew() const;
    [[nodiscard]] QString formSubject() const { return m_formSubject; }
    [[nodiscard]] QString formAssignee() const;
    [[nodiscard]] QStringList assigneeChoices() const;
    [[nodiscard]] QString formDueText() const;
    [[nodiscard]] int formStatus() const;
    [[nodiscard]] QString formStatusText() const;
    [[nodiscard]] QString formTaskText() const;
    [[nodiscard]] QString formCreatedBy() const;
    [[nodiscard]] QString formCreatedText() const;
    [[nodiscard]] QStringList formComments() const;
    [[nodiscard]] QVariantList formCommentRows() const;
    [[nodiscard]] KVNoCommentsCellModel *noCommentsCell() { return &m_noCommentsCell; }
    [[nodiscard]] QStringList formPhotos() const;
    [[nodiscard]] bool canEditFields() const;
    [[nodiscard]] bool canAddToFollowUp() const;
    [[nodiscard]] bool canDeleteFollowUp() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] QString alertText() const;
    [[nodiscard]] AlertPresenter *alerts() const { return m_photoAlerts; }
    [[nodiscard]] const TaskListFollowUp *formFollowUp() const { return m_form.get(); }
    /** Where the device's pictures are looked for. */
    void setPhotoLibrary(const QString &folder);
    [[nodiscard]] bool photoChooserOpen() const;
    [[nodiscard]] QStringList photoChoices() const;
    [[nodiscard]] int viewerIndex() const;
    [[nodiscard]] PhotoAttachments *attachments() const { return m_photos; }
    [[nodiscard]] QString viewerSource() const;
    [[nodiscard]] bool noActionQuestionShown() const { return m_noActionQuestion; }
    [[nodiscard]] bool formTriggered() const { return m_form && m_formTriggered; }
    [[nodiscard]] bool formTriggeredCreation() const { return m_form && m_formTriggered && m_formRaised; }
    [[nodiscard]] bool deleteConfirmOpen() const { return m_deleteConfirmOpen; }

    /** Puts the typed subject in, cut to 50 characters; returns the text the field keeps. */
    Q_INVOKABLE QString setSubject(const QString &text);
    Q_INVOKABLE void chooseAssignee(int index);
    /** Moves the due date by whole days and hours. */
    Q_INVOKABLE void moveDueDate(int days, int hours);
    /** The due-date picker opens on the due date; its Done sets the due date, either answer closes it. */
    Q_INVOKABLE void openDueDatePicker();
    [[nodiscard]] KVDatePickerViewController *dueDatePicker() const { return m_dueDatePicker; }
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
    /** The confirmed Delete: the follow-up goes. */
    Q_INVOKABLE void deleteFormFollowUp();
    /** Delete: asks first; only "Delete" in its answer deletes. */
    Q_INVOKABLE void requestDelete();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void dismissAlert();

Q_SIGNALS:
    void formChanged();
    /** The form opened on a follow-up, or closed. */
    void formOpenChanged();
    void alertChanged();
    void photoChooserChanged();
    void viewerChanged();
    void deleteConfirmChanged();
    void dueDatePickerChanged();
    /** "Take No Action" on a form a value of this task row opened. */
    void noActionTaken(qint64 taskListId, qint64 taskId);

private:
    void openForm(const TaskListFollowUp &followUp);
    /** Cancel and "no action" close the form; Save and Delete take its follow-up with takeForm(). */
    void closeForm();
    /** Takes the question of a form a value opened off the screen once it is answered without it. */
    void withdrawNoActionQuestion();
    std::shared_ptr<TaskListFollowUp> takeForm();
    void appendComment(const QString &text);
    void photoPrepared(const PreparedPhoto &prepared);
    void setAlert(const QString &text);
    /** The viewer pages through the photos the form shows now. */
    void updateViewer();
    void closeDueDatePicker();
    [[nodiscard]] QDateTime now() const;
    /** "Unassigned" for none; the names the follow-up stored when the employee is not assignable. */
    [[nodiscard]] QString assigneeName(std::int64_t employeeId, const std::optional<QString> &firstName = std::nullopt,
        const std::optional<QString> &lastName = std::nullopt) const;
    [[nodiscard]] FollowUpCalendar calendar() const;

    Dependencies m_deps;
    KVNoCommentsCellModel m_noCommentsCell;
    std::shared_ptr<TaskListFollowUp> m_form;
    QString m_formSubject;
    unsigned m_initialStatus = 0;
    /** The form's follow-up was raised in this visit of the form. */
    bool m_formRaised = false;
    /** The form was opened by a value that calls for a follow-up. */
    bool m_formTriggered = false;
    bool m_noActionQuestion = false;
    bool m_deleteConfirmOpen = false;
    KVDatePickerViewController *m_dueDatePicker = nullptr;
    /** Where the kit's photos say what went wrong; shown as the form's alert. */
    AlertPresenter *m_photoAlerts;
    /** Chooses and prepares the form's photos; a picture prepared for a form left meanwhile is dropped. */
    PhotoAttachments *m_photos;
};

} // namespace kv
