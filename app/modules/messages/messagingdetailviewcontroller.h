#pragma once

#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "messagingcomposeviewcontroller.h"
#include "uicore/cells/popovermenucontroller.h"

#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace kv {

class ImageCache;
class KVMessagingService;

namespace older {
struct Message;
class MessageList;
} // namespace older

/** The message shown in the detail. */
struct MessageDetail {
    Q_GADGET
    QML_VALUE_TYPE(messageDetail)
    Q_PROPERTY(bool exists MEMBER exists CONSTANT)
    Q_PROPERTY(QString subject MEMBER subject CONSTANT)
    Q_PROPERTY(QString sender MEMBER sender CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QUrl photo MEMBER photo CONSTANT)
    Q_PROPERTY(QString recipients MEMBER recipients CONSTANT)
    Q_PROPERTY(QString sent MEMBER sent CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(bool bodyLoading MEMBER bodyLoading CONSTANT)
    Q_PROPERTY(bool priority MEMBER priority CONSTANT)
    Q_PROPERTY(bool hasPrevious MEMBER hasPrevious CONSTANT)
    Q_PROPERTY(bool hasNext MEMBER hasNext CONSTANT)
    Q_PROPERTY(bool shareable MEMBER shareable CONSTANT)
public:
    bool exists = false;
    QString subject;
    QString sender;
    QString initials;
    QUrl photo;
    QString recipients;
    QString sent;
    QString body;
    bool bodyLoading = false;
    bool priority = false;
    bool hasPrevious = false;
    bool hasNext = false;
    /** The message may be shared (its own share text). */
    bool shareable = false;
    bool operator==(const MessageDetail &) const = default;
};

/**
 * The message detail: one message of the folder the list shows, its body fetched from the server the first
 * time it is shown, with its trash (never in the trash folder), the step to the message before or after it,
 * and the reply, reply to all and forward it starts. It reads no data cache: the folder list that shows it
 * hands it the folder's messages and takes its deletions, steps, drafts and the phone's way back to the list.
 */
class MessagingDetailViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the message folders make their detail")
    Q_MOC_INCLUDE("uicomponents/images/imagecache.h")

    Q_PROPERTY(kv::MessageDetail detail READ detail NOTIFY detailChanged)
    /** The row of the message shown; -1 for none. */
    Q_PROPERTY(int index READ index NOTIFY detailChanged)
    Q_PROPERTY(bool inTrash READ inTrash NOTIFY detailChanged)
    /** The folder shown beside or beneath: the phone's way back names it. */
    Q_PROPERTY(QString folderTitle READ folderTitle NOTIFY detailChanged)
    /** The folder's one write request: the trash waits while a deletion runs. */
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    Q_PROPERTY(kv::ImageCache *photos READ photos CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool canReply READ canReply CONSTANT)
    /** The reply menu of the one Reply button: "Reply", "ReplyAll" and, with the right to choose, "Forward". */
    Q_PROPERTY(kv::PopoverMenuController *replyMenu READ replyMenu CONSTANT)
    Q_PROPERTY(bool replyMenuShown READ replyMenuShown NOTIFY replyMenuChanged)
    Q_PROPERTY(bool canCompose READ canCompose CONSTANT)
    Q_PROPERTY(bool canShare READ canShare CONSTANT)

public:
    /** What the detail asks of the folder list that shows it. */
    struct Delegate {
        /** The folder's messages as the list holds them. */
        std::function<std::optional<older::MessageList>()> messageList;
        /** The photo of the sender's contact, else the one the message names. */
        std::function<QUrl(const older::Message &)> senderPhoto;
        std::function<void(int index)> deleteMessage;
        std::function<void()> selectNext;
        std::function<void()> selectPrevious;
        /** The phone's way back to the list. */
        std::function<void()> close;
        /** Opens the compose screen on the draft, behind the terms of use. */
        std::function<void(MessagingComposeViewController::Draft)> compose;
        /** Tells the user something went wrong, over the screen. */
        std::function<void(const QString &title, const QString &message)> alert;
        /** The full name of a contact of the directory; none when it does not know the id. */
        std::function<std::optional<QString>(const QString &contactId)> contactName;
    };
    struct Dependencies {
        /** Fetches a message's body; none leaves bodies as the list has them. */
        std::shared_ptr<const KVMessagingService> messaging;
        /** The zone of the store, in which sent times are shown. */
        QTimeZone storeZone = QTimeZone::systemTimeZone();
        /** The signed-in user's contact id: a reply to all leaves it out. */
        QString ownId;
        /** Employee permission 201: the reply, reply to all and forward. */
        bool canReply = false;
        /** Employee permission 202: a forward, whose recipients are chosen. */
        bool canCompose = false;
        /** Where each message shown is recorded; none records nothing. */
        std::shared_ptr<MessagingAnalytics> analytics;
        /** Hands an address to the desktop (the share goes to its mail composer); none offers no share. */
        std::function<bool(const QUrl &)> openUrl;
        /** The folder list's write request, which deletes; none: never busy. */
        ScreenRequest *writeRequest = nullptr;
        /** Where the sender's photo is drawn from; none: initials only. */
        std::shared_ptr<ImageCache> photos;
        bool isPad = false;
    };

    MessagingDetailViewController(Dependencies deps, Delegate delegate, QObject *parent = nullptr);
    ~MessagingDetailViewController() override;

    /** Shows the message at `index` of the list's folder (nothing for -1 or past the end). */
    void show(int index, bool inTrash, const QString &folderTitle);
    /** The shown message changed in the list (read, say): its fields are read again. */
    void refresh();

    [[nodiscard]] MessageDetail detail() const;
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool inTrash() const { return m_inTrash; }
    [[nodiscard]] QString folderTitle() const { return m_folderTitle; }
    [[nodiscard]] ScreenRequest *writeRequest() const { return m_deps.writeRequest; }
    [[nodiscard]] ImageCache *photos() const { return m_deps.photos.get(); }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool canReply() const { return m_deps.canReply; }
    [[nodiscard]] PopoverMenuController *replyMenu() { return &m_replyMenu; }
    [[nodiscard]] bool replyMenuShown() const { return m_replyMenuShown; }
    [[nodiscard]] bool canCompose() const { return m_deps.canCompose; }
    [[nodiscard]] bool canShare() const { return bool(m_deps.openUrl); }
    /** The address that shares a message: a new mail with its subject and its share text. */
    [[nodiscard]] static QUrl shareAddress(const older::Message &message);

    /** The sent time as the detail and a quoted message write it, in the store's zone. */
    [[nodiscard]] static QString sentText(const older::Message &message, const QTimeZone &storeZone);

    Q_INVOKABLE void deleteMessage();
    Q_INVOKABLE void nextMessage();
    Q_INVOKABLE void previousMessage();
    /** Back to the list on a phone; a tablet always shows a message. */
    Q_INVOKABLE void close();
    Q_INVOKABLE void reply();
    Q_INVOKABLE void replyAll();
    Q_INVOKABLE void forward();
    /** The Reply button: opens the reply menu, or closes it when it shows already. */
    Q_INVOKABLE void openReplyMenu();
    Q_INVOKABLE void closeReplyMenu();
    /** Shares the shown message's share text, when it may be shared. */
    Q_INVOKABLE void share();

Q_SIGNALS:
    void detailChanged();
    void replyMenuChanged();

private:
    [[nodiscard]] std::optional<older::Message> message() const;
    void fetchBody(const older::Message &message);
    void answer(int kind);

    Dependencies m_deps;
    Delegate m_delegate;
    ScreenRequest m_body;
    int m_index = -1;
    bool m_inTrash = false;
    PopoverMenuController m_replyMenu;
    bool m_replyMenuShown = false;
    QString m_folderTitle;
    /** Bodies fetched, by message id. */
    std::map<QString, QString> m_bodies;
    QString m_bodyLoading;
};

} // namespace kv
