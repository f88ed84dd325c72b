#pragma once

#include "mobilecore/network/authsession.h"
#include "mobilecore/network/requestdescription.h"
#include "mobilecore/network/shareddatasource.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <type_traits>
#include <utility>

namespace kv {
void PrintTo(const RequestDescription &request, std::ostream *os);
void PrintTo(const RequestBody &body, std::ostream *os);
} // namespace kv

namespace kv::test {

/** The basic headers every target test runs with. */
[[nodiscard]] HttpHeaders testBasicHeaders();

/** Shared request data with a fixed server address and fixed basic headers, handed to the providers of a test. */
class FixedSharedData : public SharedDataSource {
public:
    explicit FixedSharedData(QUrl baseURL, HttpHeaders basicHeaders = testBasicHeaders())
        : m_baseURL(std::move(baseURL)), m_basicHeaders(std::move(basicHeaders))
    {
    }
    [[nodiscard]] QUrl baseURL() const override { return m_baseURL; }
    [[nodiscard]] HttpHeaders basicHeaders() const override { return m_basicHeaders; }

private:
    QUrl m_baseURL;
    HttpHeaders m_basicHeaders;
};

/** A session double that records every call the request layer makes. */
class RecordingSession : public AuthSession {
public:
    bool signedIn = true;
    HttpHeaders headers;
    /** When set, apiHeaders() awaits it instead of returning `headers`. */
    std::function<QCoro::Task<HttpHeaders>()> headerSource;

    mutable int authenticatedChecks = 0;
    int apiHeadersCalls = 0;
    int refreshCalls = 0;

    [[nodiscard]] bool hasAuthenticated() const override
    {
        ++authenticatedChecks;
        return signedIn;
    }
    [[nodiscard]] QCoro::Task<HttpHeaders> apiHeaders() override;
    void forceAccessTokenRefresh() override { ++refreshCalls; }
};

/**
 * Runs the task to its end in a nested event loop and returns its value or
 * rethrows its exception. (QCoro::waitFor never returns when the task throws.)
 */
template <class T> T await(QCoro::Task<T> task)
{
    // The value and the exception come back as the guard's result: a coroutine keeps nothing by reference.
    using Value = std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>;
    using Outcome = std::pair<Value, std::exception_ptr>;
    auto guarded = [](QCoro::Task<T> pending) -> QCoro::Task<Outcome> {
        Outcome outcome;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(pending);
                outcome.first.emplace(true);
            } else {
                auto awaited = co_await std::move(pending);
                outcome.first.emplace(std::move(awaited));
            }
        } catch (...) {
            outcome.second = std::current_exception();
        }
        co_return outcome;
    };
    Outcome outcome = QCoro::waitFor(guarded(std::move(task)));
    if (outcome.second)
        std::rethrow_exception(outcome.second);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.first);
}

/** Runs the task to its end and returns what it threw, if it was an E. */
template <class E, class T> std::optional<E> thrownBy(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const E &e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace kv::test
