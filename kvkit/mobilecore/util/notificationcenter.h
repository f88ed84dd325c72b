#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace kv {

enum class NotificationConstants;

/** One posted notification: its name, the object that posted it (may be none) and its details. */
struct Notification {
    QString name;
    QPointer<QObject> object;
    QVariantMap userInfo;
};

/**
 * Named notifications between components that do not know each other, delivered as a Qt signal on the
 * main thread: a post made there reaches observers before it returns, a post from another thread is
 * queued to the main thread.
 */
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    /**
     * The app's centre, as the object graph set it; asking before that throws std::logic_error. The kit
     * never asks: whoever posts or observes is given the centre.
     */
    [[nodiscard]] static NotificationCenter &defaultCenter();
    /** Set once by whoever built the centre; a second, different one throws std::logic_error. */
    static void setDefaultCenter(NotificationCenter *center);
    /** The owner lets go of its centre (a centre that goes also lets go of itself). */
    static void clearDefaultCenter(const NotificationCenter *center);

    explicit NotificationCenter(QObject *parent = nullptr);
    ~NotificationCenter() override;

    void post(const QString &name, QObject *object = nullptr, const QVariantMap &userInfo = {});
    void post(NotificationConstants name, QObject *object = nullptr, const QVariantMap &userInfo = {});

    /** Calls `handler` with each notification of that name while `context` lives (in `context`'s thread). */
    QMetaObject::Connection observe(
        const QString &name, const QObject *context, std::function<void(const Notification &)> handler);
    QMetaObject::Connection observe(
        NotificationConstants name, const QObject *context, std::function<void(const Notification &)> handler);

Q_SIGNALS:
    void notified(const kv::Notification &notification);
};

} // namespace kv
