#pragma once

#include "uicomponents/scene/viewcontroller.h"
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "kvqtldailylogform.h"
#include "kvqtlstaffjournalform.h"
#include "kvindexpathdatamodel.h"

#include "foundation/instant.h"

#include <QDateTime>
#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class FormModel;
class PhotoAttachments;
class KVQTLModel;
class ScreenRequest;
class StoreLogPhotoDraft;
class StoreLogsEnvironment;
struct KVQTLPhotoMerge;

/**
 * The store-log entry form of either journal, new or edited: its rows (a new entry's date chosen on the
 * day picker, the setup's choices revealed step by step), the chooser of the row tapped, the comment
 * editor (which refuses an edit beyond 4000 characters as a whole) and the photos. Save waits for what
 * the journal's form needs; it saves the entry, then its photos.
 */
class StoreLogFormViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the store-log list makes its form")
    Q_MOC_INCLUDE("uicore/forms/formmodel.h")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")
    Q_MOC_INCLUDE("storelogphotos.h")
    Q_MOC_INCLUDE("uicore/photos/photoattachments.h")

    Q_PROPERTY(kv::FormModel *form READ form CONSTANT)
    Q_PROPERTY(kv::StoreLogPhotoDraft *photos READ photos CONSTANT)
    /** The form's photos opened one at a time, stored and picked alike. */
    Q_PROPERTY(kv::PhotoAttachments *viewer READ viewer CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY formChanged)
    Q_PROPERTY(QString title READ title NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(QString message READ message NOTIFY formChanged)
    Q_PROPERTY(QString chooserTitle READ chooserTitle NOTIFY formChanged)
    Q_PROPERTY(QStringList chooserOptions READ chooserOptions NOTIFY formChanged)
    Q_PROPERTY(bool commentEditorOpen READ commentEditorOpen NOTIFY formChanged)
    /** The day picker of a new entry's date shows. */
    Q_PROPERTY(bool datePickerOpen READ datePickerOpen NOTIFY formChanged)

public:
    struct Dependencies {
        std::shared_ptr<KVQTLModel> model; ///< never null
        std::shared_ptr<StoreLogsEnvironment> environment; ///< never null
        bool isPad = false;
        /** Where picked photos are kept to be shown. */
        QString filesFolder;
        /** The stored photos are fetched over it to be opened. */
        QPointer<QNetworkAccessManager> network;
    };

    explicit StoreLogFormViewController(Dependencies deps, QObject *parent = nullptr);
    ~StoreLogFormViewController() override;

    [[nodiscard]] FormModel *form() const { return m_form; }
    [[nodiscard]] StoreLogPhotoDraft *photos() const { return m_photos; }
    [[nodiscard]] PhotoAttachments *viewer() const;
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] ScreenRequest *request() const { return m_request.get(); }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool isOpen() const { return m_dailyLogForm.has_value() || m_staffJournalForm.has_value(); }
    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString chooserTitle() const { return m_chooserKey; }
    [[nodiscard]] QStringList chooserOptions() const;
    [[nodiscard]] bool commentEditorOpen() const { return m_commentEditorOpen; }
    [[nodiscard]] bool datePickerOpen() const { return m_datePickerOpen; }
    /** The entry as the form holds it now; none while closed. */
    [[nodiscard]] std::optional<StoreLogItem> entry() const;

    /** The form of a new entry of the journal (0 daily log, 1 staff journal); nothing without its setup. */
    Q_INVOKABLE void openNewEntry(int listType);
    /** The form on `entry`; false when it no longer matches the store's setup (nothing opens then). */
    bool openEdit(const StoreLogItem &entry);
    Q_INVOKABLE void cancel();
    /** The option chosen in the chooser of the row last tapped. */
    Q_INVOKABLE void chooseOption(int index);
    Q_INVOKABLE void closeChooser();
    /** Whether a comment of that length fits (an edit beyond the limit is refused whole). */
    Q_INVOKABLE bool commentFits(int length) const;
    Q_INVOKABLE void setComment(const QString &text);
    Q_INVOKABLE void closeCommentEditor();
    /** The day the date picker starts with: the entry's day, as the picker reads days. */
    Q_INVOKABLE QDateTime pickerDate() const;
    /** Where the picker's Today goes: the business today of the entry's journal. */
    Q_INVOKABLE QDateTime pickerToday() const;
    /** The picked day becomes the new entry's day (its midnight in the store). */
    Q_INVOKABLE void chooseDate(const QDateTime &picked);
    Q_INVOKABLE void closeDatePicker();
    /** Saves the entry, then its photos; the form stays open with what was typed while the server refuses it. */
    Q_INVOKABLE void save();
    /** Opens the photo of the row among the form's photos, fetching the stored ones not fetched yet. */
    Q_INVOKABLE void openPhoto(const QString &key);
    /** Asks, then removes the photo the viewer shows; the viewer closes once it is gone. */
    Q_INVOKABLE void removeShownPhoto();

Q_SIGNALS:
    void formChanged();
    /** A new entry was stored, in the journal named (0 daily log, 1 staff journal), for that business day. */
    void entryCreated(int listType, kv::Instant day);
    /** An edited entry was stored. */
    void entryEdited();

private:
    void reset();
    void rebuild();
    void rowTapped(const QString &key);
    void keepUnsent(const KVQTLPhotoMerge &merge);
    [[nodiscard]] bool photosMayBeAdded() const;

    Dependencies m_deps;
    FormModel *m_form;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_request;
    StoreLogPhotoDraft *m_photos;
    /** The stored photos fetched so far, by id. */
    QHash<qint64, QString> m_downloaded;
    std::optional<KVQTLDailyLogForm> m_dailyLogForm;
    std::optional<KVQTLStaffJournalForm> m_staffJournalForm;
    QString m_chooserKey;
    bool m_commentEditorOpen = false;
    bool m_datePickerOpen = false;
    bool m_saving = false;
    /** The open form changes an entry the server holds. */
    bool m_editing = false;
    /** That entry was created by this form. */
    bool m_createdHere = false;
};

} // namespace kv
