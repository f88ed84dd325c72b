/*
 * Turns the paths of a replaceable source into three published flags. A path enters through
 * applyPath(), which assigns the flags on the reporting thread and, when reachability flips,
 * queues a call to the delegate and callback on the main thread. One recursive mutex orders path
 * updates, start, stop and source changes; a second guards only the delegate and callback. The
 * process-wide slot does not own the bridge it points to.
 */
#include "reachability/reachabilitybridge.h"

#include "reachability/networkpathsource.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <stdexcept>

namespace kv {

ReachabilityBridgeDelegate::~ReachabilityBridgeDelegate() = default;

namespace {
struct SharedBridge {
    std::mutex mutex;
    ReachabilityBridge *bridge = nullptr;
};
SharedBridge &sharedBridge()
{
    static SharedBridge slot;
    return slot;
}
} // namespace

ReachabilityBridge &ReachabilityBridge::shared()
{
    auto &slot = sharedBridge();
    const std::lock_guard lock(slot.mutex);
    if (!slot.bridge)
        throw std::logic_error("ReachabilityBridge::shared was asked for before the object graph set it");
    return *slot.bridge;
}

void ReachabilityBridge::setShared(ReachabilityBridge *bridge)
{
    if (!bridge)
        throw std::logic_error("ReachabilityBridge::shared cannot be set to nothing; clear it instead");
    auto &slot = sharedBridge();
    const std::lock_guard lock(slot.mutex);
    // Setting the same bridge again is accepted and changes nothing.
    if (slot.bridge && slot.bridge != bridge)
        throw std::logic_error("ReachabilityBridge::shared is set already; the object graph builds it once");
    slot.bridge = bridge;
}

void ReachabilityBridge::clearShared(const ReachabilityBridge *bridge)
{
    auto &slot = sharedBridge();
    const std::lock_guard lock(slot.mutex);
    // A bridge that was never the shared one also gets here from its destructor and must leave the
    // slot alone.
    if (slot.bridge == bridge)
        slot.bridge = nullptr;
}

ReachabilityBridge::ReachabilityBridge(std::unique_ptr<NetworkPathSource> source, QObject *parent)
    : QObject(parent), m_source(std::move(source)), m_alive(std::make_shared<int>(0))
{
}

ReachabilityBridge::~ReachabilityBridge()
{
    // Leaves the slot first, so shared() no longer hands out a bridge that is being torn down.
    clearShared(this);
    stopMonitoring();
    m_alive.reset();
}

void ReachabilityBridge::startMonitoring()
{
    std::lock_guard lock(m_mutex);
    if (m_monitoring.load() || !m_source)
        return;
    // Set before the source starts, because applyPath() drops every path while this is false.
    m_monitoring.store(true);
    const std::weak_ptr<int> alive = m_alive;
    const NetworkPath current = m_source->start([this, alive](const NetworkPath &path) {
        if (alive.lock())
            applyPath(path);
    });
    // The mutex is still held, so a newer path reported meanwhile on another thread waits in
    // applyPath() and is applied after this one.
    applyPath(current);
}

void ReachabilityBridge::stopMonitoring()
{
    std::lock_guard lock(m_mutex);
    // Assigned directly instead of through applyPath(), so the drop to false queues no call to the
    // delegate or callback.
    assign(m_reachable, false, &ReachabilityBridge::isReachableAssigned);
    assign(m_constrained, false, &ReachabilityBridge::isConstrainedAssigned);
    assign(m_cellular, false, &ReachabilityBridge::isCellularBasedAssigned);
    m_monitoring.store(false);
    if (m_source)
        m_source->cancel();
}

void ReachabilityBridge::setPathSource(std::unique_ptr<NetworkPathSource> source)
{
    std::lock_guard lock(m_mutex);
    const bool wasMonitoring = m_monitoring.load();
    if (m_source)
        m_source->cancel();
    // Cleared so that startMonitoring() below does not return early. The flags keep their values
    // until the new source's first path, so the delegate hears of the switch only if reachability
    // differs.
    m_monitoring.store(false);
    m_source = std::move(source);
    if (wasMonitoring)
        startMonitoring();
}

void ReachabilityBridge::applyPath(const NetworkPath &path)
{
    std::lock_guard lock(m_mutex);
    if (!m_monitoring.load())
        return;
    // A path that still requires a connection counts as not reachable.
    const bool reachable = path.status == NetworkPath::Status::satisfied;
    // Compared before the flag is assigned below. From the initial false, a satisfied path
    // notifies once; a second satisfied path that is now expensive assigns all flags again but
    // notifies nobody.
    if (reachable != m_reachable.value())
        notifyChange(reachable);
    assign(m_constrained, path.isConstrained, &ReachabilityBridge::isConstrainedAssigned);
    assign(m_cellular, path.isExpensive, &ReachabilityBridge::isCellularBasedAssigned);
    // Last, so a subscriber of isReachable reads the other two flags of the same path.
    assign(m_reachable, reachable, &ReachabilityBridge::isReachableAssigned);
}

void ReachabilityBridge::notifyChange(bool reachable)
{
    // The application object lives on the main thread and serves as the target of the queued call;
    // without one the delegate and callback are not told.
    QObject *mainContext = QCoreApplication::instance();
    if (!mainContext)
        return;
    const std::weak_ptr<int> alive = m_alive;
    QMetaObject::invokeMethod(
        mainContext,
        [this, alive, reachable] {
            if (!alive.lock())
                return;
            std::shared_ptr<ReachabilityBridgeDelegate> delegate;
            std::function<void(bool)> callback;
            {
                // Both are looked up on delivery, not when the change was queued, and called after
                // the lock is released, so either may replace the delegate or callback without
                // blocking on this non-recursive mutex.
                std::lock_guard lock(m_callbackMutex);
                delegate = m_delegate.lock();
                callback = m_conNotification;
            }
            if (delegate)
                delegate->didChanged(reachable);
            if (callback)
                callback(reachable);
        },
        Qt::QueuedConnection);
}

void ReachabilityBridge::assign(FlagPublisher &flag, bool value, void (ReachabilityBridge::*signal)(bool))
{
    // Stored before the signal goes out, so a slot or binding that reads the property gets the new
    // value.
    flag.assign(value);
    Q_EMIT(this->*signal)(value);
}

void ReachabilityBridge::setDelegate(std::weak_ptr<ReachabilityBridgeDelegate> delegate)
{
    std::lock_guard lock(m_callbackMutex);
    m_delegate = std::move(delegate);
}

std::shared_ptr<ReachabilityBridgeDelegate> ReachabilityBridge::delegate() const
{
    std::lock_guard lock(m_callbackMutex);
    return m_delegate.lock();
}

void ReachabilityBridge::setConNotification(std::function<void(bool)> callback)
{
    std::lock_guard lock(m_callbackMutex);
    m_conNotification = std::move(callback);
}

} // namespace kv
