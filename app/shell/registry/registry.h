#pragma once

#include <QString>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace kv {

class Registry;

/**
 * What a factory resolves its own dependencies through. Within one top-level resolution, every
 * registration of the container's default scope is made once and shared.
 */
class Resolver {
public:
    /** The registration must exist; a missing one is a programming error that stops the process. */
    template <class T> [[nodiscard]] std::shared_ptr<T> resolve()
    {
        return std::static_pointer_cast<T>(resolveVoid(typeid(T), true, {}));
    }
    /** None when nothing is registered under T. */
    template <class T> [[nodiscard]] std::shared_ptr<T> resolveOptional()
    {
        return std::static_pointer_cast<T>(resolveVoid(typeid(T), false, {}));
    }
    /** A registration made with an argument, given one at resolution time. */
    template <class T, class Arg> [[nodiscard]] std::shared_ptr<T> resolve(Arg argument)
    {
        return std::static_pointer_cast<T>(resolveVoid(typeid(T), true, std::any(std::move(argument))));
    }

private:
    friend class Registry;
    struct Graph;
    Resolver(Registry &registry, Graph &graph) : m_registry(registry), m_graph(graph) {}
    [[nodiscard]] std::shared_ptr<void> resolveVoid(std::type_index key, bool required, std::any argument);

    Registry &m_registry;
    Graph &m_graph;
};

/**
 * The app's dependency container: a type (and the protocols it implements) mapped to a factory and a
 * lifetime. Filled by a registration hook before its first resolution; when two registrations share a
 * key, the later one is resolved. Resolution runs on the calling thread; application-scoped instances
 * are made once, under a lock.
 */
class Registry {
public:
    enum class Scope {
        /** One instance for the whole run, made at first resolution. */
        application,
        /** A new instance for every top-level resolution, shared within that resolution. */
        graph,
    };

    template <class T> using Factory = std::function<std::shared_ptr<T>(Resolver &)>;
    template <class T, class Arg> using ArgumentFactory = std::function<std::shared_ptr<T>(Resolver &, const Arg &)>;

    /** `registerAll` runs once, right before the first resolution. */
    explicit Registry(std::function<void(Registry &)> registerAll = {});
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    /** Registers T, resolvable also as each of `Protocols` (same instance, same lifetime). */
    template <class T, class... Protocols> void registerService(Scope scope, Factory<T> factory)
    {
        auto entry = addEntry(scope, [factory = std::move(factory)](Resolver &r, const std::any &) {
            return std::shared_ptr<void>(factory(r));
        });
        bind(typeid(T), entry, [](std::shared_ptr<void> p) { return p; });
        (bind(typeid(Protocols), entry,
             [](std::shared_ptr<void> p) {
                 return std::shared_ptr<void>(std::static_pointer_cast<Protocols>(std::static_pointer_cast<T>(p)));
             }),
            ...);
    }

    /** A registration whose caller passes `Arg` at resolution time; always a new instance. */
    template <class T, class Arg, class... Protocols> void registerServiceWithArgument(ArgumentFactory<T, Arg> factory)
    {
        auto entry = addEntry(Scope::graph, [factory = std::move(factory)](Resolver &r, const std::any &argument) {
            const Arg *value = std::any_cast<Arg>(&argument);
            if (!value)
                missingArgument(typeid(T));
            return std::shared_ptr<void>(factory(r, *value));
        });
        entry->withArgument = true;
        bind(typeid(T), entry, [](std::shared_ptr<void> p) { return p; });
        (bind(typeid(Protocols), entry,
             [](std::shared_ptr<void> p) {
                 return std::shared_ptr<void>(std::static_pointer_cast<Protocols>(std::static_pointer_cast<T>(p)));
             }),
            ...);
    }

    template <class T> [[nodiscard]] std::shared_ptr<T> resolve()
    {
        return std::static_pointer_cast<T>(resolveTop(typeid(T), true, {}));
    }
    template <class T> [[nodiscard]] std::shared_ptr<T> resolveOptional()
    {
        return std::static_pointer_cast<T>(resolveTop(typeid(T), false, {}));
    }
    template <class T, class Arg> [[nodiscard]] std::shared_ptr<T> resolve(Arg argument)
    {
        return std::static_pointer_cast<T>(resolveTop(typeid(T), true, std::any(std::move(argument))));
    }

    /** Whether anything is registered under T (fills the registry first). */
    template <class T> [[nodiscard]] bool isRegistered() { return contains(typeid(T)); }

private:
    friend class Resolver;
    using Make = std::function<std::shared_ptr<void>(Resolver &, const std::any &)>;
    using Cast = std::function<std::shared_ptr<void>(std::shared_ptr<void>)>;

    struct Entry {
        Scope scope = Scope::graph;
        Make make;
        bool withArgument = false;
        std::shared_ptr<void> instance; ///< application scope, once made
        std::once_flag made;
    };
    struct Binding {
        std::shared_ptr<Entry> entry;
        Cast cast;
    };

    std::shared_ptr<Entry> addEntry(Scope scope, Make make);
    void bind(std::type_index key, const std::shared_ptr<Entry> &entry, Cast cast);
    void fill();
    [[nodiscard]] bool contains(std::type_index key);
    [[nodiscard]] std::shared_ptr<void> resolveTop(std::type_index key, bool required, std::any argument);
    [[nodiscard]] std::shared_ptr<void> resolveIn(
        Resolver &resolver, std::type_index key, bool required, std::any argument);
    [[noreturn]] static void missingRegistration(std::type_index key);
    [[noreturn]] static void missingArgument(std::type_index key);

    std::function<void(Registry &)> m_registerAll;
    std::once_flag m_filled;
    std::recursive_mutex m_mutex;
    std::map<std::type_index, Binding> m_bindings;
};

} // namespace kv
