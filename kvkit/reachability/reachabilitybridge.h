#pragma once

#include "reachability/flagpublisher.h"
#include "reachability/networkpath.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace kv {

class NetworkPathSource;

/** Told of reachability changes, on the main thread. */
class ReachabilityBridgeDelegate {
public:
    virtual ~ReachabilityBridgeDelegate();
    virtual void didChanged(bool reachability) = 0;
};

/**
 * The one process-wide observer of the device's network path. Turns path updates
 * into three flags (reachable, cellular based, constrained), publishes every new
 * value to subscribers on the thread that reports it, and tells one delegate and
 * then one callback, on the main thread, when reachability flips.
 *
 * The current path is read synchronously when monitoring starts, so isReachable
 * is right from the first read on instead of false until a first update arrives.
 */
class ReachabilityBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isReachable READ isReachable NOTIFY isReachableAssigned)
    Q_PROPERTY(bool isCellularBased READ isCellularBased NOTIFY isCellularBasedAssigned)
    Q_PROPERTY(bool isConstrained READ isConstrained NOTIFY isConstrainedAssigned)

public:
    /**
     * The process's bridge, as the object graph set it; asking before that throws std::logic_error.
     * The kit never asks: whoever needs the path is given the bridge.
     */
    [[nodiscard]] static ReachabilityBridge &shared();
    /** Set once by whoever built the bridge; a second, different one throws std::logic_error. */
    static void setShared(ReachabilityBridge *bridge);
    /** The owner lets go of its bridge (a bridge that goes also lets go of itself). */
    static void clearShared(const ReachabilityBridge *bridge);

    explicit ReachabilityBridge(std::unique_ptr<NetworkPathSource> source, QObject *parent = nullptr);
    /** Stops monitoring first (the flags go false; delegate and callback are not told). */
    ~ReachabilityBridge() override;

    /** Reads the current path and starts watching; a second call while monitoring does nothing. */
    void startMonitoring();
    /** Assigns false to isReachable, isConstrained and isCellularBased, then stops watching. */
    void stopMonitoring();
    /** Replaces the path source; a monitoring bridge restarts on the new one. */
    void setPathSource(std::unique_ptr<NetworkPathSource> source);

    [[nodiscard]] bool isMonitoring() const { return m_monitoring.load(); }
    [[nodiscard]] bool isReachable() const { return m_reachable.value(); }
    [[nodiscard]] bool isCellularBased() const { return m_cellular.value(); }
    [[nodiscard]] bool isConstrained() const { return m_constrained.value(); }

    /** Held weakly. */
    void setDelegate(std::weak_ptr<ReachabilityBridgeDelegate> delegate);
    [[nodiscard]] std::shared_ptr<ReachabilityBridgeDelegate> delegate() const;
    /** Called after the delegate, on the main thread, with the new reachability. */
    void setConNotification(std::function<void(bool)> callback);

    /** The change publishers: the current value at once, then every assignment. */
    [[nodiscard]] FlagSubscription subscribeIsReachable(FlagPublisher::Handler handler)
    {
        return m_reachable.subscribe(std::move(handler));
    }
    [[nodiscard]] FlagSubscription subscribeIsCellularBased(FlagPublisher::Handler handler)
    {
        return m_cellular.subscribe(std::move(handler));
    }
    [[nodiscard]] FlagSubscription subscribeIsConstrained(FlagPublisher::Handler handler)
    {
        return m_constrained.subscribe(std::move(handler));
    }

Q_SIGNALS:
    /** Emitted on every assignment, on the assigning thread. */
    void isReachableAssigned(bool value);
    void isCellularBasedAssigned(bool value);
    void isConstrainedAssigned(bool value);

private:
    void applyPath(const NetworkPath &path);
    void notifyChange(bool reachable);
    void assign(FlagPublisher &flag, bool value, void (ReachabilityBridge::*signal)(bool));

    mutable std::recursive_mutex m_mutex; // path updates and stop, one at a time
    std::unique_ptr<NetworkPathSource> m_source;
    std::shared_ptr<int> m_alive;
    std::atomic<bool> m_monitoring{false};
    FlagPublisher m_reachable;
    FlagPublisher m_cellular;
    FlagPublisher m_constrained;
    mutable std::mutex m_callbackMutex;
    std::weak_ptr<ReachabilityBridgeDelegate> m_delegate;
    std::function<void(bool)> m_conNotification;
};

} // namespace kv
