#pragma once

#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <cstdint>
#include <map>
#include <variant>

namespace kv {

/** A value of an analytics property: text or integer. */
using AnalyticsValue = std::variant<QString, std::int64_t>;
using AnalyticsProperties = std::map<QString, AnalyticsValue>;

/** The older screens' event parameters as properties, each value as its text. */
[[nodiscard]] inline AnalyticsProperties analyticsProperties(const QVariantMap &parameters)
{
    AnalyticsProperties properties;
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        properties.emplace(it.key(), it.value().toString());
    return properties;
}

/** The product-analytics client: the four operations the kit uses. Implementations accept calls from any thread. */
class ProductAnalyticsClient {
public:
    virtual ~ProductAnalyticsClient() = default;

    [[nodiscard]] virtual QString distinctId() const = 0;
    /** Ties the following events to a user (with the people profile on). */
    virtual void identify(const QString &distinctId) = 0;
    virtual void track(const QString &event, const AnalyticsProperties &properties) = 0;
    /** Hands every tracked event on at once. */
    virtual void flush() = 0;
    /**
     * Forgets the user who left: what is kept of their events goes, and the events that follow belong to
     * a new anonymous identity. A client that keeps nothing only takes the new identity.
     */
    virtual void reset() { identify(QUuid::createUuid().toString(QUuid::WithoutBraces)); }
};

} // namespace kv
