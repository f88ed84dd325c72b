#pragma once

// A D-Bus session bus of the test's own, with a stand-in notification service on it: the notifier's tests
// need neither the machine's bus nor a notification daemon.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QVariantMap>

namespace kv::test {

/** A private bus daemon, ended with the object. Not usable when the daemon program is missing. */
class PrivateBus {
public:
    PrivateBus()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty())
            return;
        m_daemon.start(program,
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(10000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {}
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString &name : m_names)
            QDBusConnection::disconnectFromBus(name);
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000))
                m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    [[nodiscard]] bool isUsable() const { return !m_address.isEmpty(); }

    /** A new connection to this bus under `name`. */
    QDBusConnection connect(const QString &name)
    {
        m_names << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

/** Sends one of the notification service's signals from `bus`, whoever owns that connection. */
inline void sendNotificationSignal(QDBusConnection &bus, const QString &name, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"), name);
    message.setArguments(arguments);
    bus.send(message);
}

/** Records each notification it is asked to show; the test presses buttons through it. */
class FakeNotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
        uint replaces;
    };

    explicit FakeNotificationService(QDBusConnection bus) : m_bus(std::move(bus))
    {
        m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportAllSlots);
        m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    QList<Shown> shown;
    /** What GetCapabilities answers. */
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};

    void invokeAction(uint id, const QString &action) { emitSignal(QStringLiteral("ActionInvoked"), {id, action}); }
    void close(uint id, uint reason) { emitSignal(QStringLiteral("NotificationClosed"), {id, reason}); }

public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities; }

    uint Notify(const QString &, uint replaces, const QString &, const QString &summary, const QString &body,
        const QStringList &actions, const QVariantMap &, int)
    {
        const uint id = replaces ? replaces : ++m_last;
        shown.append({id, summary, body, actions, replaces});
        return id;
    }

private:
    void emitSignal(const QString &name, const QVariantList &arguments)
    {
        sendNotificationSignal(m_bus, name, arguments);
    }

    QDBusConnection m_bus;
    uint m_last = 0;
};

} // namespace kv::test
