#pragma once

#include <QString>

#include <optional>

class QUrl;

namespace kv {

/** What a server page asks of the screen that shows it: the session's header, the system and its closing. */
class WebPageEnvironment {
public:
    virtual ~WebPageEnvironment();

    /** The header value of the session; none without a session. */
    [[nodiscard]] virtual std::optional<QString> authorization() = 0;
    /** Hands an address to the system; false when nothing can open it. */
    virtual bool openOutside(const QUrl &url) = 0;
    /** Takes the page away: `pageFinished` when the page said it is done, else the user closed it. */
    virtual void close(bool pageFinished) = 0;
};

} // namespace kv
