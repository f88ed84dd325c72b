#pragma once

#include <QObject>
#include <QPointer>

namespace kv {

class KVUIApplicationIdle;

/**
 * Watches the application's input and reports every touch that begins (a mouse press counts as one)
 * and every key pressed to the inactivity timer. Installed as an event filter on the application object.
 */
class KVUIApplication final : public QObject {
    Q_OBJECT

public:
    explicit KVUIApplication(QObject *parent = nullptr);
    ~KVUIApplication() override;

    /** Not owned; none stops the reporting. */
    void setApplicationIdleDelegate(KVUIApplicationIdle *delegate) { m_idleDelegate = delegate; }
    [[nodiscard]] KVUIApplicationIdle *applicationIdleDelegate() const { return m_idleDelegate; }

    /** Starts watching the application's events. */
    void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KVUIApplicationIdle *m_idleDelegate = nullptr;
    bool m_installed = false;
};

} // namespace kv
