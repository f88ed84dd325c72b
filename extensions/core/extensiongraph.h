#pragma once

#include "mobilecore/network/networkenvironment.h"
#include "reachability/reachabilitybridge.h"

#include <QCoro/QCoroFwd>
#include <QNetworkAccessManager>
#include <QString>

#include <memory>
#include <optional>

namespace kv {

class AuthCacheLayer;
class KeychainBackend;
class KeychainGateway;
class SharedData;

/**
 * The small object graph of one extension process: its network manager and path, the shared request
 * data, the keychain (the app's session items, read through the hosting app's access group) and, per
 * request, a fresh session layer that reads the stored session at that moment. The app's object graph is
 * not used: what the app and the extension share is the keychain and the group folder.
 */
class ExtensionGraph {
public:
    struct Options {
        /** The extension's own bundle identifier; the hosting app is the main edition's. */
        QString bundleIdentifier;
        /** The server for this run only (https, or http to a loopback host); none: the stored choice. */
        std::optional<QString> serverAddress;
        /** Tests hand their own keychain; none: the platform's. */
        std::shared_ptr<KeychainBackend> keychainBackend;
        /** Tests hand their own path; none: the system's. */
        std::unique_ptr<ReachabilityBridge> reachability;
    };

    explicit ExtensionGraph(Options options);
    ~ExtensionGraph();
    ExtensionGraph(const ExtensionGraph &) = delete;
    ExtensionGraph &operator=(const ExtensionGraph &) = delete;

    /** Reads the keychain's items; throws KeychainError when the keychain cannot be read. */
    [[nodiscard]] QCoro::Task<void> loadKeychain() const;

    /** A new session layer over the stored session, as each request of the extension makes one. */
    [[nodiscard]] std::shared_ptr<AuthCacheLayer> makeSession() const;

    [[nodiscard]] const NetworkEnvironment &network() const { return m_network; }
    [[nodiscard]] const std::shared_ptr<KeychainGateway> &keychain() const { return m_keychain; }

private:
    QNetworkAccessManager m_manager;
    std::unique_ptr<ReachabilityBridge> m_reachability;
    std::shared_ptr<KeychainBackend> m_backend;
    std::shared_ptr<KeychainGateway> m_keychain;
    std::shared_ptr<SharedData> m_sharedData;
    NetworkEnvironment m_network;
};

/**
 * Takes a `--server` address given for this run into the options. A refused one (not https, nor http to a
 * loopback host) is reported on the standard error and leaves the options as they were.
 */
[[nodiscard]] bool takeServerOverride(const QString &address, ExtensionGraph::Options &options);

} // namespace kv
