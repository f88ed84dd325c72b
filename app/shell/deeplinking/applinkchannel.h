#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

class QLocalServer;
class QLocalSocket;

namespace kv {

/**
 * The app's local command channel: the first running instance listens on a socket only its user may
 * open; a later start (the desktop's `kelvaro://` handler, an intent continued in the app) or the push
 * bridge hands it a link, a user activity or a push payload and exits. Each message is one JSON object on
 * one line: {"url": "..."}, {"activity": "..."} or {"push": {...}}.
 */
class AppLinkChannel final : public QObject {
    Q_OBJECT

public:
    /** Largest message a sender may hand over; a longer one is dropped with its connection. */
    static constexpr qsizetype maxMessageBytes = qsizetype{64} * 1024;

    explicit AppLinkChannel(QString serverName, QObject *parent = nullptr);
    ~AppLinkChannel() override;

    /** The channel's name for the signed-in desktop user. */
    [[nodiscard]] static QString defaultServerName();

    /**
     * Starts listening. False when another instance already listens on the name; a socket left by an
     * instance that died is removed and taken over.
     */
    [[nodiscard]] bool listen();
    [[nodiscard]] bool isListening() const;
    /** Another instance answers on `serverName`. */
    [[nodiscard]] static bool isAnswering(const QString &serverName);

    /** Hands a link to the instance listening on `serverName`; false when none took it. */
    [[nodiscard]] static bool sendUrl(const QString &serverName, const QUrl &url, int timeoutMs = 3000);
    /** Hands a user activity's type to the instance listening on `serverName`; false when none took it. */
    [[nodiscard]] static bool sendActivity(
        const QString &serverName, const QString &activityType, int timeoutMs = 3000);
    /** Hands a push payload to the instance listening on `serverName`; false when none took it. */
    [[nodiscard]] static bool sendPush(const QString &serverName, const QVariantMap &payload, int timeoutMs = 3000);

Q_SIGNALS:
    void urlReceived(const QUrl &url);
    void activityReceived(const QString &activityType);
    void pushReceived(const QVariantMap &payload);

private:
    static bool send(const QString &serverName, const QByteArray &line, int timeoutMs);
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void dispatch(const QByteArray &line);

    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace kv
