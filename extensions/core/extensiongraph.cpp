#include "core/extensiongraph.h"

#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authcacheservice.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/mainbundle.h"
#include "mobilecore/session/qtkeychainbackend.h"
#include "mobilecore/session/serveraddress.h"
#include "mobilecore/session/shareddata.h"
#include "reachability/reachabilitybridge.h"
#include "reachability/systempathsource.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <cstdio>

namespace kv {

ExtensionGraph::ExtensionGraph(Options options)
    : m_reachability(options.reachability ? std::move(options.reachability)
                                          : std::make_unique<ReachabilityBridge>(std::make_unique<SystemPathSource>()))
    , m_backend(options.keychainBackend ? std::move(options.keychainBackend) : std::make_shared<QtKeychainBackend>())
{
    // The extension reads the app's items: the keychain group and the shared folder are the hosting app's.
    MainBundleInfo bundle;
    bundle.bundleIdentifier = options.bundleIdentifier;
    bundle.shortVersion = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("0.1")
                                                                           : QCoreApplication::applicationVersion();
    bundle.isAppExtension = true;
    bundle.containingAppBundleIdentifier = QString::fromUtf16(KeychainGateway::AppBundleIDKelvaro);
    MainBundle::setCurrent(bundle);
    KeychainGateway::setIsAppExtension(true);
    KeychainGateway::setHostedAppBundleId(QString::fromUtf16(KeychainGateway::AppBundleIDKelvaro));

    m_keychain = std::make_shared<KeychainGateway>(m_backend);
    SharedData::Environment env = SharedData::systemEnvironment(m_keychain);
    if (options.serverAddress) {
        const QString address = *options.serverAddress;
        env.standardBaseURL = [address] { return address; };
    }
    m_sharedData = std::make_shared<SharedData>(std::move(env));
    m_network = NetworkEnvironment{&m_manager, m_sharedData, m_reachability.get()};
    m_reachability->startMonitoring();
}

ExtensionGraph::~ExtensionGraph() = default;

QCoro::Task<void> ExtensionGraph::loadKeychain() const
{
    return m_keychain->load();
}

std::shared_ptr<AuthCacheLayer> ExtensionGraph::makeSession() const
{
    return std::make_shared<AuthCacheLayer>(
        std::make_shared<AuthCacheService>(m_network), m_keychain, m_network, m_sharedData);
}

bool takeServerOverride(const QString &address, ExtensionGraph::Options &options)
{
    const QString trimmed = address.trimmed();
    if (!ServerAddress::isAcceptableOverride(trimmed)) {
        std::fprintf(
            stderr, "--server needs an https address, or http to a loopback host: %s\n", qUtf8Printable(trimmed));
        return false;
    }
    options.serverAddress = trimmed;
    return true;
}

} // namespace kv
