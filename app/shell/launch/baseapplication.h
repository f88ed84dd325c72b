#pragma once

#include <QObject>

#include <functional>

namespace kv {

/** The base of the application delegate: the push-token registration count and the auto-pickup reset. */
class BaseApplication : public QObject {
    Q_OBJECT

public:
    explicit BaseApplication(QObject *parent = nullptr);
    ~BaseApplication() override;

    /** Failed attempts to register the push token with the server in this run. */
    [[nodiscard]] int pushRegisterRepeatCount() const { return m_pushRegisterRepeatCount; }
    void setPushRegisterRepeatCount(int count) { m_pushRegisterRepeatCount = count; }

    /** Empties the shared auto-trade list (when the app has one). */
    void unloadAutoPickups();
    void setUnloadAutoPickups(std::function<void()> hook) { m_unloadAutoPickups = std::move(hook); }

private:
    int m_pushRegisterRepeatCount = 0;
    std::function<void()> m_unloadAutoPickups;
};

} // namespace kv
