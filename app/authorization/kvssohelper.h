#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace kv {

class KVAuthorization;
class UrlOpener;

/** A command appended to a linked app's address. */
enum class ULinkingCommand { open };

/**
 * The menu modules that hand off to something outside the app: the web clock and the intra-day
 * dashboard (server pages opened with the user's tokens) and the maker's linked app. Every
 * hand-off calls its completion once, so the menu can drop its activity indicator. The addresses
 * that carry tokens are never logged.
 */
class KVSSOHelper {
public:
    /** Asks the user which of several linked-app variants to open: titles in order; none = cancelled. */
    using VariantChooser = std::function<void(const QString &title, const QStringList &actions,
        const std::function<void(std::optional<int> chosen)> &answer)>;

    /** The linked app's store product number. */
    static constexpr std::uint64_t ostrelAppStoreId = 1485512345;

    KVSSOHelper(
        std::shared_ptr<KVAuthorization> authorization, std::shared_ptr<UrlOpener> opener, VariantChooser chooser = {});
    ~KVSSOHelper();

    void doWebClockSSO(const std::function<void()> &completion);
    void doIntraDayTools(const std::function<void()> &completion);
    void doOstrelLinking(const std::function<void()> &completion);

    /** The installed variants of the linked app ("QA", "Prelive", "Production") and their addresses. */
    [[nodiscard]] std::map<QString, QUrl> universalLinkingURLForOstrelApp() const;
    void linkOstrel(const std::map<QString, QUrl> &availableApps, std::optional<ULinkingCommand> command,
        const std::function<void(bool)> &completion);
    void link(const QUrl &url, std::optional<ULinkingCommand> command, const std::function<void(bool)> &completion);
    void openAppStore(std::uint64_t storeId, const std::function<void()> &completion);

    /** "<server>/kv/webclock?t=<token key>&rt=<refresh token>", values percent-encoded. */
    [[nodiscard]] static QUrl webClockUrl(const QString &server, const QString &tokenKey, const QString &refreshToken);
    /** "<server>/kv/intra-day-dashboard.kv?t=<token>", the value percent-encoded. */
    [[nodiscard]] static QUrl intraDayUrl(const QString &server, const QString &token);

private:
    // Hand-offs answer later (token look-ups, the user's choice): they keep this state, not the helper.
    struct State;
    explicit KVSSOHelper(std::shared_ptr<State> state);
    std::shared_ptr<State> d;
};

} // namespace kv
