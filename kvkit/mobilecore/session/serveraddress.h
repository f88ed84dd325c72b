#pragma once

#include <QString>

namespace kv {

/**
 * The server addresses of the deployment, kept in this one place. The standard defaults key
 * "baseURL" (and its copy in the shared suite) overrides the production address.
 */
struct ServerAddress {
    ServerAddress() = delete;

    /** The production server. */
    static constexpr auto production = u"https://app.kelvaro.com";
    /** The production server's retired plain-http address; an override equal to it is ignored. */
    static constexpr auto legacyPlainHttp = u"http://app.kelvaro.com";
    /** The production server's retired host; an override that mentions it is ignored. */
    static constexpr auto legacyHostName = u"mobile.kelvaro.net";

    [[nodiscard]] static QString productionAddress();

    /**
     * Whether a stored override may serve as the server address: not empty, not the retired
     * address or host, and either https with a host, or plain http to a loopback host (the demo
     * and test server). Anything else would send tokens and passwords in the clear.
     */
    [[nodiscard]] static bool isAcceptableOverride(const QString &address);
};

} // namespace kv
