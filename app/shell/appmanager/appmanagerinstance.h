#pragma once

#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>

namespace kv {

class KVAppManager;
class NotificationCenter;

/**
 * The app's shared app manager. When cached data is cleared ("KVAppDidCleanCachedData": store switch,
 * logout, server change) the instance is dropped and the next read makes a fresh one; holders of the
 * old one keep it.
 */
class AppManagerInstance final : public QObject {
    Q_OBJECT

public:
    using Factory = std::function<std::shared_ptr<KVAppManager>()>;

    AppManagerInstance(Factory factory, NotificationCenter &notifications, QObject *parent = nullptr);
    ~AppManagerInstance() override;

    [[nodiscard]] std::shared_ptr<KVAppManager> current();
    /** Drops the instance; the next current() makes a new one. */
    void reset();

private:
    Factory m_factory;
    QMutex m_mutex;
    std::shared_ptr<KVAppManager> m_current;
};

} // namespace kv
