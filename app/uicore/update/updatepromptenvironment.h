#pragma once

#include <QUrl>

#include <cstdint>
#include <memory>

namespace kv {

class AppStoreServiceProtocol;

/** What the update prompt asks of the app: the store it looks the app up in, and the way out to a page. */
class UpdatePromptEnvironment {
public:
    virtual ~UpdatePromptEnvironment();

    /** A new store service for each check. */
    [[nodiscard]] virtual std::unique_ptr<AppStoreServiceProtocol> makeStoreService() = 0;
    /** Opens an address outside the app (the store page, the system settings). */
    virtual void openUrl(const QUrl &url) = 0;
    /** The store page of an app id. */
    [[nodiscard]] virtual QUrl storePage(std::int64_t appId) = 0;
};

} // namespace kv
