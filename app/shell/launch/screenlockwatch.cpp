#include "shell/launch/screenlockwatch.h"

#include "shell/shelllog.h"

using namespace Qt::StringLiterals;

namespace kv {

ScreenLockWatch::ScreenLockWatch(const std::function<QDBusConnection()> &bus, QObject *parent) : QObject(parent)
{
    QDBusConnection connection = bus ? bus() : QDBusConnection(QString());
    if (!connection.isConnected()) {
        qCInfo(lcShell, "no session bus: the screen lock is not followed");
        return;
    }
    // A signal is matched by its sender's well-known name: the bus daemon hands out that name to one process
    // at a time, so another program on the bus cannot lock or unlock the screen for this one.
    const auto listen = [&](const char *service, const char *path) {
        const QString name = QString::fromLatin1(service);
        return connection.connect(
            name, QString::fromLatin1(path), name, u"ActiveChanged"_s, this, SLOT(onActiveChanged(bool)));
    };
    const bool freedesktop = listen(freedesktopService, freedesktopPath);
    const bool gnome = listen(gnomeService, gnomePath);
    m_listening = freedesktop && gnome;
}

ScreenLockWatch::~ScreenLockWatch() = default;

void ScreenLockWatch::onActiveChanged(bool active)
{
    if (active == m_locked)
        return;
    m_locked = active;
    Q_EMIT lockedChanged(active);
}

} // namespace kv
