#pragma once

#include "uicore/launchpopups/popupappenvironment.h"
#include "uicore/launchpopups/popupenvironment.h"
#include "uicore/popups/popuploader.h"

#include "services/kvwebservice.h"

#include <functional>
#include <memory>

namespace kv {

class KVAuthorization;
class KVDataCache;
class NotificationCenter;

/**
 * The launch pop-ups over the session, the module data cache and the older road: what is pending, and
 * the answers the steps send. Lives on the main thread.
 */
class DataCachePopUpEnvironment final : public PopUpEnvironment, public PopUpDataSource {
public:
    /** The objects the pop-ups read and send through. */
    struct Dependencies {
        std::shared_ptr<KVAuthorization> authorization;
        KVDataCache *cache = nullptr;
        KVWebServiceContext services;
        NotificationCenter *center = nullptr;
    };

    DataCachePopUpEnvironment(std::shared_ptr<PopUpAppEnvironment> app, Dependencies dependencies);
    ~DataCachePopUpEnvironment() override;
    DataCachePopUpEnvironment(const DataCachePopUpEnvironment &) = delete;
    DataCachePopUpEnvironment &operator=(const DataCachePopUpEnvironment &) = delete;

    // PopUpEnvironment
    [[nodiscard]] bool canShowPopUps() const override;
    [[nodiscard]] std::optional<QString> authorizationValue() const override;
    [[nodiscard]] std::int64_t preloadCount() const override;
    [[nodiscard]] bool useOldPunchRecord() const override;
    [[nodiscard]] QUrl serviceURL() const override;
    [[nodiscard]] QString todayString() const override;
    [[nodiscard]] std::optional<QString> storedSurveyMarker() const override;
    void storeSurveyMarker(const QString &dayText) override;
    [[nodiscard]] QString surveyMarker(const QString &dayText, const QString &authorizationValue) const override;
    [[nodiscard]] QCoro::Task<bool> acceptTerms() override;
    [[nodiscard]] std::vector<PendingPreload> pendingPreloads() const override;
    [[nodiscard]] QCoro::Task<bool> markPreloadAsViewed(std::int64_t preloadId) override;
    void requestLogout() override;
    void openExternally(const QUrl &url) override;
    void track(const QString &event, const QVariantMap &parameters) override;
    [[nodiscard]] std::optional<PopUpStepScreen> punchEditsScreen(bool nativeList, std::function<void()> done) override;

    // PopUpDataSource
    [[nodiscard]] QCoro::Task<bool> hasTermsAndConditions() override;
    [[nodiscard]] QCoro::Task<bool> hasPreloads() override;
    [[nodiscard]] QCoro::Task<bool> hasPunchEdits(PopUpRefresh refresh) override;

    /** "true"/"false" or a JSON array or object holding one flag; anything else reads as not accepted. */
    [[nodiscard]] static bool parseAccepted(const QByteArray &body);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace kv
