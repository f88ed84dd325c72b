/*
 * Fills an HTTP metric from a login response and from session data. setupResponse reads the
 * payload size from the headers through a strict decimal parser, then sets the status code;
 * setupCustomParameters turns session values into text attributes. Both return at once without a
 * metric, and neither starts nor stops it.
 */
#include "mobilecore/util/performancemetrtic.h"

#include "mobilecore/network/response.h"
#include "mobilecore/util/performancemonitor.h"
#include "mobilecore/util/tracesession.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace kv {

namespace {

// A whole decimal number: optional sign, then at least one digit and nothing else, within 64 bits.
std::optional<std::int64_t> parseDecimal(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    // A lone sign has no digit to parse.
    if (i == text.size())
        return std::nullopt;
    // Accumulate towards the negative side, which holds one more value than the positive one.
    std::int64_t value = 0;
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Checked before multiplying, as signed overflow is undefined. With value
        // -922337203685477580, digit 8 passes and gives exactly min, while digit 9 moves the bound
        // to -922337203685477579 and is refused.
        if (value < (min + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // min has no positive counterpart, so 9223372036854775808 without a minus sign is refused
        // rather than negated.
        if (value == min)
            return std::nullopt;
        value = -value;
    }
    return value;
}

} // namespace

PerformanceMetrtic::PerformanceMetrtic(std::shared_ptr<HttpMetric> metric, std::shared_ptr<const TraceSession> session)
    : m_metric(std::move(metric)), m_session(std::move(session))
{
}

void PerformanceMetrtic::setupResponse(const Response &response)
{
    if (!m_metric)
        return;
    for (const auto &[name, value] : response.headers) {
        if (name != QByteArrayView("Content-Length"))
            continue;
        if (const auto size = parseDecimal(value))
            m_metric->setResponsePayloadSize(*size);
        // Only the first matching header counts, even when its value doesn't parse.
        break;
    }
    m_metric->setResponseCode(response.statusCode);
}

void PerformanceMetrtic::setupCustomParameters()
{
    if (!m_metric)
        return;
    const QString missing = QStringLiteral("N/A");
    QString clientPod = missing;
    QString userName = missing;
    QString clientId = missing;
    QString userId = missing;
    if (m_session) {
        clientPod = m_session->clientPod().value_or(missing);
        // username wins over idmUsername; the placeholder is used only when both are absent, and a
        // present but empty name is kept.
        userName = m_session->username().value_or(m_session->idmUsername().value_or(missing));
        if (const auto id = m_session->clientID())
            clientId = QString::number(*id);
        if (const auto id = m_session->userID())
            userId = QString::number(*id);
    }
    m_metric->setAttribute(QStringLiteral("clientPod"), clientPod);
    m_metric->setAttribute(QStringLiteral("userName"), userName);
    m_metric->setAttribute(QStringLiteral("clientId"), clientId);
    m_metric->setAttribute(QStringLiteral("userId"), userId);
}

} // namespace kv
