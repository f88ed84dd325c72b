#pragma once

#include <QUrl>

#include <cstdint>
#include <functional>

namespace kv {

/**
 * Opens addresses outside the app: web pages in the system browser and other apps by their
 * schemes. Whether another app is installed cannot be asked here, and there is no store product
 * screen: those answer "not available".
 */
class UrlOpener {
public:
    virtual ~UrlOpener();

    /** Whether the system can open the address (web pages: yes; other apps' schemes: not known, so no). */
    [[nodiscard]] virtual bool canOpen(const QUrl &url) const;
    /** Opens the address; the completion gets whether the system took it. */
    virtual void open(const QUrl &url, const std::function<void(bool)> &completion);
    /** Shows an app's store page; not available here: logs it and calls `presented`. */
    virtual void showStoreProduct(std::uint64_t storeId, const std::function<void()> &presented);
};

} // namespace kv
