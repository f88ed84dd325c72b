#include "zantoapplinker.h"

#include "mobilecore/session/keychainbackend.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/keychainitemset.h"
#include "mobilecore/session/keychainkeys.h"

#include <QCoro/QCoroTask>

namespace kv {

namespace {

QCoro::Task<void> passZantoOnboardingToken(std::shared_ptr<KeychainBackend> keychain, QString token)
{
    const KeychainItemSet items = KeychainGateway::zantoInstance(std::move(keychain));
    try {
        auto write = items.write(keychainKeyRawValue(KeychainKeys::zantoOnboardingToken), token.toUtf8());
        co_await std::move(write);
    } catch (...) {
        // The hand-off is a convenience: the user still reaches the app or its store page.
    }
}

} // namespace

ZantoAppLinker::ZantoAppLinker(std::shared_ptr<KeychainBackend> keychain, OpenUrl openUrl)
    : m_keychain(std::move(keychain)), m_openUrl(std::move(openUrl))
{
}

QCoro::Task<std::optional<QUrl>> ZantoAppLinker::linkToZantoApp(ZantoOrganizationConfigDTO config, AppPlatform platform)
{
    // Held for the whole call: the linker may go while the keychain write runs.
    const OpenUrl openUrl = m_openUrl;
    if (platform == AppPlatform::android) {
        const QUrl page = zantoGooglePlayLink();
        co_return openUrl(page) ? std::optional<QUrl>(page) : std::nullopt;
    }
    if (config.onboardingToken && m_keychain) {
        auto pass = passZantoOnboardingToken(m_keychain, *config.onboardingToken);
        co_await std::move(pass);
    }
    const QUrl app = zantoAppLink();
    if (app.isValid() && openUrl(app))
        co_return app;
    const QUrl page = zantoAppStoreLink();
    co_return page.isValid() && openUrl(page) ? std::optional<QUrl>(page) : std::nullopt;
}

} // namespace kv
