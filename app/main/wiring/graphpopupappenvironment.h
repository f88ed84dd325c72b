#pragma once

#include "uicore/launchpopups/popupappenvironment.h"

#include <QPointer>

#include <memory>

namespace kv {

class AlertPresenter;
class AppManagerInstance;
class AuthCacheLayer;
class KVAuthorization;
class KVDataCache;
class KVUserManager;
class ProductAnalyticsClient;
class SharedData;
class SpinnerPresenter;
class UrlOpener;

/**
 * The launch pop-ups over the graph: the app manager's reachability, the session's token, the user's
 * settings for the survey marker, the app's alerts and links, and the two punch-edit screens.
 */
class GraphPopUpAppEnvironment final : public PopUpAppEnvironment {
public:
    /**
     * The graph's objects, as long-lived as the graph. Only those the graph ends after the pop-ups are
     * shared, so holding them leaves the graph's order of teardown as it is.
     */
    struct Objects {
        AppManagerInstance *appManagers = nullptr;
        std::shared_ptr<AuthCacheLayer> session;
        std::shared_ptr<KVAuthorization> authorization;
        KVUserManager *userManager = nullptr;
        std::shared_ptr<SharedData> sharedData;
        ProductAnalyticsClient *analytics = nullptr;
        KVDataCache *dataCache = nullptr;
        AlertPresenter *alerts = nullptr;
        UrlOpener *urlOpener = nullptr;
        QPointer<SpinnerPresenter> spinner;
    };

    explicit GraphPopUpAppEnvironment(Objects objects);

    [[nodiscard]] bool isReachable() override;
    [[nodiscard]] std::optional<QString> authorizationValue() override;
    [[nodiscard]] std::optional<QString> storedSurveyMarker() override;
    void storeSurveyMarker(const QString &dayText) override;
    [[nodiscard]] QString surveyMarker(const QString &dayText, const QString &authorizationValue) override;
    [[nodiscard]] QDate today() override;
    void showAlert(const QString &title, const QString &message) override;
    void openExternally(const QUrl &url) override;
    void track(const QString &event, const QVariantMap &parameters) override;
    [[nodiscard]] std::optional<PopUpStepScreen> punchEditsScreen(bool nativeList, std::function<void()> done) override;

private:
    Objects m_objects;
};

} // namespace kv
