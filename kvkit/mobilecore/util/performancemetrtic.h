#pragma once

#include <memory>

namespace kv {

class HttpMetric;
class TraceSession;
struct Response;

/** One login call's HTTP metric, filled from the server's answer and the session; inert when there is no metric. */
class PerformanceMetrtic {
public:
    PerformanceMetrtic(std::shared_ptr<HttpMetric> metric, std::shared_ptr<const TraceSession> session);

    /** The client's metric, for the caller to start and stop; null when the client refused to make one. */
    [[nodiscard]] const std::shared_ptr<HttpMetric> &metric() const { return m_metric; }

    /** Response code always; payload size only from a "Content-Length" header that is a whole decimal number. */
    void setupResponse(const Response &response);
    /** "clientPod", "userName", "clientId", "userId" from the session, "N/A" for each one missing. */
    void setupCustomParameters();

private:
    std::shared_ptr<HttpMetric> m_metric;
    std::shared_ptr<const TraceSession> m_session;
};

} // namespace kv
