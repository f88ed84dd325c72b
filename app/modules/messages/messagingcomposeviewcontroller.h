#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "messaginganalytics.h"
#include "messagingrecipientscontroller.h"

#include "uicomponents/scene/screenrequest.h"

#include <memory>
#include <optional>

namespace kv {

class KVDataCache;
class PhotoCache;

/**
 * The one screen on which messages are written: a new message, a reply, reply to all or forward, or a
 * message to one coworker. Recipients are chosen on the recipient chooser it makes over the store's
 * contacts. A send that fails keeps everything typed and says why; only a send the server took closes the
 * screen.
 */
class MessagingComposeViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the message screens open the compose screen")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString recipientsText READ recipientsText NOTIFY recipientsChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY draftChanged)
    Q_PROPERTY(QString body READ body WRITE setBody NOTIFY draftChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY stateChanged)
    Q_PROPERTY(bool canChangeRecipients READ canChangeRecipients CONSTANT)
    Q_PROPERTY(bool sending READ sending NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool isReply READ isReply CONSTANT)
    Q_PROPERTY(bool chooserShown READ chooserShown NOTIFY chooserChanged)
    /** The recipient chooser while it is open, made afresh each time; null otherwise. */
    Q_PROPERTY(kv::MessagingRecipientsController *recipientsChooser READ recipientsChooser NOTIFY chooserChanged)

public:
    struct Draft {
        QString title;
        QString subject;
        QString body;
        QStringList recipients;
        std::optional<QString> replyToId;
        /** Shown for a recipient the directory does not know. */
        QString defaultRecipientName;
    };
    struct Dependencies {
        QPointer<KVDataCache> cache;
        QString ownId;
        /** Employee permission to choose recipients; without it only the prefilled ones can be used. */
        bool canChangeRecipients = false;
        /** The store has a schedule module: the chooser starts on the schedules. */
        bool offersSchedules = true;
        /** The coworkers' photos on the chooser; none: initials only. */
        std::shared_ptr<PhotoCache> photos;
        /** Where the compose screen and the chooser are recorded as they open; none records nothing. */
        std::shared_ptr<MessagingAnalytics> analytics;
    };

    MessagingComposeViewController(Dependencies deps, Draft draft, QObject *parent = nullptr);
    ~MessagingComposeViewController() override;

    [[nodiscard]] QString title() const { return m_draft.title; }
    [[nodiscard]] QString recipientsText() const;
    [[nodiscard]] QStringList recipients() const { return m_draft.recipients; }
    [[nodiscard]] QString subject() const { return m_draft.subject; }
    void setSubject(const QString &subject);
    [[nodiscard]] QString body() const { return m_draft.body; }
    void setBody(const QString &body);
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] bool canChangeRecipients() const { return m_deps.canChangeRecipients; }
    [[nodiscard]] bool sending() const { return m_send.isBusy(); }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] bool isReply() const { return m_draft.replyToId.has_value(); }
    [[nodiscard]] const std::optional<QString> &replyToId() const { return m_draft.replyToId; }

    /** Whether a subject of that text may stand: a change past the limit is refused whole. */
    Q_INVOKABLE bool acceptsSubject(const QString &text) const;
    /** Sends what is typed; a subject of white space goes as "NoSubject". */
    Q_INVOKABLE void send();
    Q_INVOKABLE void cancel();

    // ---- the recipient chooser

    [[nodiscard]] bool chooserShown() const { return m_chooser != nullptr; }
    [[nodiscard]] MessagingRecipientsController *recipientsChooser() const { return m_chooser; }
    /** Opens the chooser on the draft's recipients; its Done takes the choice, its Cancel drops it. */
    Q_INVOKABLE void openChooser();

Q_SIGNALS:
    void recipientsChanged();
    void draftChanged();
    void stateChanged();
    void chooserChanged();
    /** The server took the message. */
    void sent();
    void cancelled();

private:
    void closeChooser();
    [[nodiscard]] std::optional<QString> nameOf(const QString &id) const;

    Dependencies m_deps;
    Draft m_draft;
    QString m_error;
    ScreenRequest m_send;
    QPointer<MessagingRecipientsController> m_chooser;
};

} // namespace kv
