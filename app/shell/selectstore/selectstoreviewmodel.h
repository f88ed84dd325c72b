#pragma once

#include "mobilecore/util/analyticsevent.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"

#include <QCoro/QCoroFwd>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AnalyticsLoggerProtocol;
class AuthServiceProtocol;
class AuthorizationProtocol;
class DefaultsStore;
class NotificationCenter;
class ProductAnalyticsClient;
class SelectStoreEnvironment;
class StoreSwitchRequests;
class UserSettingsProtocol;

/**
 * The store switcher of the newer screens: the user's stores sorted by name and filtered by the search
 * text, a switch of the session to the chosen store, and on a tablet, for users with console access, the
 * above-store console as a first entry that opens a web page (its address carries a token: never logged).
 */
class SelectStoreViewModel final : public SelectStoreViewModelProtocol {
    Q_OBJECT

public:
    struct Services {
        std::shared_ptr<AuthorizationProtocol> session;
        std::shared_ptr<UserSettingsProtocol> userSettings;
        std::shared_ptr<AuthServiceProtocol> consoleTokens;
        std::shared_ptr<AnalyticsLoggerProtocol> analyticsLogger;
        /** The analytics facility of the app's screen events. */
        std::shared_ptr<ProductAnalyticsClient> analytics;
        NotificationCenter *notifications = nullptr;
        DefaultsStore *standardDefaults = nullptr;
        /** The app beyond the session (required). */
        std::shared_ptr<SelectStoreEnvironment> environment;
        /** The schedule's requests for the picker; none: only the title opens it. */
        std::shared_ptr<StoreSwitchRequests> storeSwitchRequests;
    };

    explicit SelectStoreViewModel(Services services, QObject *parent = nullptr);
    ~SelectStoreViewModel() override;

    /** The console entry's name: the localized "Above Store Console". */
    [[nodiscard]] static QString consoleName();
    /**
     * The remembered store of a user: the value is read as a decimal text or as a number (older builds stored
     * a number); it is always written as decimal text.
     */
    [[nodiscard]] static std::optional<QString> lastSelectedStore(
        const DefaultsStore &defaults, const std::optional<QString> &username);
    static void setLastSelectedStore(DefaultsStore &defaults, const std::optional<QString> &username, StoreId id);

    [[nodiscard]] QList<StoreItem> displayStores() const override { return m_displayStores; }
    [[nodiscard]] std::optional<StoreItem> selectedStore() const override { return m_selectedStore; }
    void setSelectedStore(std::optional<StoreItem> store) override;
    [[nodiscard]] std::optional<ErrorModel> error() const override { return m_error; }
    void setError(std::optional<ErrorModel> error) override;
    [[nodiscard]] QString searchString() const override { return m_searchString; }
    void setSearchString(const QString &text) override;
    [[nodiscard]] bool showingSelectStorePicker() const override { return m_showingPicker; }
    void setShowingSelectStorePicker(bool showing) override;
    [[nodiscard]] std::optional<QUrl> aboveStoreURL() const override { return m_aboveStoreURL; }
    [[nodiscard]] bool isMultipleStore() const override;
    [[nodiscard]] QString storeName() const override { return m_storeName; }
    QCoro::Task<void> manageStore(std::optional<StoreItem> store) override;
    void clear() override;
    void logSelectStoreViewed() override;
    void logSelectStoreDoneButtonClicked() override;
    void logSelectStoreCancelButtonClicked() override;

    /** The schedule's event bus asked for the switcher. */
    void showPickerForStoreSwitch();

    [[nodiscard]] const std::optional<QList<StoreItem>> &stores() const { return m_stores; }

private:
    void configureStores();
    void configureSelection();
    void updateDisplayStores();
    [[nodiscard]] QString selectedStoreName() const;
    void logSelectStore(AnalyticsEvent event, const std::optional<QString> &button);

    Services m_services;
    QString m_searchString;
    std::optional<StoreItem> m_selectedStore;
    std::optional<ErrorModel> m_error;
    QString m_storeName;
    bool m_showingPicker = false;
    std::optional<QUrl> m_aboveStoreURL;
    QList<StoreItem> m_displayStores;
    std::optional<QList<StoreItem>> m_stores;
    /** The console token's download and the switch; a failure shows through `error`. */
    ScreenRequest m_request;
};

} // namespace kv
