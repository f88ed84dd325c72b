#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace kv {

/**
 * Whether the desktop's screen is locked, as the session bus says: the screen saver services' `ActiveChanged`
 * signal (the freedesktop name, and GNOME's own). Only the process that owns the service's name is heard; any
 * other sender of the same signal changes nothing. Without a bus or a service the screen never reads locked.
 */
class ScreenLockWatch final : public QObject {
    Q_OBJECT

public:
    /** The services listened to, each at its object path, under an interface of the same name. */
    static constexpr const char *freedesktopService = "org.freedesktop.ScreenSaver";
    static constexpr const char *freedesktopPath = "/org/freedesktop/ScreenSaver";
    static constexpr const char *gnomeService = "org.gnome.ScreenSaver";
    static constexpr const char *gnomePath = "/org/gnome/ScreenSaver";

    /** Listens on the bus `bus` gives, asked for at once. */
    explicit ScreenLockWatch(const std::function<QDBusConnection()> &bus, QObject *parent = nullptr);
    ~ScreenLockWatch() override;

    [[nodiscard]] bool isLocked() const { return m_locked; }
    /** The bus was there and both signals are listened to. */
    [[nodiscard]] bool isListening() const { return m_listening; }

Q_SIGNALS:
    void lockedChanged(bool locked);

private Q_SLOTS:
    void onActiveChanged(bool active);

private:
    bool m_locked = false;
    bool m_listening = false;
};

} // namespace kv
