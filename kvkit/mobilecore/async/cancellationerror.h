#pragma once

#include <memory>
#include <stdexcept>

namespace kv {

/**
 * What a coroutine throws when the object it worked for (a cache layer, a view model, a queue) was
 * destroyed while it was suspended: there is nobody left to use the result. Completion forms treat it
 * as "call nobody" (see completeWhenDone).
 */
class CancellationError : public std::runtime_error {
public:
    CancellationError();

protected:
    /** A kind of "nobody is left to use the result" with its own reason. */
    explicit CancellationError(const char *reason);
};

/** The owner, locked for the rest of a coroutine step; throws CancellationError when it is gone. */
template <class T> [[nodiscard]] std::shared_ptr<T> lockOrCancel(const std::weak_ptr<T> &owner)
{
    auto locked = owner.lock();
    if (!locked)
        throw CancellationError();
    return locked;
}

} // namespace kv
