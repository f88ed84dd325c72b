#include "shell/selectstore/selectstoreviewmodel.h"
#include "shell/selectstore/selectstoreenvironment.h"
#include "shell/selectstore/storeswitchrequests.h"

#include "authorization/authserviceprotocol.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/usersetting.h"

#include "dto/util/clientitem.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/productanalyticsclient.h"
#include "mobilecore/util/userdefaults.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

SelectStoreEnvironment::~SelectStoreEnvironment() = default;

StoreSwitchRequests::~StoreSwitchRequests() = default;

namespace {

void sortByLowerCasedName(QList<StoreItem> &stores)
{
    std::stable_sort(stores.begin(), stores.end(),
        [](const StoreItem &a, const StoreItem &b) { return a.name().toLower() < b.name().toLower(); });
}

QString lastSelectedStoreKey(const std::optional<QString> &username)
{
    return UserDefaults::keyName(UserDefaults::Keys::lastSelectedStoreFor, username.value_or(QString()));
}

} // namespace

SelectStoreViewModel::SelectStoreViewModel(Services services, QObject *parent)
    : SelectStoreViewModelProtocol(parent)
    , m_services(std::move(services))
    , m_request(this, [this](const std::exception_ptr &failure) { setError(ErrorModel(failure)); })
{
    Q_ASSERT(m_services.environment);
    m_storeName = m_services.session->clientName();
    configureStores();
    configureSelection();
    // The console entry stays first until a search reorders the rows.
    m_displayStores = m_stores.value_or(QList<StoreItem>());
    if (m_services.analytics)
        m_services.analytics->track(u"view_item"_s, {{u"item_category"_s, u"Store Switch Screen"_s}});
    // The subscription ends with this model.
    if (m_services.storeSwitchRequests)
        m_services.storeSwitchRequests->subscribe(this, [this] { showPickerForStoreSwitch(); });
}

SelectStoreViewModel::~SelectStoreViewModel() = default;

QString SelectStoreViewModel::consoleName()
{
    return localized("Above Store Console");
}

std::optional<QString> SelectStoreViewModel::lastSelectedStore(
    const DefaultsStore &defaults, const std::optional<QString> &username)
{
    return KVUserSettings::storeIdText(defaults.value(lastSelectedStoreKey(username)));
}

void SelectStoreViewModel::setLastSelectedStore(
    DefaultsStore &defaults, const std::optional<QString> &username, StoreId id)
{
    defaults.setValue(lastSelectedStoreKey(username), id.toText());
}

void SelectStoreViewModel::configureStores()
{
    const auto clients = m_services.session->additionalClients();
    if (!clients) {
        m_stores.reset();
        return;
    }
    QList<StoreItem> stores;
    for (const ClientItem &client : *clients)
        stores.append(StoreItem(client.id(), client.name(), StoreItemType::storeClient));
    sortByLowerCasedName(stores);
    if (m_services.session->hasASCAccess() && m_services.environment->isPad())
        stores.prepend(StoreItem(StoreId(0), consoleName(), StoreItemType::storeConsole));
    m_stores = stores;
}

void SelectStoreViewModel::configureSelection()
{
    m_selectedStore.reset();
    if (!m_stores)
        return;
    const StoreId current(m_services.session->clientId());
    for (const StoreItem &store : *m_stores)
        if (store.type() == StoreItemType::storeClient && store.id() == current) {
            m_selectedStore = store;
            return;
        }
}

void SelectStoreViewModel::updateDisplayStores()
{
    if (!m_stores) {
        m_displayStores.clear();
        return;
    }
    QList<StoreItem> shown;
    for (const StoreItem &store : *m_stores)
        if (m_searchString.isEmpty() || store.name().contains(m_searchString, Qt::CaseSensitive))
            shown.append(store);
    sortByLowerCasedName(shown);
    m_displayStores = shown;
}

void SelectStoreViewModel::setSelectedStore(std::optional<StoreItem> store)
{
    m_selectedStore = std::move(store);
    Q_EMIT changed();
}

void SelectStoreViewModel::setError(std::optional<ErrorModel> error)
{
    m_error = std::move(error);
    Q_EMIT changed();
}

void SelectStoreViewModel::setSearchString(const QString &text)
{
    m_searchString = text;
    updateDisplayStores();
    Q_EMIT changed();
}

void SelectStoreViewModel::setShowingSelectStorePicker(bool showing)
{
    m_showingPicker = showing;
    Q_EMIT changed();
}

bool SelectStoreViewModel::isMultipleStore() const
{
    const auto clients = m_services.session->additionalClients();
    return clients && !clients->empty();
}

void SelectStoreViewModel::showPickerForStoreSwitch()
{
    setShowingSelectStorePicker(true);
}

QCoro::Task<void> SelectStoreViewModel::manageStore(std::optional<StoreItem> store)
{
    if (!store || store->id() == StoreId(m_services.session->clientId()))
        co_return;
    // What the waits need is held here. A failure is shown through `error`; the request ends this
    // coroutine (CancellationError) when the model goes meanwhile.
    const Services services = m_services;
    if (store->type() == StoreItemType::storeConsole) {
        const auto settings = services.userSettings;
        auto download = m_request.attempt(
            services.consoleTokens->downloadASCToken(settings ? settings->username().value_or(QString()) : QString(),
                settings ? settings->password().value_or(QString()) : QString()));
        const std::optional<QString> token = co_await std::move(download);
        if (!token)
            co_return;
        const QString base = services.environment->kelvaroServiceURL();
        const QUrl address(base + u"/kv/asc?token="_s + *token, QUrl::StrictMode);
        if (address.isValid() && !address.scheme().isEmpty() && !address.host().isEmpty())
            m_aboveStoreURL = address;
        configureSelection();
        Q_EMIT changed();
        co_return;
    }

    auto switching = m_request.attempt(services.session->switchStore(store->id()));
    const bool switched = co_await std::move(switching);
    if (!switched)
        co_return;
    if (services.standardDefaults) {
        const auto username = services.userSettings ? services.userSettings->username() : std::nullopt;
        setLastSelectedStore(*services.standardDefaults, username, store->id());
    }
    services.environment->purgeAllCachedData();
    services.environment->synchronizeTaskLists();
    if (services.notifications)
        services.notifications->post(u"KVRevealFrontDidStoreChangedNotification"_s);
    m_storeName = services.session->clientName();
    configureSelection();
    Q_EMIT changed();
}

void SelectStoreViewModel::clear()
{
    // A failure stays on screen until its alert clears it.
    if (m_error)
        return;
    m_searchString.clear();
    updateDisplayStores();
    m_showingPicker = false;
    configureSelection();
    Q_EMIT changed();
}

QString SelectStoreViewModel::selectedStoreName() const
{
    return m_selectedStore ? m_selectedStore->name() : QString();
}

void SelectStoreViewModel::logSelectStore(AnalyticsEvent event, const std::optional<QString> &button)
{
    if (!m_services.analyticsLogger)
        return;
    AnalyticsEventProperties properties{
        {AnalyticsProperty::pageName, u"Select Store"_s}, {AnalyticsProperty::selectedStore, selectedStoreName()}};
    if (button)
        properties[AnalyticsProperty::buttonName] = *button;
    m_services.analyticsLogger->log(event, properties);
}

void SelectStoreViewModel::logSelectStoreViewed()
{
    logSelectStore(AnalyticsEvent::pageViewed, std::nullopt);
}

void SelectStoreViewModel::logSelectStoreDoneButtonClicked()
{
    logSelectStore(AnalyticsEvent::buttonClicked, u"Done"_s);
}

void SelectStoreViewModel::logSelectStoreCancelButtonClicked()
{
    logSelectStore(AnalyticsEvent::buttonClicked, u"Cancel"_s);
}

} // namespace kv
