#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "kvqtldailylogform.h"
#include "kvqtlhelper.h"
#include "kvqtlstaffjournalform.h"
#include "kvqtlmodel.h"
#include "kvqtlmodelhelper.h"
#include "storelogphotos.h"
#include "storelogrows.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/forms/formmodel.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>
#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <QString>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class StoreLogsEnvironment;

/**
 * The store-log module: the day list of the 14 business days ending on the requested day in one or two
 * tabs (as the permissions allow) with unread badges, the search over a chosen journal, the entry
 * detail with its photos and replies (opening an entry reads it), and the reply editor. On a tablet the
 * detail stands beside the list. All of it works on one model.
 */
class StoreLogsViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the store-log coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(QAbstractItemModel *detailRows READ detailRows CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
    Q_PROPERTY(int availableTab READ availableTab NOTIFY listChanged)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY listChanged)
    Q_PROPERTY(QString dailyLogsTitle READ dailyLogsTitle CONSTANT)
    Q_PROPERTY(QString staffJournalTitle READ staffJournalTitle CONSTANT)
    Q_PROPERTY(QString dailyLogsBadge READ dailyLogsBadge NOTIFY listChanged)
    Q_PROPERTY(QString staffJournalBadge READ staffJournalBadge NOTIFY listChanged)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY listChanged)
    Q_PROPERTY(bool searchMode READ searchMode NOTIFY listChanged)
    Q_PROPERTY(QString searchSummary READ searchSummary NOTIFY listChanged)
    /** 0 every entry, 1 only entries with something unread. */
    Q_PROPERTY(int filterType READ filterType NOTIFY listChanged)
    Q_PROPERTY(bool filterMenuOpen READ filterMenuOpen NOTIFY listChanged)
    Q_PROPERTY(QString filterAllTitle READ filterAllTitle CONSTANT)
    Q_PROPERTY(QString filterUnreadTitle READ filterUnreadTitle CONSTANT)
    /** The search's first and last store days, as the range row shows them. */
    Q_PROPERTY(QString searchStartText READ searchStartText NOTIFY searchRangeChanged)
    Q_PROPERTY(QString searchEndText READ searchEndText NOTIFY searchRangeChanged)
    /** The journals a search may look in, by their titles: those the user may see. */
    Q_PROPERTY(QStringList searchCategories READ searchCategories NOTIFY searchRangeChanged)
    /** The journal the next search looks in: the first of them until another is chosen. */
    Q_PROPERTY(QString searchCategoryText READ searchCategoryText NOTIFY searchRangeChanged)
    Q_PROPERTY(bool searchCategoryMenuOpen READ searchCategoryMenuOpen NOTIFY searchRangeChanged)
    Q_PROPERTY(bool detailOpen READ detailOpen NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(bool replyEditorOpen READ replyEditorOpen NOTIFY detailChanged)
    /** The reply editor changes an existing reply rather than writing a new one. */
    Q_PROPERTY(bool replyEditorEditing READ replyEditorEditing NOTIFY detailChanged)
    /** The text the reply editor starts with: the edited reply's, else empty. */
    Q_PROPERTY(QString replyEditorText READ replyEditorText NOTIFY detailChanged)
    /** Edit and Trash show for the open entry: its author, unread by others, written today. */
    Q_PROPERTY(bool canEditEntry READ canEditEntry NOTIFY detailChanged)
    /** The reply a link pointed at, shown first; 0 for none. */
    Q_PROPERTY(double linkedReplyId READ linkedReplyId NOTIFY detailChanged)
    /** The entry and its replies show who has read them; off for every entry opened. */
    Q_PROPERTY(bool showReaders READ showReaders NOTIFY detailChanged)
    /** The picture shown over the screen (a local file's address); empty while none is. */
    Q_PROPERTY(QString viewerSource READ viewerSource NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerTitle READ viewerTitle NOTIFY viewerChanged)
    /** The photos of the open form or reply editor: those kept and those picked, not yet sent. */
    Q_PROPERTY(QAbstractItemModel *photos READ photos CONSTANT)
    Q_PROPERTY(bool canAddPhotos READ canAddPhotos NOTIFY photosChanged)
    Q_PROPERTY(bool photoChooserOpen READ photoChooserOpen NOTIFY photosChanged)
    Q_PROPERTY(QStringList photoChoices READ photoChoices NOTIFY photosChanged)
    Q_PROPERTY(kv::FormModel *form READ form CONSTANT)
    Q_PROPERTY(bool formOpen READ formOpen NOTIFY formChanged)
    Q_PROPERTY(QString formTitle READ formTitle NOTIFY formChanged)
    Q_PROPERTY(bool composeMenuOpen READ composeMenuOpen NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(QString formMessage READ formMessage NOTIFY formChanged)
    Q_PROPERTY(QString chooserTitle READ chooserTitle NOTIFY formChanged)
    Q_PROPERTY(QStringList chooserOptions READ chooserOptions NOTIFY formChanged)
    Q_PROPERTY(bool commentEditorOpen READ commentEditorOpen NOTIFY formChanged)

public:
    struct Dependencies {
        std::shared_ptr<KVQTLModel> model; ///< never null
        std::shared_ptr<StoreLogsEnvironment> environment; ///< never null
        bool isPad = false;
        /** The one network manager: attachment files are fetched over it without the session's headers. */
        QPointer<QNetworkAccessManager> network;
        /** Where downloaded attachments and picked photos go; empty: a folder of the screen's own. */
        QString filesFolder;
        /** Where pictures are chosen from; empty: the user's pictures folder. */
        QString photoLibrary;
    };

    explicit StoreLogsViewController(Dependencies deps, QObject *parent = nullptr);
    ~StoreLogsViewController() override;

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] QAbstractItemModel *detailRows() { return &m_detailRows; }
    [[nodiscard]] const GadgetListModel<StoreLogListRow> &listRows() const { return m_rows; }
    [[nodiscard]] const GadgetListModel<StoreLogDetailRow> &entryRows() const { return m_detailRows; }
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] int availableTab() const { return int(m_deps.model->availableTab()); }
    [[nodiscard]] int selectedTab() const { return int(m_deps.model->selectedTab()); }
    [[nodiscard]] QString dailyLogsTitle() const { return KVQTLHelper::tabTitle(0); }
    [[nodiscard]] QString staffJournalTitle() const { return KVQTLHelper::tabTitle(1); }
    [[nodiscard]] QString dailyLogsBadge() const;
    [[nodiscard]] QString staffJournalBadge() const;
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] bool searchMode() const { return m_deps.model->isSearchMode(); }
    [[nodiscard]] QString searchSummary() const;
    [[nodiscard]] QStringList searchCategories() const;
    [[nodiscard]] QString searchCategoryText() const;
    [[nodiscard]] bool searchCategoryMenuOpen() const { return m_searchCategoryMenuOpen; }
    [[nodiscard]] bool detailOpen() const { return m_detail.has_value(); }
    [[nodiscard]] QString detailTitle() const;
    [[nodiscard]] bool replyEditorOpen() const { return m_replyEditorOpen; }
    [[nodiscard]] bool replyEditorEditing() const { return m_editedReplyId != 0; }
    [[nodiscard]] QString replyEditorText() const;
    [[nodiscard]] bool canEditEntry() const;
    [[nodiscard]] double linkedReplyId() const { return double(m_linkedReplyId); }
    [[nodiscard]] bool showReaders() const { return m_showReaders; }
    [[nodiscard]] KVQTLModel &model() const { return *m_deps.model; }
    [[nodiscard]] FormModel *form() { return &m_form; }
    [[nodiscard]] bool formOpen() const { return m_dailyLogForm.has_value() || m_staffJournalForm.has_value(); }
    [[nodiscard]] QString formTitle() const;
    [[nodiscard]] bool composeMenuOpen() const { return m_composeMenuOpen; }
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] QString formMessage() const;
    [[nodiscard]] QString chooserTitle() const { return m_chooserKey; }
    [[nodiscard]] QStringList chooserOptions() const;
    [[nodiscard]] bool commentEditorOpen() const { return m_commentEditorOpen; }
    [[nodiscard]] const std::optional<StoreLogItem> &detailEntry() const { return m_detail; }
    [[nodiscard]] QAbstractItemModel *photos() { return &m_photoRows; }
    [[nodiscard]] const GadgetListModel<StoreLogPhotoRow> &photoRows() const { return m_photoRows; }
    [[nodiscard]] bool canAddPhotos() const;
    /** Where pictures are chosen from (the user's pictures folder unless set). */
    void setPhotoLibrary(const QString &folder) { m_deps.photoLibrary = folder; }
    [[nodiscard]] bool photoChooserOpen() const { return m_photoChooserOpen; }
    [[nodiscard]] QStringList photoChoices() const { return m_photoChoices; }
    [[nodiscard]] QString viewerSource() const { return m_viewerSource; }
    [[nodiscard]] QString viewerTitle() const { return m_viewerTitle; }
    [[nodiscard]] int filterType() const { return int(m_deps.model->filterType()); }
    [[nodiscard]] bool filterMenuOpen() const { return m_filterMenuOpen; }
    [[nodiscard]] static QString filterAllTitle();
    [[nodiscard]] static QString filterUnreadTitle();
    [[nodiscard]] KVQTLHelper::SearchRange searchRange() const;
    [[nodiscard]] QString searchStartText() const;
    [[nodiscard]] QString searchEndText() const;

    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void reload();
    /** Opens the row's entry; a row without an entry opens nothing. */
    Q_INVOKABLE void openRow(int index);
    Q_INVOKABLE void closeDetail();
    /** Shows or hides the readers of the entry and of each reply. */
    Q_INVOKABLE void toggleReaders();
    Q_INVOKABLE void markReplyRead(double replyId);
    Q_INVOKABLE void openReplyEditor();
    Q_INVOKABLE void closeReplyEditor();
    /** Sends the new or edited reply; the editor stays open with its text while the server refuses it. */
    Q_INVOKABLE bool sendReply(const QString &text);
    /** The reply editor over one of the user's own replies, as the edit rules allow. */
    Q_INVOKABLE void editReply(double replyId);
    /** Asks first; then the reply's photos, then, when they all went, the reply. */
    Q_INVOKABLE void deleteReply(double replyId);
    /** The open entry's form in edit mode; an entry that no longer matches the store's setup says so. */
    Q_INVOKABLE void editEntry();
    /** Asks first; then the entry, and the list reloads. */
    Q_INVOKABLE void deleteEntry();
    /** Searches the selected journal over the shown 14 days; a failed search keeps the previous results. */
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void cancelSearch();
    Q_INVOKABLE void openSearchCategoryMenu();
    Q_INVOKABLE void closeSearchCategoryMenu();
    /** Chooses the `index`th of `searchCategories` for the next search. */
    Q_INVOKABLE void chooseSearchCategory(int index);
    /**
     * Fetches the attachment of the open entry (once while the screen lives) and shows it: a picture over
     * the screen, any other file in the platform's viewer. A failed download says so.
     */
    Q_INVOKABLE void openAttachment(double attachmentId);
    Q_INVOKABLE void closeViewer();
    /** "Add Photo": the pictures to choose from, or the limit's alert when the entry or reply is full. */
    Q_INVOKABLE void choosePhoto();
    Q_INVOKABLE void closePhotoChooser();
    /** Reads the chosen picture upright as a JPEG and keeps it until the entry or reply is saved. */
    Q_INVOKABLE void pickPhoto(int index);
    /** Asks first; a picked photo is dropped, a kept one is deleted once the entry or reply is saved. */
    Q_INVOKABLE void removePhoto(const QString &key);
    Q_INVOKABLE void openFilterMenu();
    Q_INVOKABLE void closeFilterMenu();
    /** Shows every entry (0) or only those with something unread (1); the shown days stay. */
    Q_INVOKABLE void chooseFilter(int type);
    /** The last day the list shows, as the day picker starts with it (the store day at the device's midnight). */
    Q_INVOKABLE QDateTime requestDayDate() const;
    /** Loads the 14 days ending on the picked store day; from then on the list follows the picked day. */
    Q_INVOKABLE void chooseDay(const QDateTime &picked);
    Q_INVOKABLE QDateTime searchStartDate() const;
    Q_INVOKABLE QDateTime searchEndDate() const;
    /** A first day after the last moves the last day along (and the other way round). */
    Q_INVOKABLE void setSearchStart(const QDateTime &picked);
    Q_INVOKABLE void setSearchEnd(const QDateTime &picked);
    /**
     * Where the day picker's Today goes, as a picked day: business today of the list (0) or of the journal
     * chosen for the search (1, 2), whose days start at that journal's business hour.
     */
    Q_INVOKABLE QDateTime pickerTodayDate(int purpose) const;
    /** The day picker's answer: the list's last day (0), the search's first (1) or last (2) day. */
    Q_INVOKABLE void pickDay(int purpose, const QDateTime &picked);
    /** The new-entry form of the only permitted journal, or the menu of both. */
    Q_INVOKABLE void compose();
    Q_INVOKABLE void closeComposeMenu();
    /** The form of a new entry of the journal (0 daily log, 1 staff journal); nothing without its setup. */
    Q_INVOKABLE void openNewEntry(int listType);
    Q_INVOKABLE void cancelForm();
    /** The option chosen in the chooser of the row last tapped. */
    Q_INVOKABLE void chooseOption(int index);
    Q_INVOKABLE void closeChooser();
    /** Whether a comment of that length fits (an edit beyond the limit is refused whole). */
    Q_INVOKABLE bool commentFits(int length) const;
    Q_INVOKABLE void setComment(const QString &text);
    Q_INVOKABLE void closeCommentEditor();
    /** Creates the entry; the form stays open with what was typed while the server refuses it. */
    Q_INVOKABLE void saveForm();

Q_SIGNALS:
    void listChanged();
    void detailChanged();
    /** A reply was stored; the editor closes. */
    void replySent();
    void formChanged();
    /** A new entry was stored. */
    void entryCreated();
    /** An edited entry was stored. */
    void entryEdited();
    /** The open entry was deleted. */
    void entryDeleted();
    void searchRangeChanged();
    void viewerChanged();
    void photosChanged();

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;

private:
    [[nodiscard]] std::vector<KVQTLListType> searchableJournals() const;
    [[nodiscard]] KVQTLListType chosenSearchCategory() const;
    void load(KVDataCacheRefreshPolicy policy);
    /** A pending store-log link: its entry's day is loaded and the entry opened (at the reply for a reply link). */
    bool followPendingLink();
    void watchFront();
    void frontInfoChanged();
    void finishLink(const StoreLogItem &loaded);
    void presentGone(const char *message);
    void showDetail(StoreLogItem entry);
    void rebuildRows();
    void rebuildDetailRows();
    void rebuildForm();
    void confirmDeletion(std::function<void()> onDelete);
    [[nodiscard]] std::optional<older::ReplyEntryDTO> detailReply(std::int64_t replyId) const;
    void formRowTapped(const QString &key);
    [[nodiscard]] KVQTLHelper::User user() const;
    [[nodiscard]] QString timeText(const std::optional<Instant> &at) const;
    [[nodiscard]] QString filesFolder();
    /** A new form or editor: its kept photos, nothing picked or removed. */
    void resetPhotos(std::vector<older::TarnleyAttachmentDTO> held);
    void rebuildPhotoRows();
    [[nodiscard]] std::size_t photoCount() const;
    void photoPicked(const std::optional<QByteArray> &data);
    /** What a save left of the photos: the form or editor stays open with what was not sent. */
    void keepUnsentPhotos(const KVQTLPhotoMerge &merge);
    void showFile(const older::TarnleyAttachmentDTO &attachment, const QString &path);
    [[nodiscard]] QTimeZone storeZone() const;
    [[nodiscard]] QDate storeDay(Instant at) const;
    /** Midnight of the store day, in the store's zone. */
    [[nodiscard]] Instant storeDayStart(QDate day) const;

    Dependencies m_deps;
    AlertPresenter m_alerts;
    ScreenRequest m_request;
    GadgetListModel<StoreLogListRow> m_rows;
    GadgetListModel<StoreLogDetailRow> m_detailRows;
    bool m_loaded = false;
    std::optional<StoreLogItem> m_detail;
    bool m_replyEditorOpen = false;
    bool m_showReaders = false;
    /** The journal chosen for searching; none: the first the user may see. */
    std::optional<KVQTLListType> m_searchCategory;
    bool m_searchCategoryMenuOpen = false;
    /** The reply the editor changes; 0 for a new reply. */
    std::int64_t m_editedReplyId = 0;
    std::optional<DeepLinkingTransitionCoordinator> m_link;
    qint64 m_linkedReplyId = 0;
    QString m_searchText;
    FormModel m_form;
    std::optional<KVQTLDailyLogForm> m_dailyLogForm;
    std::optional<KVQTLStaffJournalForm> m_staffJournalForm;
    bool m_composeMenuOpen = false;
    QString m_chooserKey;
    bool m_commentEditorOpen = false;
    bool m_saving = false;
    bool m_filterMenuOpen = false;
    /** Downloaded attachments by id: a second look fetches nothing. */
    QHash<qint64, QString> m_downloaded;
    std::unique_ptr<QTemporaryDir> m_ownFolder;
    QString m_viewerSource;
    std::vector<older::TarnleyAttachmentDTO> m_photosHeld;
    std::vector<older::TarnleyLocalAttachmentDTO> m_photosToUpload;
    std::vector<older::TarnleyAttachmentDTO> m_photosToDelete;
    GadgetListModel<StoreLogPhotoRow> m_photoRows;
    bool m_photoChooserOpen = false;
    QStringList m_photoChoices;
    /** Picked photos get ids of their own below zero until the server gives theirs. */
    qint64 m_nextLocalPhotoId = -1;
    QString m_viewerTitle;
    /** Unset: the business day of today. */
    std::optional<KVQTLHelper::SearchRange> m_searchRange;
    /** The open form changes the open entry. */
    bool m_editingEntry = false;
};

} // namespace kv
