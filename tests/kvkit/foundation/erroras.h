#pragma once

// Tests look into the errors that tasks and callbacks hand back as exception pointers.

#include <exception>
#include <optional>

namespace kv::test {

/** A copy of the error when it is an `E`; none for another error and for none. */
template <class E> std::optional<E> errorAs(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const E &e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace kv::test
