#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

namespace kv {

/**
 * Opens addresses outside the app: web pages in the desktop's browser and other apps' addresses in the
 * app the desktop has for their scheme (both through its URL launcher). Whether another app is installed
 * is asked of the desktop's handler registry ("xdg-mime"); there is no store product screen, which
 * answers "not available". Addresses may carry tokens, so none is ever logged.
 */
class UrlOpener {
public:
    /**
     * `launcher`: the program handed each address; empty: "xdg-open" found on the PATH. `handlers`: the
     * program asked for a scheme's app ("query default x-scheme-handler/<scheme>"); empty: "xdg-mime".
     */
    explicit UrlOpener(QString launcher = {}, QString handlers = {});
    virtual ~UrlOpener();

    /** Whether the system can open the address: web pages always, another app's when one has its scheme. */
    [[nodiscard]] virtual bool canOpen(const QUrl &url) const;
    /** Opens the address; the completion gets whether the system took it. */
    virtual void open(const QUrl &url, const std::function<void(bool)> &completion);
    /** Shows an app's store page; not available here: logs it and calls `presented`. */
    virtual void showStoreProduct(std::uint64_t storeId, const std::function<void()> &presented);

private:
    [[nodiscard]] bool hasSchemeHandler(const QString &scheme) const;

    QString m_launcher;
    QString m_handlers;
};

} // namespace kv
