#pragma once

#include "mobilecore/network/requestplugin.h"

#include <QString>

#include <functional>

namespace kv {

/**
 * Writes requests and results to the network log. Secrets never reach the output:
 * headers, JSON members, form fields and query items whose names speak of a token,
 * password, authorization, secret or (security) answer are replaced, paths that
 * carry credentials are not printed, and bodies that cannot be read field by
 * field are shown only by their size.
 */
class NetworkLoggerPlugin : public RequestPlugin {
public:
    struct Options {
        bool verbose = false; ///< also headers and bodies
        std::function<void(const QString &)> output; ///< empty: the "kv.network.http" log category
    };

    NetworkLoggerPlugin();
    explicit NetworkLoggerPlugin(Options options);

    void willSend(const UrlRequest &request, const TargetInfo &target) override;
    void didReceive(const RequestResult &result, const TargetInfo &target) override;

    /** True for names that hold credentials (case-insensitive). */
    [[nodiscard]] static bool isSensitiveName(QStringView name);
    /** The URL as it may be printed. */
    [[nodiscard]] static QString printableUrl(const QUrl &url, bool pathCarriesSecret);
    /** A body as it may be printed: redacted JSON or form fields, else its size. */
    [[nodiscard]] static QString printableBody(const QByteArray &body);

private:
    /** Whether a line would reach anyone: an output callback, or the log category enabled for debug. */
    [[nodiscard]] bool isWriting() const;
    void write(const QString &line) const;

    Options m_options;
};

} // namespace kv
