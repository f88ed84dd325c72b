#pragma once

#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/network/domainerror.h"

#include <QCoro/QCoroTask>

#include <exception>

namespace kv {

struct PlatformError;
namespace older {
struct XMLReadError;
}

/**
 * The one mapping of the older roads' failures to the kit's error, so a screen shows and tells them apart
 * as it does the newer road's. Transfer failures keep their domain and code (a time-out still reads as
 * one); a refused status carries the server's "error" text when its body has one, else the unexpected
 * status error; an answer that cannot be read (mapping, XML, decoding, conversion) is the one
 * "not in the correct format" error; a batch gives its first failure; anything else its message. A
 * CancellationError is no failure: pass it on instead of mapping it.
 */
[[nodiscard]] DomainError olderRoadError(const std::exception_ptr &failure);
/** An older screen's failure record in the same form. */
[[nodiscard]] DomainError olderRoadError(const PlatformError &failure);
/** An XML answer that could not be read. */
[[nodiscard]] DomainError olderRoadError(const older::XMLReadError &failure);

/** Awaits a call of an older road; its failures, a cancellation excepted, are thrown as olderRoadError(). */
template <class T> [[nodiscard]] QCoro::Task<T> fromOlderRoad(QCoro::Task<T> call)
{
    std::exception_ptr failure;
    try {
        auto pending = std::move(call);
        if constexpr (std::is_void_v<T>) {
            co_await std::move(pending);
            co_return;
        } else {
            T value = co_await std::move(pending);
            co_return value;
        }
    } catch (const CancellationError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw olderRoadError(failure);
}

} // namespace kv
