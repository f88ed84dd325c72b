#include "shell/registry/registry.h"

#include <QtGlobal>

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <string>

namespace kv {

struct Resolver::Graph {
    std::map<const void *, std::shared_ptr<void>> made; ///< default-scope instances of this resolution, by entry
};

std::shared_ptr<void> Resolver::resolveVoid(std::type_index key, bool required, std::any argument)
{
    return m_registry.resolveIn(*this, key, required, std::move(argument));
}

Registry::Registry(std::function<void(Registry &)> registerAll) : m_registerAll(std::move(registerAll))
{
}

Registry::~Registry() = default;

std::shared_ptr<Registry::Entry> Registry::addEntry(Scope scope, Make make)
{
    auto entry = std::make_shared<Entry>();
    entry->scope = scope;
    entry->make = std::move(make);
    return entry;
}

void Registry::bind(std::type_index key, const std::shared_ptr<Entry> &entry, Cast cast)
{
    const std::lock_guard lock(m_mutex);
    m_bindings.insert_or_assign(key, Binding{entry, std::move(cast)});
}

void Registry::fill()
{
    std::call_once(m_filled, [this] {
        if (m_registerAll)
            m_registerAll(*this);
    });
}

bool Registry::contains(std::type_index key)
{
    fill();
    const std::lock_guard lock(m_mutex);
    return m_bindings.count(key) != 0;
}

std::shared_ptr<void> Registry::resolveTop(std::type_index key, bool required, std::any argument)
{
    fill();
    Resolver::Graph graph;
    Resolver resolver(*this, graph);
    return resolveIn(resolver, key, required, std::move(argument));
}

std::shared_ptr<void> Registry::resolveIn(Resolver &resolver, std::type_index key, bool required, std::any argument)
{
    Binding binding;
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_bindings.find(key);
        if (it == m_bindings.end()) {
            if (required)
                missingRegistration(key);
            return nullptr;
        }
        binding = it->second;
    }
    Entry &entry = *binding.entry;
    if (entry.withArgument)
        return binding.cast(entry.make(resolver, argument));
    if (entry.scope == Scope::application) {
        // Factories may resolve other application-scoped entries; the lock is recursive for that.
        const std::lock_guard lock(m_mutex);
        std::call_once(entry.made, [&] { entry.instance = entry.make(resolver, {}); });
        return binding.cast(entry.instance);
    }
    auto &made = resolver.m_graph.made[binding.entry.get()];
    if (!made)
        made = entry.make(resolver, {});
    return binding.cast(made);
}

namespace {

// The type as the code spells it, so the stop names what to register.
std::string readableName(std::type_index key)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(key.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(key.name());
}

} // namespace

void Registry::missingRegistration(std::type_index key)
{
    qFatal("Registry: nothing is registered for %s", readableName(key).c_str());
}

void Registry::missingArgument(std::type_index key)
{
    qFatal("Registry: %s was resolved without its argument", readableName(key).c_str());
}

} // namespace kv
