#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

namespace kv {

/**
 * What the app asks of the browser engine's own code, which lives in a part of its own (engine/) loaded
 * when the first page opens: the app's start then loads none of the engine's libraries. Only Qt Core
 * types cross, so the part links nothing of the app.
 */
class BrowserPart {
public:
    /** A request's header value, from its address and the page that made it; none: no header. */
    using HeaderValue = std::function<std::optional<QByteArray>(const QUrl &request, const QUrl &firstParty)>;

    virtual ~BrowserPart() = default;

    /**
     * A browser profile owned by `parent`, off the record, whose requests carry the header `name` with
     * the value `value` gives at that moment.
     */
    [[nodiscard]] virtual QObject *makeProfile(QByteArray name, HeaderValue value, QObject *parent) = 0;
};

/** The part, loaded on the first call; none when it cannot be loaded (said once in the log). */
[[nodiscard]] BrowserPart *browserPart();

} // namespace kv

// The part's metadata names the same text.
Q_DECLARE_INTERFACE(kv::BrowserPart, "app.kelvaro.BrowserPart/1.0")
