#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "messagingcomposeviewcontroller.h"
#include "messagingdetailviewcontroller.h"

#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class AuthorizationProtocol;
class DefaultsStore;
class ImageCache;
class PhotoCache;
class KVDataCache;
class KVMessagingService;

namespace older {
struct Message;
class MessageList;
} // namespace older

/** One row of a message folder. */
struct MessageRow {
    Q_GADGET
    QML_VALUE_TYPE(messageRow)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString recipId MEMBER recipId CONSTANT)
    Q_PROPERTY(QString sender MEMBER sender CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QUrl photo MEMBER photo CONSTANT)
    Q_PROPERTY(QString subject MEMBER subject CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(bool unread MEMBER unread CONSTANT)
    Q_PROPERTY(bool priority MEMBER priority CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(bool chosen MEMBER chosen CONSTANT)
public:
    int index = 0;
    QString recipId;
    /** The sender in the inbox and trash; the recipients in the sent items. */
    QString sender;
    QString initials;
    /** The sender's photo; empty: the initials. */
    QUrl photo;
    QString subject;
    QString date;
    bool unread = false;
    bool priority = false;
    /** Shown in the detail. */
    bool selected = false;
    /** Chosen in edit mode. */
    bool chosen = false;

    [[nodiscard]] QString diffIdentifier() const { return recipId; }
    bool operator==(const MessageRow &) const = default;
};

/**
 * The message centre: one folder (inbox, sent items or trash) of the user's messages a page of 100 at a
 * time, newest first, with a search on the server, the message it shows in its detail (marked read when
 * opened), stepping through the folder, deletion (one or several in edit mode, never in the trash), and
 * the compose screen for a new message and for the detail's reply, reply to all and forward, behind the
 * messaging terms of use. The messages live in the module data cache; the screen keeps no copy.
 */
class MessagingMasterFolderViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the messaging module makes its screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/images/imagecache.h")

    Q_PROPERTY(int folder READ folder NOTIFY listChanged)
    Q_PROPERTY(QString folderTitle READ folderTitle NOTIFY listChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY listChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY listChanged)
    Q_PROPERTY(bool moreToLoad READ moreToLoad NOTIFY listChanged)
    Q_PROPERTY(QString searchTerm READ searchTerm NOTIFY listChanged)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY listChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY listChanged)
    /** The phone's load-data error banner (a tablet shows the front's). */
    Q_PROPERTY(kv::KVModuleLoadDataErrorView *loadDataErrorView READ loadDataErrorView CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::ImageCache *photos READ photos CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool canCompose READ canCompose CONSTANT)
    Q_PROPERTY(bool canReply READ canReply CONSTANT)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY listChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY listChanged)
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY listChanged)
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY detailChanged)
    /** The detail of the message shown; made with the list, lives as long. */
    Q_PROPERTY(kv::MessagingDetailViewController *messageDetail READ messageDetail CONSTANT)
    Q_PROPERTY(bool termsShown READ termsShown NOTIFY termsChanged)
    Q_PROPERTY(kv::MessagingComposeViewController *compose READ compose NOTIFY composeChanged)

public:
    enum Folder { Inbox = 0, Sent = 1, Trash = 2 };
    Q_ENUM(Folder)

    /** A folder page holds this many messages at most. */
    static constexpr int pageSize = 100;

    struct Dependencies {
        QPointer<KVDataCache> cache;
        std::shared_ptr<AuthorizationProtocol> auth;
        /** Fetches a message's body; none leaves bodies as the list has them. */
        std::shared_ptr<const KVMessagingService> messaging;
        /** The app's picture cache, which also makes the photos' addresses; none: initials only. */
        std::shared_ptr<PhotoCache> photos;
        /** Where the terms' acceptance is kept ("TOUAccepted"); never null. */
        DefaultsStore *defaults = nullptr;
        /** The zone of the store, in which sent times are shown. */
        QTimeZone storeZone = QTimeZone::systemTimeZone();
        bool isPad = false;
        /** The store has a schedule module: the recipient chooser starts on the schedules. */
        bool offersSchedules = true;
        /** Messages a page holds at most. */
        int pageSize = MessagingMasterFolderViewController::pageSize;
        /** Where the screens' views are recorded; none records nothing. */
        std::shared_ptr<MessagingAnalytics> analytics;
        /** Hands an address to the desktop (a shared message goes to its mail composer); none: no share. */
        std::function<bool(const QUrl &)> openUrl;
    };

    explicit MessagingMasterFolderViewController(Dependencies deps, QObject *parent = nullptr);
    ~MessagingMasterFolderViewController() override;

    [[nodiscard]] int folder() const { return m_folder; }
    [[nodiscard]] QString folderTitle() const;
    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<MessageRow> &rowModel() const { return m_rows; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool isEmpty() const { return m_rows.items().isEmpty(); }
    /** "No messages" only for a folder that loaded and is empty; a failed load says so instead. */
    [[nodiscard]] bool showsEmptyState() const;
    [[nodiscard]] bool moreToLoad() const;
    [[nodiscard]] QString searchTerm() const { return m_searchTerm.value_or(QString()); }
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] QString loadErrorText() const;
    [[nodiscard]] KVModuleLoadDataErrorView *loadDataErrorView() { return &m_loadDataErrorView; }
    /** No successful load of the folder, or none in the last five minutes. */
    [[nodiscard]] bool isDataStale() const;
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] ScreenRequest *writeRequest() { return &m_write; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] ImageCache *photos() const;
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool canCompose() const;
    [[nodiscard]] bool canReply() const;
    [[nodiscard]] bool canDelete() const { return m_folder != Trash; }
    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] int chosenCount() const { return int(m_chosen.size()); }
    [[nodiscard]] bool detailShown() const { return m_selected >= 0; }
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] MessagingDetailViewController *messageDetail() const { return m_detail; }
    [[nodiscard]] bool termsShown() const { return bool(m_afterTerms); }
    [[nodiscard]] MessagingComposeViewController *compose() const { return m_compose; }

    /** Loads the folder's first page from the server. */
    Q_INVOKABLE void reload();
    /** A pull on the list: the first page again, and a tablet then shows its first message. */
    Q_INVOKABLE void refresh();
    /** Adds the page after the oldest message held. */
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void chooseFolder(int folder);
    /** Searches the folder on the server; an empty text acts as cancel. */
    Q_INVOKABLE void search(const QString &text);
    /** Ends a search; the folder reloads only when a search was active. */
    Q_INVOKABLE void cancelSearch();
    /** A tablet's rightward swipe over the message beside the list: the front slides right to the menu. */
    Q_INVOKABLE void detailSwipedRight();

    /** Shows the message of that row, marking it read when it was unread. */
    Q_INVOKABLE void openMessage(int index);
    void closeDetail();
    Q_INVOKABLE void nextMessage();
    Q_INVOKABLE void previousMessage();

    /** Deletes one message (a swipe on its row, or the detail's trash); never in the trash. */
    Q_INVOKABLE void deleteMessage(int index);
    Q_INVOKABLE void setEditing(bool editing);
    Q_INVOKABLE void toggleChosen(int index);
    Q_INVOKABLE void chooseAll();
    Q_INVOKABLE void deleteChosen();

    Q_INVOKABLE void composeNew();
    /** Opens the compose screen to the coworkers of those ids, behind the terms of use. */
    void composeTo(const QStringList &recipients);
    Q_INVOKABLE void acceptTerms();
    Q_INVOKABLE void declineTerms();
    Q_INVOKABLE void closeCompose();

Q_SIGNALS:
    void listChanged();
    void detailChanged();
    void termsChanged();
    void composeChanged();
    /** A load ended and the list shows it. */
    void loadFinished();
    /** The search field is to be emptied (the side menu opened over the list). */
    void searchCleared();
    /** A link opened the message of that row: the list brings the row to its top. */
    void linkedRowOpened(int index);

protected:
    void viewDidLoad() override;
    void refreshControlAction() override;

private:
    [[nodiscard]] std::optional<older::MessageList> messageList() const;
    [[nodiscard]] std::optional<older::Message> messageAt(int index) const;
    void load(std::int64_t timeStamp);
    void rebuildRows();
    /** After a load: the refresh date, and the banner opened or closed as the folder's data says. */
    void showLoadState();
    void watchFront();
    /** A link to a message that came while the folders show is followed at once. */
    void frontInfoChanged();
    /** The message a pending link names: looked for in the inbox, then the trash, reloaded together. */
    void followPendingLink();
    void openLinkedMessage(const QString &messageId);
    /** `deletedRow`: the row of a single delete, which a tablet selects again; -1 for several. */
    void afterDelete(std::size_t oldCount, int removed, int deletedRow = -1);
    void markRead(const older::Message &message);
    /** Runs `action` at once when the terms were accepted, else after the user accepts them. */
    void behindTerms(std::function<void()> action);
    void openCompose(MessagingComposeViewController::Draft draft);
    [[nodiscard]] QString ownId() const;
    /** The photo of the sender's contact, else the one the message names. */
    [[nodiscard]] QUrl senderPhoto(const older::Message &message) const;

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    ScreenRequest m_load;
    ScreenRequest m_write;
    ScreenRequest m_status;
    KVModuleLoadDataErrorView m_loadDataErrorView;
    MessagingDetailViewController *m_detail = nullptr;
    GadgetListModel<MessageRow> m_rows;
    int m_folder = Inbox;
    bool m_loaded = false;
    /** The last load of the folder shown failed (an answer the server refused too). */
    bool m_lastLoadFailed = false;
    std::optional<QString> m_searchTerm;
    int m_selected = -1;
    bool m_editing = false;
    QSet<QString> m_chosen;
    /** Read marks the server took since the folder was loaded. */
    QSet<QString> m_readNow;
    std::function<void()> m_afterTerms;
    QPointer<MessagingComposeViewController> m_compose;
    /** A first-page load asked for while another ran. */
    bool m_reloadPending = false;
};

} // namespace kv
