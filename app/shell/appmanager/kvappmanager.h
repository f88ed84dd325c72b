#pragma once

#include "mobilecore/util/productanalyticsclient.h"
#include "shell/appmanager/modulemenuitem.h"

#include "uicomponents/theme/userinterfaceidiom.h"

#include <QMetaObject>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AppManagerEnvironment;
class DefaultsStore;
class ProductAnalyticsClient;
class ReachabilityBridge;
class SharedData;

/**
 * The app-wide facts the older screens and services ask for: the module menu and the landing module,
 * the server address and its stored override, the base addresses of the older REST and web paths, the
 * last known reachability, and two analytics helpers.
 */
class KVAppManager {
public:
    /** What the manager reads; everything but the analytics client and the path monitor is required. */
    struct Dependencies {
        /** The session's modules and the shared suite (required). */
        std::shared_ptr<AppManagerEnvironment> environment;
        UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
        std::shared_ptr<SharedData> sharedData;
        /** The standard defaults ("baseURL", "landingPage"). */
        DefaultsStore *standardDefaults = nullptr;
        std::shared_ptr<ProductAnalyticsClient> analytics;
        /** Followed for isReachable when given. */
        ReachabilityBridge *reachability = nullptr;
    };

    /** No module is in front. */
    static constexpr int noSelectedModule = static_cast<int>(appModuleRawValue(AppModule::notDefined));

    explicit KVAppManager(Dependencies dependencies);
    ~KVAppManager();
    KVAppManager(const KVAppManager &) = delete;
    KVAppManager &operator=(const KVAppManager &) = delete;

    [[nodiscard]] bool isReachable() const { return m_isReachable.load(); }
    /** The path monitor's report. */
    void didChangedWithReachability(bool reachable);

    [[nodiscard]] int selectedModule() const { return m_selectedModule.load(); }
    void setSelectedModule(int moduleId) { m_selectedModule.store(moduleId); }

    /** The server address in use. */
    [[nodiscard]] QString baseURL() const;
    [[nodiscard]] QString kelvaroServiceURL() const { return baseURL(); }
    /**
     * Stores the server address override in the standard and the shared defaults; none, or the
     * production server's address, removes it. The session reads it again on its next reset.
     */
    void setKelvaroServiceURL(const std::optional<QString> &address);

    [[nodiscard]] QString appVersion() const;
    [[nodiscard]] QString bundleID() const;
    /** The edition: 1 Tarnley, 3 VXQ, 0 the main edition. */
    [[nodiscard]] unsigned kvAppID() const;

    /** The module menu, built anew on every call from the session's enabled modules. */
    [[nodiscard]] std::vector<ModuleMenuItem> menuItems() const;
    /** The menu title the user chose to open first; the localised "MySchedule" when none is stored. */
    [[nodiscard]] QString landingPageName() const;

    [[nodiscard]] QString getBaseShiftsURL() const;
    [[nodiscard]] QString getBaseTradesURL() const;
    [[nodiscard]] QString getApprovalsURL() const;
    [[nodiscard]] QString getBaseAuthURL() const;
    [[nodiscard]] QString getBaseRequestsURL() const;
    [[nodiscard]] QString getBaseMessagesURL() const;
    [[nodiscard]] QString getBaseMobileLurvaneURL() const;
    [[nodiscard]] QString getBaseWebViewURL() const;
    [[nodiscard]] QString getBaseAutoRequestURL() const;

    /** Records a screen view ("view_item" with "item_category"). */
    void gaTrackScreen(const QString &screenName) const;
    /** Records an action ("view_item" with "item_category", "select_content" and "item_name"). */
    void gaTrackEventCategory(const QString &category, const QString &action, const QString &label) const;
    /** The event "Alert" of an alert the user meets, with its title and message. */
    void gaTrackAlert(const QString &title, const QString &message) const;
    /** A named event with its own parameters ("MyPayCloseEvent" with "Time"). */
    void logEvent(const QString &event, const AnalyticsProperties &parameters) const;

    /** The production server's host; an override that mentions it is removed instead of stored. */
    [[nodiscard]] static QString productionHostName();

private:
    Dependencies m_deps;
    mutable QMutex m_baseURLMutex;
    std::atomic<bool> m_isReachable{true};
    std::atomic<int> m_selectedModule{noSelectedModule};
    QMetaObject::Connection m_reachabilityConnection;
};

} // namespace kv
