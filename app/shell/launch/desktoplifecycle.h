#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace kv {

class KVAppDelegate;

/**
 * The application's lifecycle as a desktop reports it. A phone tells an app that it resigns, goes to the
 * background, comes to the foreground and becomes active; Qt's desktop platforms (X11, Wayland) report only
 * whether one of the app's windows has the focus. Here the app is in front while its window has the focus, is
 * shown (neither hidden nor minimised) and the screen is not locked. Losing any of these is leaving the app,
 * as the phone's home button is: the delegate resigns and enters the background, in that order. Having all
 * of them again is coming back: it enters the foreground (where the inactivity time-out is checked) and
 * becomes active. The first time the app is in front it only becomes active, as after a phone's launch.
 */
class DesktopLifecycle final : public QObject {
    Q_OBJECT

public:
    explicit DesktopLifecycle(KVAppDelegate &delegate, QObject *parent = nullptr);
    ~DesktopLifecycle() override;

    /** Qt's application state: Active while a window of the app has the focus. */
    void setApplicationState(Qt::ApplicationState state);
    /** The app's main window, whose visibility counts from now on; the app is in front only once it shows. */
    void watch(QWindow *window);
    void setScreenLocked(bool locked);

    /** Whether the app is in front by the rule above. */
    [[nodiscard]] bool isInFront() const;

private:
    enum class Phase { launching, inFront, away };

    void update();

    KVAppDelegate &m_delegate;
    Phase m_phase = Phase::launching;
    Qt::ApplicationState m_applicationState = Qt::ApplicationInactive;
    QPointer<QWindow> m_window;
    bool m_watching = false;
    bool m_screenLocked = false;
};

} // namespace kv
