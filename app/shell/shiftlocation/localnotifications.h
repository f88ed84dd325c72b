#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace kv {

/** A local notification waiting for its moment. */
struct LocalNotificationRequest {
    QString identifier;
    QString title;
    QString body;
    int badge = 0;
    QDateTime fireDate;
};

/**
 * Local notifications of the app: requests wait for their moment and are then handed to `present`
 * (the desktop's notification service when there is one). Adding a request with an identifier already
 * pending replaces it.
 */
class LocalNotificationCenter final : public QObject {
    Q_OBJECT

public:
    using Presenter = std::function<void(const LocalNotificationRequest &)>;

    explicit LocalNotificationCenter(Presenter present, QObject *parent = nullptr);
    ~LocalNotificationCenter() override;

    void add(const LocalNotificationRequest &request);
    void removePendingNotificationRequests(const QStringList &identifiers);
    void removeAllPendingNotificationRequests();
    [[nodiscard]] QList<LocalNotificationRequest> pendingNotificationRequests() const;

private:
    struct Pending {
        LocalNotificationRequest request;
        std::unique_ptr<QTimer> timer;
    };
    Presenter m_present;
    QHash<QString, std::shared_ptr<Pending>> m_pending;
};

} // namespace kv
