#pragma once

#include "main/appoptions.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>

class QQmlApplicationEngine;

namespace kv {

class AlertPresenter;
class AppDelegateEnvironment;
class AppShellSession;
class AuthenticationEnvironment;
class AuthCacheLayer;
class AuthenticationViewController;
class DeviceLinks;
class DefaultsStore;
class KVAppDelegate;
class KVAppManager;
class KVDataCache;
class KVDataManager;
class KVUserManager;
class KVWebClientHost;
class LoginFlowsEnvironment;
class ShiftRatingsEnvironment;
class StoreChooserEnvironment;
class KeychainBackend;
class KeychainGateway;
class Registry;
class RevealRearViewController;
class ShellServices;
class StackViewNavigator;
struct KVWebServiceContext;
struct NetworkEnvironment;

/**
 * The app's object graph: every app-wide object is made here once, wired to its collaborators, and
 * handed to QML. start() runs the launch sequence (the keychain is read and, on a first launch, wiped
 * before the session is made) and then puts the root window on screen with the login screen.
 */
class AppGraph final : public QObject {
    Q_OBJECT

public:
    explicit AppGraph(AppOptions options, QObject *parent = nullptr);
    ~AppGraph() override;

    /** Launches and loads the root window into `engine`; `ready` runs once the window exists (or failed to load). */
    void start(QQmlApplicationEngine &engine, std::function<void(bool loaded)> ready = {});

    [[nodiscard]] const AppOptions &options() const;
    [[nodiscard]] StackViewNavigator &navigator();
    [[nodiscard]] AlertPresenter &alertPresenter();
    [[nodiscard]] std::shared_ptr<KeychainGateway> keychain() const;
    /** Where the keychain's items live (the platform's keychain, or memory for the demo and the tests). */
    [[nodiscard]] std::shared_ptr<KeychainBackend> keychainBackend() const;
    /** The one network manager, the shared request data and the network path every server call uses. */
    [[nodiscard]] const NetworkEnvironment &network() const;
    /** Made by start(); null before. */
    [[nodiscard]] std::shared_ptr<AuthCacheLayer> session() const;
    [[nodiscard]] AuthenticationViewController *login() const;
    /**
     * What the older features' URL-session services are made from: the same network manager, the
     * session facade, the server address. Made by start(), with the facade; empty before.
     */
    [[nodiscard]] const KVWebServiceContext &olderRoads() const;
    /** The older session-manager services' shared clients; made by start(), null before. */
    [[nodiscard]] KVWebClientHost *webClients() const;
    /** The older screens' module data cache and data manager; made by start(), null before. */
    [[nodiscard]] KVDataCache *dataCache() const;
    [[nodiscard]] KVDataManager *dataManager() const;
    /** The one lookup screens resolve their services and cache layers from, by protocol. */
    [[nodiscard]] Registry &registry();
    [[nodiscard]] KVUserManager &userManager();
    [[nodiscard]] KVAppDelegate &appDelegate();
    /** The shell's outside clients, prompts and desktop notifications. */
    [[nodiscard]] ShellServices &shellServices();
    /** The calendar sync, thermometers, shift reminders and watch link. */
    [[nodiscard]] DeviceLinks &deviceLinks();
    [[nodiscard]] std::shared_ptr<KVAppManager> appManager();
    /** The side menu of the signed-in shell on screen; null before the first login. */
    [[nodiscard]] RevealRearViewController *sideMenu() const;

    /** The login screen and the side-menu shell scenes. */
    [[nodiscard]] static QUrl loginPage();
    [[nodiscard]] static QUrl magicListPage();
    [[nodiscard]] static QUrl appWindow();

private:
    struct Private;
    class SessionStoreChooser;
    class FlowsEnvironment;
    class LoginEnvironment;
    class ShellSession;
    class DelegateEnvironment;
    class RatingsEnvironment;
    // Made in appgraphenvironments.cpp, where the environments live.
    [[nodiscard]] static std::shared_ptr<AppDelegateEnvironment> makeDelegateEnvironment(Private *graph);
    [[nodiscard]] static std::shared_ptr<ShiftRatingsEnvironment> makeRatingsEnvironment(Private *graph);
    [[nodiscard]] static std::shared_ptr<AuthenticationEnvironment> makeLoginEnvironment(AppGraph *graph);
    [[nodiscard]] static std::shared_ptr<StoreChooserEnvironment> makeStoreChooserEnvironment(Private *graph);
    [[nodiscard]] static std::shared_ptr<LoginFlowsEnvironment> makeFlowsEnvironment(Private *graph);
    [[nodiscard]] static std::shared_ptr<AppShellSession> makeShellSession(Private *graph);
    void afterLaunch(QQmlApplicationEngine &engine, std::function<void(bool)> ready);
    void followApplicationState();
    void makeShellEnvironment();
    void makeLoginFlows();
    [[nodiscard]] static QUrl helpCenterUrl(DefaultsStore &defaults);
    /** The spinner and the update check the screens reach through the registry. */
    void makeScreenServices();
    void makeDataCache();
    /** What the launch pop-ups read and send, and the screens of their punch-edit step. */
    void makeLaunchPopUps();
    void makeDeviceLinks();
    [[nodiscard]] QVariantMap makeShellScene();
    std::unique_ptr<Private> d;
};

} // namespace kv
