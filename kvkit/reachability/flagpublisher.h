#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace kv {

class FlagPublisher;

/** Keeps a subscriber attached to a FlagPublisher; detaches it when cancelled or destroyed. */
class FlagSubscription {
public:
    FlagSubscription() = default;
    ~FlagSubscription();
    FlagSubscription(FlagSubscription &&other) noexcept;
    FlagSubscription &operator=(FlagSubscription &&other) noexcept;
    FlagSubscription(const FlagSubscription &) = delete;
    FlagSubscription &operator=(const FlagSubscription &) = delete;

    void cancel();
    [[nodiscard]] bool isActive() const;

private:
    friend class FlagPublisher;
    struct State;
    FlagSubscription(std::weak_ptr<State> state, int id);

    std::weak_ptr<State> m_state;
    int m_id = 0;
};

/**
 * A boolean with a change publisher: a subscriber gets the current value when it
 * attaches, then every assigned value (also an unchanged one), on the thread that
 * assigns it. Reads are lock-free.
 */
class FlagPublisher {
public:
    using Handler = std::function<void(bool)>;

    FlagPublisher();
    ~FlagPublisher();
    FlagPublisher(const FlagPublisher &) = delete;
    FlagPublisher &operator=(const FlagPublisher &) = delete;

    [[nodiscard]] bool value() const;
    /** Stores the value and hands it to every subscriber. */
    void assign(bool value);
    [[nodiscard]] FlagSubscription subscribe(Handler handler);

private:
    std::shared_ptr<FlagSubscription::State> m_state;
};

} // namespace kv
