#pragma once

#include "mobilecore/network/authsession.h"
#include "mobilecore/network/requestdescription.h"
#include "mobilecore/network/shareddatasource.h"

// await(): one definition for every test, since a unity batch may include both support headers.
#include "kvkit/mobilecore/session/awaittask.h"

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
