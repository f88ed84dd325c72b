/*
 * Hands a boolean to a changing set of handlers through a state object that the publisher owns and
 * its subscriptions refer to weakly. Assigning, subscribing and cancelling take the same mutex, so
 * a new handler's first value and the later ones reach it in order. A subscription that outlives
 * its publisher finds no state and has nothing left to detach.
 */
#include "reachability/flagpublisher.h"

#include <vector>

namespace kv {

struct FlagSubscription::State {
    // Held while a value is handed out, so a subscriber attaching meanwhile sees
    // the values in assignment order; recursive so handlers may subscribe.
    std::recursive_mutex mutex;
    std::atomic<bool> value{false};
    std::map<int, std::shared_ptr<FlagPublisher::Handler>> handlers;
    int nextId = 1;
};

FlagSubscription::FlagSubscription(std::weak_ptr<State> state, int id) : m_state(std::move(state)), m_id(id)
{
}

FlagSubscription::~FlagSubscription()
{
    cancel();
}

FlagSubscription::FlagSubscription(FlagSubscription &&other) noexcept
    : m_state(std::move(other.m_state)), m_id(other.m_id)
{
    // Ids start at 1, so 0 matches no handler.
    other.m_id = 0;
}

FlagSubscription &FlagSubscription::operator=(FlagSubscription &&other) noexcept
{
    if (this != &other) {
        // Detaches the handler held so far; otherwise it would stay registered with no
        // subscription left to remove it.
        cancel();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void FlagSubscription::cancel()
{
    if (auto state = m_state.lock()) {
        // Waits until an assign() running on another thread has finished its round of handlers.
        std::lock_guard lock(state->mutex);
        state->handlers.erase(m_id);
    }
    m_state.reset();
    m_id = 0;
}

bool FlagSubscription::isActive() const
{
    const auto state = m_state.lock();
    if (!state)
        return false;
    std::lock_guard lock(state->mutex);
    return state->handlers.count(m_id) != 0;
}

FlagPublisher::FlagPublisher() : m_state(std::make_shared<FlagSubscription::State>())
{
}

FlagPublisher::~FlagPublisher() = default;

bool FlagPublisher::value() const
{
    return m_state->value.load();
}

void FlagPublisher::assign(bool value)
{
    std::lock_guard lock(m_state->mutex);
    m_state->value.store(value);
    // A copy, because a handler may subscribe or cancel while it runs and so change the map. The
    // shared pointers keep an erased handler alive until the round ends, so one cancelled by an
    // earlier handler still gets this value.
    std::vector<std::shared_ptr<Handler>> handlers;
    handlers.reserve(m_state->handlers.size());
    for (const auto &[id, handler] : m_state->handlers)
        handlers.push_back(handler);
    for (const auto &handler : handlers)
        (*handler)(value);
}

FlagSubscription FlagPublisher::subscribe(Handler handler)
{
    std::lock_guard lock(m_state->mutex);
    const int id = m_state->nextId++;
    auto shared = std::make_shared<Handler>(std::move(handler));
    m_state->handlers.emplace(id, shared);
    (*shared)(m_state->value.load());
    return FlagSubscription(m_state, id);
}

} // namespace kv
