#include "shell/deeplinking/applinkchannel.h"

#include "shell/deeplinking/deeplinkingmodule.h"
#include "shell/shelllog.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>

using namespace Qt::StringLiterals;

namespace kv {

AppLinkChannel::AppLinkChannel(QString serverName, QObject *parent) : QObject(parent), m_name(std::move(serverName))
{
}

AppLinkChannel::~AppLinkChannel() = default;

QString AppLinkChannel::defaultServerName()
{
    // The socket lives in the shared temporary folder: name it per user so two desktop users never meet.
    const QByteArray user = qEnvironmentVariable("USER").toUtf8();
    const QByteArray digest = QCryptographicHash::hash(user, QCryptographicHash::Sha256).toHex().left(16);
    return u"kelvaro-links-"_s + QString::fromLatin1(digest);
}

bool AppLinkChannel::isListening() const
{
    return m_server && m_server->isListening();
}

bool AppLinkChannel::isAnswering(const QString &serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (!probe.waitForConnected(500))
        return false;
    probe.abort();
    return true;
}

bool AppLinkChannel::listen()
{
    if (isListening())
        return true;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &AppLinkChannel::acceptConnections);
    }
    // Listening with access options replaces an existing socket file, so ask first whether an
    // instance answers on it.
    if (isAnswering(m_name))
        return false;
    if (m_server->listen(m_name))
        return true;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Nobody answers: an earlier instance died without removing its socket.
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

bool AppLinkChannel::send(const QString &serverName, const QByteArray &line, int timeoutMs)
{
    if (line.size() > maxMessageBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(line);
    socket.write("\n");
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool AppLinkChannel::sendUrl(const QString &serverName, const QUrl &url, int timeoutMs)
{
    const QJsonObject message{{u"url"_s, url.toString(QUrl::FullyEncoded)}};
    return send(serverName, QJsonDocument(message).toJson(QJsonDocument::Compact), timeoutMs);
}

bool AppLinkChannel::sendActivity(const QString &serverName, const QString &activityType, int timeoutMs)
{
    const QJsonObject message{{u"activity"_s, activityType}};
    return send(serverName, QJsonDocument(message).toJson(QJsonDocument::Compact), timeoutMs);
}

bool AppLinkChannel::sendPush(const QString &serverName, const QVariantMap &payload, int timeoutMs)
{
    const QJsonObject message{{u"push"_s, QJsonObject::fromVariantMap(payload)}};
    return send(serverName, QJsonDocument(message).toJson(QJsonDocument::Compact), timeoutMs);
}

void AppLinkChannel::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            readFrom(socket);
            // A last message may end without a line end when the sender hangs up.
            if (socket->isOpen() && socket->bytesAvailable() > 0)
                dispatch(socket->readAll().trimmed());
            socket->deleteLater();
        });
        readFrom(socket);
    }
}

void AppLinkChannel::readFrom(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(maxMessageBytes + 1);
        if (!line.endsWith('\n')) {
            qCWarning(lcShell) << "link channel: a message over the size limit was dropped";
            socket->abort();
            return;
        }
        dispatch(line.trimmed());
    }
    if (socket->bytesAvailable() > maxMessageBytes) {
        qCWarning(lcShell) << "link channel: a message over the size limit was dropped";
        socket->abort();
    }
}

void AppLinkChannel::dispatch(const QByteArray &line)
{
    if (line.isEmpty())
        return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcShell) << "link channel: a message that is not a JSON object was dropped";
        return;
    }
    const QJsonObject message = document.object();
    if (message.value("url"_L1).isString()) {
        const QUrl url(message.value("url"_L1).toString(), QUrl::StrictMode);
        if (!url.isValid()) {
            qCWarning(lcShell) << "link channel: an invalid link was dropped";
            return;
        }
        // The link itself is not logged: its query may carry personal data.
        qCInfo(lcShell) << "link channel: link received, scheme" << url.scheme();
        Q_EMIT urlReceived(url);
        return;
    }
    if (message.value("activity"_L1).isString()) {
        const QString activityType = message.value("activity"_L1).toString();
        qCInfo(lcShell) << "link channel: user activity received," << activityType.size() << "characters";
        Q_EMIT activityReceived(activityType);
        return;
    }
    if (message.value("push"_L1).isObject()) {
        const QVariantMap payload = message.value("push"_L1).toObject().toVariantMap();
        // Only the known kind is logged, never ids or free text of the payload.
        qCInfo(lcShell) << "link channel: push received, kind"
                        << deepLinkingModuleRawValue(
                               deepLinkingModuleFromRawValue(payload.value(u"action_type"_s).toString()));
        Q_EMIT pushReceived(payload);
        return;
    }
    qCWarning(lcShell) << "link channel: a message of no known kind was dropped";
}

} // namespace kv
