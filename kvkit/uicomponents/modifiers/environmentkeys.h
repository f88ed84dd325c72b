#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>

#include <functional>
#include <optional>

class QQmlEngine;
class QQuickItem;

namespace kv {

/**
 * The store's time-zone name and whether the network is reachable, carried down the item tree of the
 * declarative screens. A value set on an item holds for it and every item under it:
 *
 *     Item { KVEnvironment.clientTimeZone: "Europe/Berlin" }
 *     Text { text: KVEnvironment.isReachable ? "" : "Offline" }
 *
 * Where no item above sets one, each read asks the app afresh (the session's store zone, the network
 * monitor), so a store switch shows in the next read.
 */
class KVEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached to an item as KVEnvironment")
    QML_ATTACHED(kv::KVEnvironment)

    Q_PROPERTY(QString clientTimeZone READ clientTimeZone WRITE setClientTimeZone RESET resetClientTimeZone NOTIFY
            clientTimeZoneChanged)
    Q_PROPERTY(bool isReachable READ isReachable WRITE setReachable RESET resetReachable NOTIFY isReachableChanged)

public:
    /** What a read answers where no item sets a value; either may be empty (an empty zone, reachable). */
    struct Defaults {
        std::function<QString()> clientTimeZone;
        std::function<bool()> isReachable;
    };
    /** The app's answers for the items of `engine`. */
    static void setDefaults(QQmlEngine *engine, Defaults defaults);

    explicit KVEnvironment(QObject *attachee = nullptr);
    ~KVEnvironment() override;

    [[nodiscard]] static KVEnvironment *qmlAttachedProperties(QObject *object);

    [[nodiscard]] QString clientTimeZone() const;
    void setClientTimeZone(const QString &zone);
    void resetClientTimeZone();
    [[nodiscard]] bool isReachable() const;
    void setReachable(bool reachable);
    void resetReachable();

Q_SIGNALS:
    void clientTimeZoneChanged();
    void isReachableChanged();

private:
    /** The value of the nearest item at or above the attachee that sets one, or none. */
    template <typename T> std::optional<T> inherited(std::optional<T> KVEnvironment::*value) const;
    [[nodiscard]] const Defaults *defaults() const;
    /** Emits `changed` here and on every item below that reads the key. */
    void notifyBelow(void (KVEnvironment::*changed)());

    QPointer<QQuickItem> m_item;
    std::optional<QString> m_clientTimeZone;
    std::optional<bool> m_reachable;
};

} // namespace kv
