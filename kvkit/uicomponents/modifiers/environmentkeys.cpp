/*
 * Resolves two values for an item: its own setting first, then the nearest visual ancestor's, then
 * a function the app registered for the engine. Nothing is cached, so each read repeats that
 * search. Setting or resetting a value signals the item and the attached objects below it, so
 * their bindings read again. A new answer from the app's functions sends no signal from here.
 */
#include "uicomponents/modifiers/environmentkeys.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace kv {

namespace {

// The object name is the key by which setDefaults() and defaults() find the object among the
// engine's direct children, so nothing else there may use it.
constexpr char environmentDefaultsName[] = "kvEnvironmentDefaults";

/** The app's answers, kept with the engine they belong to. */
class EnvironmentDefaults final : public QObject {
public:
    EnvironmentDefaults(KVEnvironment::Defaults defaults, QObject *parent)
        : QObject(parent), defaults(std::move(defaults))
    {
        setObjectName(QString::fromLatin1(environmentDefaultsName));
    }
    KVEnvironment::Defaults defaults;
};

} // namespace

void KVEnvironment::setDefaults(QQmlEngine *engine, Defaults defaults)
{
    if (engine == nullptr)
        return;
    // Removing the former object first leaves one match for the lookup; deleting null on the first
    // call does nothing.
    delete engine->findChild<QObject *>(QString::fromLatin1(environmentDefaultsName), Qt::FindDirectChildrenOnly);
    // The engine, as parent, owns the object and deletes it with itself.
    new EnvironmentDefaults(std::move(defaults), engine);
}

KVEnvironment::KVEnvironment(QObject *attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
}

KVEnvironment::~KVEnvironment() = default;

KVEnvironment *KVEnvironment::qmlAttachedProperties(QObject *object)
{
    return new KVEnvironment(object);
}

template <typename T> std::optional<T> KVEnvironment::inherited(std::optional<T> KVEnvironment::*value) const
{
    // What counts is whether a value is set, not what it is: an item set to false under a parent
    // set to true reads false.
    if (this->*value)
        return this->*value;
    for (QQuickItem *at = m_item ? m_item->parentItem() : nullptr; at; at = at->parentItem()) {
        // Passing false looks without creating, so a read attaches no new objects to the
        // ancestors.
        auto *above = qobject_cast<KVEnvironment *>(qmlAttachedPropertiesObject<KVEnvironment>(at, false));
        if (above && above->*value)
            return above->*value;
    }
    return std::nullopt;
}

const KVEnvironment::Defaults *KVEnvironment::defaults() const
{
    QQmlEngine *engine = qmlEngine(parent());
    // An item without an engine of its own borrows that of its nearest ancestor that has one.
    if (engine == nullptr && m_item)
        for (QQuickItem *at = m_item->parentItem(); at && !engine; at = at->parentItem())
            engine = qmlEngine(at);
    if (engine == nullptr)
        return nullptr;
    const auto *found = static_cast<EnvironmentDefaults *>(
        engine->findChild<QObject *>(QString::fromLatin1(environmentDefaultsName), Qt::FindDirectChildrenOnly));
    return found ? &found->defaults : nullptr;
}

void KVEnvironment::notifyBelow(void (KVEnvironment::*changed)())
{
    Q_EMIT(this->*changed)();
    if (!m_item)
        return;
    // The items below read this value unless they set their own; their bindings hear of it too.
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *at) {
        // Goes through the whole subtree, past items with nothing attached, since deeper ones may
        // have a reader. Items with their own value are signalled too and simply read the same
        // value again.
        for (QQuickItem *child : at->childItems()) {
            if (auto *below = qobject_cast<KVEnvironment *>(qmlAttachedPropertiesObject<KVEnvironment>(child, false)))
                Q_EMIT(below->*changed)();
            visit(child);
        }
    };
    visit(m_item);
}

QString KVEnvironment::clientTimeZone() const
{
    if (std::optional<QString> set = inherited(&KVEnvironment::m_clientTimeZone))
        return *set;
    const Defaults *app = defaults();
    return app && app->clientTimeZone ? app->clientTimeZone() : QString();
}

void KVEnvironment::setClientTimeZone(const QString &zone)
{
    // An unset optional equals no string, so even an empty zone is stored the first time and then
    // hides the ancestors' zone.
    if (m_clientTimeZone == zone)
        return;
    m_clientTimeZone = zone;
    notifyBelow(&KVEnvironment::clientTimeZoneChanged);
}

void KVEnvironment::resetClientTimeZone()
{
    if (!m_clientTimeZone)
        return;
    m_clientTimeZone.reset();
    notifyBelow(&KVEnvironment::clientTimeZoneChanged);
}

bool KVEnvironment::isReachable() const
{
    if (std::optional<bool> set = inherited(&KVEnvironment::m_reachable))
        return *set;
    const Defaults *app = defaults();
    // With no defaults, or no function in them, the network counts as reachable.
    return app && app->isReachable ? app->isReachable() : true;
}

void KVEnvironment::setReachable(bool reachable)
{
    // While nothing is set, setReachable(false) compares unequal and is stored, although the plain
    // value is false.
    if (m_reachable == reachable)
        return;
    m_reachable = reachable;
    notifyBelow(&KVEnvironment::isReachableChanged);
}

void KVEnvironment::resetReachable()
{
    if (!m_reachable)
        return;
    m_reachable.reset();
    notifyBelow(&KVEnvironment::isReachableChanged);
}

} // namespace kv
