/*
 * Lets one instance per user own a local socket and lets later starts pass it their message.
 * openOrHandOver tries to listen first and becomes a sender only when that fails. On the listening
 * side data runs from acceptConnections through readFrom, which cuts the stream into lines, to
 * dispatch, which parses a line and emits at most one signal. Both sides compare the peer's user
 * id before any message is written or read. m_error carries the reason from listen to
 * openOrHandOver, which clears or replaces it as its own result requires.
 */
#include "shell/deeplinking/applinkchannel.h"

#include "shell/deeplinking/deeplinkingmodule.h"
#include "shell/shelllog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Used only for listen()'s question whether anyone answers; openOrHandOver asks again with the
// caller's own timeout, 3000 ms by default.
constexpr int appLinkProbeTimeoutMs = 500;

uint appLinkOwner(const AppLinkChannel::Handover &handover)
{
    return handover.owner.value_or(AppLinkChannel::currentUid());
}

// Compact JSON holds no raw line break, and one inside a string is escaped, so the line end that
// send() adds can only mean the end of the message.
QByteArray appLinkLine(const QJsonObject &message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

} // namespace

std::optional<uint> localSocketPeerUid(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel supplies these credentials, not the peer's own data. An answer of another size
    // counts as unknown, so a half-filled struct is not read as a user id.
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return std::nullopt;
    return uint(credentials.uid);
}

AppLinkChannel::AppLinkChannel(QString serverName, QObject *parent)
    : AppLinkChannel(std::move(serverName), currentUid(), parent)
{
}

AppLinkChannel::AppLinkChannel(QString serverName, uint owner, QObject *parent)
    : QObject(parent), m_name(std::move(serverName)), m_owner(owner)
{
}

AppLinkChannel::~AppLinkChannel() = default;

uint AppLinkChannel::currentUid()
{
    return uint(::getuid());
}

// The checks run from existence to owner to mode, and the first that fails supplies the reason.
// Nothing is created here; only the path is put together.
std::optional<QString> AppLinkChannel::defaultServerName(QString *problem)
{
    const auto fail = [problem](const QString &why) -> std::optional<QString> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    // Without the variable Qt makes a private folder of its own and checks whose it is.
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return fail(u"there is no runtime folder for this user"_s);
    // The socket is only as private as its folder: the folder must be this user's and closed to others.
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link fails here even when it points to a
    // proper folder.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return fail(u"the runtime folder %1 is not a folder"_s.arg(folder));
    if (uint(info.st_uid) != currentUid())
        return fail(u"the runtime folder %1 belongs to another user"_s.arg(folder));
    // Any group or other bit is enough to refuse: 0700 passes, while 0750 leaves 050 after the
    // mask and fails.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return fail(u"the runtime folder %1 is open to other users"_s.arg(folder));
    return folder + u"/kelvaro-links-"_s + QString::number(currentUid());
}

bool AppLinkChannel::isListening() const
{
    return m_server && m_server->isListening();
}

AppLinkChannel::Peer AppLinkChannel::peerAt(const QString &serverName, Handover handover)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (!probe.waitForConnected(handover.timeoutMs))
        return Peer::none;
    // Read before abort(), which closes the descriptor the question needs.
    const std::optional<uint> uid = localSocketPeerUid(probe.socketDescriptor());
    probe.abort();
    // A listener that does not say who it is counts as a stranger.
    return uid == appLinkOwner(handover) ? Peer::sameUser : Peer::otherUser;
}

bool AppLinkChannel::listen()
{
    if (isListening())
        return true;
    m_error.clear();
    // Built once and kept across failed attempts, so a retry does not connect newConnection a
    // second time.
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &AppLinkChannel::acceptConnections);
    }
    // Listening with access options replaces an existing socket file, so ask first whether anyone
    // answers on it.
    switch (peerAt(m_name, {appLinkProbeTimeoutMs, m_owner})) {
    case Peer::sameUser:
        m_error = u"another instance listens on the link channel"_s;
        return false;
    case Peer::otherUser:
        m_error = u"another user holds the link channel"_s;
        return false;
    case Peer::none:
        break;
    }
    if (m_server->listen(m_name))
        return true;
    // Only an address in use leads to removing the file; other errors, such as a missing folder,
    // are reported as they are.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answers: an earlier instance died without removing its socket.
        QLocalServer::removeServer(m_name);
        if (m_server->listen(m_name))
            return true;
    }
    m_error = u"the link channel could not be opened: "_s + m_server->errorString();
    return false;
}

AppLinkChannel::Opening AppLinkChannel::openOrHandOver(const QByteArray &message, Handover handover)
{
    if (listen())
        return Opening::listening;
    // The channel's own user replaces whatever owner the caller set; only the timeout is taken
    // from the argument.
    handover.owner = m_owner;
    // Asked again because listen() returns the same false for an instance of this user, a stranger
    // and a socket error.
    switch (peerAt(m_name, handover)) {
    case Peer::sameUser:
        if (send(m_name, message, handover)) {
            // The failed listen() left its reason here, and a completed handover is no error.
            m_error.clear();
            return Opening::handedOver;
        }
        m_error = u"the running instance did not take what this start carries"_s;
        return Opening::refused;
    case Peer::otherUser:
        m_error = u"another user holds the link channel"_s;
        return Opening::unavailable;
    case Peer::none:
        break;
    }
    // The reason from listen() is more exact than this general one, so it is kept when there is
    // one.
    if (m_error.isEmpty())
        m_error = u"the link channel could not be opened"_s;
    return Opening::unavailable;
}

QByteArray AppLinkChannel::urlMessage(const QUrl &url)
{
    // Fully encoded, so that the strict parse in dispatch() accepts the text at the other end.
    return appLinkLine({{u"url"_s, url.toString(QUrl::FullyEncoded)}});
}

QByteArray AppLinkChannel::activityMessage(const QString &activityType)
{
    return appLinkLine({{u"activity"_s, activityType}});
}

QByteArray AppLinkChannel::pushMessage(const QVariantMap &payload)
{
    return appLinkLine({{u"push"_s, QJsonObject::fromVariantMap(payload)}});
}

QByteArray AppLinkChannel::showMessage()
{
    return appLinkLine({{u"show"_s, true}});
}

bool AppLinkChannel::send(const QString &serverName, const QByteArray &message, Handover handover)
{
    // The limit counts the message without its line end: 65536 bytes still go out, 65537 do not.
    if (message.size() > maxMessageBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(handover.timeoutMs))
        return false;
    // A link may carry personal data: it goes only to a listener of the same user.
    if (localSocketPeerUid(socket.socketDescriptor()) != appLinkOwner(handover)) {
        qCWarning(lcShell) << "link channel: the listener is not this user's; nothing was handed over";
        socket.abort();
        return false;
    }
    socket.write(message);
    socket.write("\n");
    if (!socket.waitForBytesWritten(handover.timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(handover.timeoutMs);
    // True means the bytes were written to the socket; the protocol has no reply, so it does not
    // tell what the listener did with them.
    return true;
}

bool AppLinkChannel::sendUrl(const QString &serverName, const QUrl &url, Handover handover)
{
    return send(serverName, urlMessage(url), handover);
}

bool AppLinkChannel::sendActivity(const QString &serverName, const QString &activityType, Handover handover)
{
    return send(serverName, activityMessage(activityType), handover);
}

bool AppLinkChannel::sendPush(const QString &serverName, const QVariantMap &payload, Handover handover)
{
    return send(serverName, pushMessage(payload), handover);
}

void AppLinkChannel::acceptConnections()
{
    // Takes all waiting connections in one go, since several may have queued up before this slot
    // runs.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (localSocketPeerUid(socket->socketDescriptor()) != m_owner) {
            qCWarning(lcShell) << "link channel: a connection from another user was refused";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Heard by the channel itself: a socket that goes with it reads nothing into a channel half gone.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // Complete lines go first, then the rest: if "A", a line end and "B" arrive before the
            // hang-up, A is dispatched before B.
            readFrom(socket);
            // A last message may end without a line end when the sender hangs up.
            if (socket->isOpen() && socket->bytesAvailable() > 0)
                dispatch(socket->readAll().trimmed());
            // Deferred, because this runs inside a signal of the same socket.
            socket->deleteLater();
        });
        // Bytes that arrived before the connections above were made may bring no further
        // readyRead, so they are fetched by hand.
        readFrom(socket);
    }
}

// An unfinished line stays in the socket's buffer until a later call finds its end, so a message
// may arrive in pieces.
void AppLinkChannel::readFrom(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        // One byte more than the limit leaves room for the line end: a message of 65536 bytes fits
        // with it, and a longer one comes back cut, without "\n" at its end.
        const QByteArray line = socket->readLine(maxMessageBytes + 1);
        if (!line.endsWith('\n')) {
            qCWarning(lcShell) << "link channel: a message over the size limit was dropped";
            socket->abort();
            return;
        }
        dispatch(line.trimmed());
    }
    // Bounds a line whose end has not come yet. Exactly 65536 waiting bytes are still allowed, as
    // the next one may be the line end.
    if (socket->bytesAvailable() > maxMessageBytes) {
        qCWarning(lcShell) << "link channel: a message over the size limit was dropped";
        socket->abort();
    }
}

// The kinds are tried in a fixed order and the first match ends the search: an object with both
// "url" and "show" is treated as a link. An invalid link is dropped and does not fall through to
// the other kinds.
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
    // Only the JSON value true counts; 1 or the string "true" ends in the warning below.
    if (message.value("show"_L1) == QJsonValue(true)) {
        qCInfo(lcShell) << "link channel: a later start asked for the window";
        Q_EMIT showRequested();
        return;
    }
    qCWarning(lcShell) << "link channel: a message of no known kind was dropped";
}

} // namespace kv
