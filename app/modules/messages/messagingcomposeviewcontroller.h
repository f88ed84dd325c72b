#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "messagerecipientchooser.h"
#include "messaginganalytics.h"

#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <memory>
#include <optional>

namespace kv {

class KVDataCache;

/** One row of the recipient chooser: a schedule or a coworker, and whether it is chosen. */
struct MessageRecipientRow {
    Q_GADGET
    QML_VALUE_TYPE(messageRecipientRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(bool isSchedule MEMBER isSchedule CONSTANT)
    Q_PROPERTY(bool chosen MEMBER chosen CONSTANT)
public:
    /** The contact's id, or the schedule's name. */
    QString key;
    QString title;
    QString detail;
    QString initials;
    bool isSchedule = false;
    bool chosen = false;

    [[nodiscard]] QString diffIdentifier() const
    {
        return isSchedule ? QStringLiteral("s") + key : QStringLiteral("c") + key;
    }
    bool operator==(const MessageRecipientRow &) const = default;
};

/**
 * The one screen on which messages are written: a new message, a reply, reply to all or forward, or a
 * message to one coworker. Recipients are chosen on the recipient chooser over the store's contacts. A
 * send that fails keeps everything typed and says why; only a send the server took closes the screen.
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
    Q_PROPERTY(int chooserSegment READ chooserSegment WRITE setChooserSegment NOTIFY chooserChanged)
    Q_PROPERTY(bool offersSchedules READ offersSchedules CONSTANT)
    Q_PROPERTY(QString chooserSearch READ chooserSearch WRITE setChooserSearch NOTIFY chooserChanged)
    Q_PROPERTY(QAbstractItemModel *chooserRows READ chooserRows CONSTANT)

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

    [[nodiscard]] bool chooserShown() const { return m_chooser.has_value(); }
    [[nodiscard]] int chooserSegment() const { return m_segment; }
    void setChooserSegment(int segment);
    [[nodiscard]] bool offersSchedules() const { return m_deps.offersSchedules; }
    [[nodiscard]] QString chooserSearch() const { return m_search; }
    void setChooserSearch(const QString &text);
    [[nodiscard]] QAbstractItemModel *chooserRows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<MessageRecipientRow> &chooserRowModel() const { return m_rows; }
    Q_INVOKABLE void openChooser();
    Q_INVOKABLE void toggleChooserRow(const QString &key, bool isSchedule);
    /** Done takes the choice; Cancel leaves the recipients as they were. */
    Q_INVOKABLE void closeChooser(bool done);

Q_SIGNALS:
    void recipientsChanged();
    void draftChanged();
    void stateChanged();
    void chooserChanged();
    /** The server took the message. */
    void sent();
    void cancelled();

private:
    void rebuildChooserRows();
    [[nodiscard]] std::optional<QString> nameOf(const QString &id) const;

    Dependencies m_deps;
    Draft m_draft;
    QString m_error;
    ScreenRequest m_send;
    std::optional<MessageRecipientChooser> m_chooser;
    int m_segment = 0;
    QString m_search;
    GadgetListModel<MessageRecipientRow> m_rows;
};

/** The text folded for a search: without case and without accents. */
[[nodiscard]] QString messagingSearchFold(const QString &text);

} // namespace kv
