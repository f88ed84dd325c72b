#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace kv {

/** How a sender reaches the listener of the link channel. */
struct AppLinkHandover {
    int timeoutMs = 3000;
    /** The user the listener must run as; this process's user unless given. */
    std::optional<uint> owner;
};

/**
 * The app's local command channel: the first running instance listens on a socket in the user's runtime
 * folder; a later start (the desktop's `kelvaro://` handler, an intent continued in the app, a plain start)
 * or the push bridge hands it a link, a user activity, a push payload or a request to come to the front,
 * and exits. Each message is one JSON object on one line: {"url": "..."}, {"activity": "..."},
 * {"push": {...}} or {"show": true}.
 *
 * Both ends check who is at the other end: the listener drops a connection from another user, and a
 * sender hands nothing to a listener of another user.
 */
class AppLinkChannel final : public QObject {
    Q_OBJECT

public:
    /** Largest message a sender may hand over; a longer one is dropped with its connection. */
    static constexpr qsizetype maxMessageBytes = qsizetype{64} * 1024;

    /** Who answers on a channel. */
    enum class Peer { none, sameUser, otherUser };
    /** What a start made of the channel (see openOrHandOver). */
    enum class Opening { listening, handedOver, refused, unavailable };

    using Handover = AppLinkHandover;

    /** A channel whose peers must be this process's user. */
    explicit AppLinkChannel(QString serverName, QObject *parent = nullptr);
    /** A channel whose peers must be the user `owner`. */
    AppLinkChannel(QString serverName, uint owner, QObject *parent = nullptr);
    ~AppLinkChannel() override;

    /** The user this process runs as. */
    [[nodiscard]] static uint currentUid();

    /**
     * The channel's socket for this user: "kelvaro-links-<uid>" in the runtime folder ($XDG_RUNTIME_DIR).
     * None when there is no such folder, or it is not this user's own and closed to everyone else;
     * `problem` then says why.
     */
    [[nodiscard]] static std::optional<QString> defaultServerName(QString *problem = nullptr);

    /**
     * Starts listening. False when someone already answers on the name (errorString() says whether it is
     * another user); a socket left by an instance that died is removed and taken over.
     */
    [[nodiscard]] bool listen();
    [[nodiscard]] bool isListening() const;
    /** Why the last listen() or openOrHandOver() did not end in listening or handing over. */
    [[nodiscard]] const QString &errorString() const { return m_error; }

    /**
     * Listens, or, when an instance of this user already does, hands it `message` (one of the *Message
     * texts): handedOver when it took it, refused when it did not. unavailable when the channel can be
     * neither owned nor reached (another user holds it, the socket cannot be made); errorString() says why.
     */
    [[nodiscard]] Opening openOrHandOver(const QByteArray &message, Handover handover = {});

    /** Who answers on `serverName`; a listener that cannot be asked counts as none. */
    [[nodiscard]] static Peer peerAt(const QString &serverName, Handover handover = {});

    [[nodiscard]] static QByteArray urlMessage(const QUrl &url);
    [[nodiscard]] static QByteArray activityMessage(const QString &activityType);
    [[nodiscard]] static QByteArray pushMessage(const QVariantMap &payload);
    /** A plain start's message: the running instance comes to the front. */
    [[nodiscard]] static QByteArray showMessage();

    /**
     * Hands a message to the instance of the handover's user listening on `serverName`; false when none
     * took it (no listener, another user's, a message over the limit).
     */
    [[nodiscard]] static bool send(const QString &serverName, const QByteArray &message, Handover handover = {});
    [[nodiscard]] static bool sendUrl(const QString &serverName, const QUrl &url, Handover handover = {});
    [[nodiscard]] static bool sendActivity(
        const QString &serverName, const QString &activityType, Handover handover = {});
    [[nodiscard]] static bool sendPush(const QString &serverName, const QVariantMap &payload, Handover handover = {});

Q_SIGNALS:
    void urlReceived(const QUrl &url);
    void activityReceived(const QString &activityType);
    void pushReceived(const QVariantMap &payload);
    /** A later plain start asked this instance to come to the front. */
    void showRequested();

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void dispatch(const QByteArray &line);

    QString m_name;
    uint m_owner;
    QString m_error;
    QLocalServer *m_server = nullptr;
};

/** The user at the other end of a connected local socket; none when the system does not tell. */
[[nodiscard]] std::optional<uint> localSocketPeerUid(qintptr socketDescriptor);

} // namespace kv
