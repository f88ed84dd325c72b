#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

namespace kv {

/**
 * Opens addresses outside the app: web pages in the desktop's browser (through its URL launcher).
 * Whether another app is installed cannot be asked here and there is no store product screen:
 * those answer "not available". Addresses may carry tokens, so none is ever logged.
 */
class UrlOpener {
public:
    /** `launcher`: the program handed each address; empty: "xdg-open" found on the PATH. */
    explicit UrlOpener(QString launcher = {});
    virtual ~UrlOpener();

    /** Whether the system can open the address (web pages: yes; other apps' schemes: not known, so no). */
    [[nodiscard]] virtual bool canOpen(const QUrl &url) const;
    /** Opens the address; the completion gets whether the system took it. */
    virtual void open(const QUrl &url, const std::function<void(bool)> &completion);
    /** Shows an app's store page; not available here: logs it and calls `presented`. */
    virtual void showStoreProduct(std::uint64_t storeId, const std::function<void()> &presented);

private:
    QString m_launcher;
};

} // namespace kv
