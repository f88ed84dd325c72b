/*
 * Opens server pages with the user's tokens in the address, and opens the linked app or its store
 * page. The menu entries first fetch tokens asynchronously and continue in callbacks. These
 * callbacks hold the shared State, or just the opener, so they still work after the helper that
 * started them is gone. Addresses are built by static functions and all of them leave through the
 * one UrlOpener.
 */
#include "authorization/kvssohelper.h"

#include "authorization/authorizationenvironment.h"
#include "authorization/kvauthorization.h"
#include "authorization/urlopener.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/shareddata.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace kv {

struct KVSSOHelper::State {
    std::shared_ptr<KVAuthorization> authorization;
    std::shared_ptr<UrlOpener> opener;
    VariantChooser chooser;

    // Read anew for each hand-off, once the tokens have arrived, so the address is the one in the
    // session's shared data at that moment.
    [[nodiscard]] QString serverAddress() const
    {
        return authorization->authCache()->sharedData()->baseURL().toString();
    }
};

namespace {

// Escapes reserved characters too, so a token cannot break up the query: "a+b&c" becomes
// "a%2Bb%26c".
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The paths appended later begin with a slash, so every trailing one is dropped here: "host//"
// becomes "host".
QString trimmedServer(QString server)
{
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server;
}

// A free function that takes the opener itself, so the chooser's late answer can use it without a
// helper. Without a command the address is opened unchanged.
void linkTo(const std::shared_ptr<UrlOpener> &opener, const QUrl &url, std::optional<ULinkingCommand> command,
    const std::function<void(bool)> &completion)
{
    QUrl target = url;
    if (command == ULinkingCommand::open)
        target = QUrl(url.toString() + QStringLiteral("open"));
    opener->open(target, completion);
}

} // namespace

KVSSOHelper::KVSSOHelper(
    std::shared_ptr<KVAuthorization> authorization, std::shared_ptr<UrlOpener> opener, VariantChooser chooser)
    : d(std::make_shared<State>(State{std::move(authorization), std::move(opener), std::move(chooser)}))
{
}

// Wraps a state that is already shared, which lets a callback call member functions again through
// a short-lived helper.
KVSSOHelper::KVSSOHelper(std::shared_ptr<State> state) : d(std::move(state))
{
}

KVSSOHelper::~KVSSOHelper() = default;

QUrl KVSSOHelper::webClockUrl(const QString &server, const QString &tokenKey, const QString &refreshToken)
{
    // Strict parsing turns a malformed server address into an invalid QUrl, which doWebClockSSO
    // checks for and does not open.
    return QUrl(trimmedServer(server) + QStringLiteral("/kv/webclock?t=") + encoded(tokenKey) + QStringLiteral("&rt=")
            + encoded(refreshToken),
        QUrl::StrictMode);
}

QUrl KVSSOHelper::intraDayUrl(const QString &server, const QString &token)
{
    return QUrl(
        trimmedServer(server) + QStringLiteral("/kv/intra-day-dashboard.kv?t=") + encoded(token), QUrl::StrictMode);
}

void KVSSOHelper::doWebClockSSO(const std::function<void()> &completion)
{
    const std::shared_ptr<State> state = d;
    auto request = state->authorization->environment().webClockTokens();
    completeWhenDone(std::move(request),
        [state, completion](std::optional<std::pair<QString, QString>> tokens, std::exception_ptr error) {
            // The menu drops its activity indicator before the alert or the page shows.
            if (completion)
                completion();
            // The error has to be handled first, because the tokens are dereferenced below without
            // a check.
            if (error) {
                state->authorization->environment().showErrorAlert(error);
                return;
            }
            // Both tokens are needed for the page; if either is empty nothing opens, and the
            // completion has already run.
            if (tokens->first.isEmpty() || tokens->second.isEmpty())
                return;
            const QUrl url = webClockUrl(state->serverAddress(), tokens->first, tokens->second);
            if (url.isValid())
                state->opener->open(url, {});
        });
}

void KVSSOHelper::doIntraDayTools(const std::function<void()> &completion)
{
    const std::shared_ptr<State> state = d;
    d->authorization->getAuthTokenWithCompletion([state, completion](std::optional<QString> token) {
        if (token && !token->isEmpty()) {
            const QUrl url = intraDayUrl(state->serverAddress(), *token);
            if (url.isValid())
                state->opener->open(url, {});
        }
        // Runs after the attempt to open, and also when there was no token or no valid address.
        if (completion)
            completion();
    });
}

void KVSSOHelper::doOstrelLinking(const std::function<void()> &completion)
{
    const std::shared_ptr<State> state = d;
    d->authorization->getAuthTokenWithCompletion([state, completion](std::optional<QString> token) {
        // The token only proves a session; it is not handed to the linked app.
        if (!token || token->isEmpty()) {
            if (completion)
                completion();
            return;
        }
        KVSSOHelper helper(state);
        const auto variants = helper.universalLinkingURLForOstrelApp();
        // linkOstrel returns on an empty map without calling its completion, so the case of no
        // installed variant goes to the store page here.
        if (variants.empty()) {
            helper.openAppStore(ostrelAppStoreId, completion);
            return;
        }
        helper.linkOstrel(variants, ULinkingCommand::open, [completion](bool) {
            if (completion)
                completion();
        });
    });
}

std::map<QString, QUrl> KVSSOHelper::universalLinkingURLForOstrelApp() const
{
    const std::pair<const char *, const char *> variants[]
        = {{"QA", "com.ostrel.qa://"}, {"Prelive", "com.ostrel.prelive://"}, {"Production", "com.ostrel.launcher://"}};
    std::map<QString, QUrl> installed;
    for (const auto &[name, address] : variants) {
        const QUrl url(QString::fromLatin1(address));
        // Only variants the opener says it can open are kept. The map sorts them by name, not in
        // the order of the table above.
        if (d->opener->canOpen(url))
            installed.emplace(QString::fromLatin1(name), url);
    }
    return installed;
}

void KVSSOHelper::linkOstrel(const std::map<QString, QUrl> &availableApps, std::optional<ULinkingCommand> command,
    const std::function<void(bool)> &completion)
{
    if (availableApps.empty())
        return;
    if (availableApps.size() == 1) {
        link(availableApps.begin()->second, command, completion);
        return;
    }
    // Both lists are filled in the same map order, so the chosen position indexes urls directly:
    // with all three variants the titles run Prelive, Production, QA, and answer 2 opens QA.
    std::vector<QUrl> urls;
    QStringList actions;
    for (const auto &[name, url] : availableApps) {
        actions.append(QStringLiteral("Ostrel ") + name);
        urls.push_back(url);
    }
    if (!d->chooser) {
        // No screen to ask on: the same as cancelling.
        if (completion)
            completion(false);
        return;
    }
    // The answer may come after this helper is destroyed, as with the local one in
    // doOstrelLinking, so the callback keeps the opener and not this.
    const std::shared_ptr<UrlOpener> opener = d->opener;
    d->chooser(
        QStringLiteral("Which app to open?"), actions, [opener, urls, command, completion](std::optional<int> chosen) {
            // No answer or a position outside the list counts as cancelling and reports false.
            if (!chosen || *chosen < 0 || std::size_t(*chosen) >= urls.size()) {
                if (completion)
                    completion(false);
                return;
            }
            linkTo(opener, urls[std::size_t(*chosen)], command, completion);
        });
}

void KVSSOHelper::link(
    const QUrl &url, std::optional<ULinkingCommand> command, const std::function<void(bool)> &completion)
{
    linkTo(d->opener, url, command, completion);
}

void KVSSOHelper::openAppStore(std::uint64_t storeId, const std::function<void()> &completion)
{
    d->opener->showStoreProduct(storeId, completion);
}

} // namespace kv
