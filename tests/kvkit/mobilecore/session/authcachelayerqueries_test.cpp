#include "sessionharness.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/kvperm.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/userjobdto.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/schedule/vslvalue.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/network/networkservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

constexpr const char *profileJson = R"({
    "shouldShowStartUpForm": false, "clientId": 4021, "clientName": "Harbour Street", "pushLocale": "en-US",
    "timeZone": "America/Chicago",
    "employeeInfo": {"userLastName": "Ng", "userPhone": "555-0100", "userEmail": "ann@example.com",
                     "userFirstName": "Ann", "userId": 77, "employeePermissions": [2, 181], "homeStoreId": 4021},
    "clientAddress": "1 Harbour Street", "businessDayStart": "06:30", "weekStart": 1,
    "houseShiftsNotPickedUpWithEmployeeShiftPickup": false,
    "replaceStrings": {"Request Off": "Day Off", "Unpaid Time Off": "Leave", "Request to Work": "Extra Shift"},
    "hasASCAccess": false, "currencyCode": "USD", "productType": {"7": "Schedules"},
    "clientPermissions": [502], "mobileModules": [], "settings": {}, "scheduleMinuteInterval": 15,
    "hasPOSIntegration": false, "currencyFractionDigits": 2,
    "groupId": 9, "groupName": "North", "companyExtRef": 31337, "companyName": "Kelvaro Foods", "borrowed_stores": []
})";

ClientInfoDTO profile(const std::function<void(QJsonObject &)> &change = {})
{
    QJsonObject o = QJsonDocument::fromJson(profileJson).object();
    if (change)
        change(o);
    return json::decode<ClientInfoDTO>(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Layers whose stored values a test sets directly; they never go to the network.
class StoredClientLayer final : public ClientCacheLayerProtocol {
public:
    explicit StoredClientLayer(const NetworkEnvironment &environment) : network(environment) {}
    QCoro::Task<void> bootstrapAuthInfo() override { co_return; }
    LocalCache<ClientInfoDTO> &clientInfoCache() override { return info; }
    LocalCache<ClientSettingsDTO> &settingsCache() override { return settings; }
    LocalCache<std::vector<std::int64_t>> &permissionsCache() override { return permissions; }
    void purgeAll() override { info.purgeCachedValue(); }
    // The session never loads through these.
    LocalCache<ScheduleConfigPtr> &scheduleConfigCache() override { return config; }
    LocalCache<std::vector<UserJobDTO>> &individualUserJobsCache(std::int64_t) override { return jobs; }
    const NetworkService<ClientTarget> &service() const override { return network; }
    QCoro::Task<ClientInfoDTO> clientInfo() override { throw std::logic_error("unused"); }
    void loadClientInfo(RefreshPolicy, ClientInfoCompletion) override {}
    QCoro::Task<ScheduleConfigPtr> loadScheduleConfig(RefreshPolicy) override { throw std::logic_error("unused"); }
    QCoro::Task<std::vector<std::shared_ptr<const EmployeeDTO>>> loadScheduleEmployees(RefreshPolicy) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::vector<UserJobDTO>> loadUserJobs(RefreshPolicy) override { throw std::logic_error("unused"); }
    QCoro::Task<std::vector<UserJobDTO>> loadUserJobs(std::int64_t, RefreshPolicy) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::vector<std::shared_ptr<const UserJobEffectiveDatesDTO>>> loadUserJobsEffectiveDates(
        RefreshPolicy, QString, QString) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<BreakRuleSetPtr> loadBreakRuleSet(RefreshPolicy) override { throw std::logic_error("unused"); }
    QCoro::Task<BreakRuleMappings> loadBreakRuleSetEmpMapping(RefreshPolicy) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::shared_ptr<const SpecialPayTemplateDTO>> loadSpecialPayTemplate(RefreshPolicy) override
    {
        throw std::logic_error("unused");
    }

    LocalCache<ClientInfoDTO> info{StorageType::cache, u"Test-ClientInfo"_s, 300};
    LocalCache<ClientSettingsDTO> settings{StorageType::cache, u"Test-Settings"_s, 300};
    LocalCache<std::vector<std::int64_t>> permissions{StorageType::cache, u"Test-Permissions"_s, 300};
    LocalCache<ScheduleConfigPtr> config{StorageType::cache, u"Test-ScheduleConfig"_s, 300};
    LocalCache<std::vector<UserJobDTO>> jobs{StorageType::cache, u"Test-UserJobs"_s, 300};
    NetworkService<ClientTarget> network;
};

class StoredEmployeeLayer final : public EmployeeCacheLayerProtocol {
public:
    QCoro::Task<void> bootstrapEmpInfo() override { co_return; }
    LocalCache<std::map<QString, QString>> &storesCache() override { return stores; }
    std::int64_t preloadsCount() const override { return 0; }
    void purgeAll() override { stores.purgeCachedValue(); }
    // The session never loads through these.
    QCoro::Task<std::vector<VoluntaryStandbyListDTO>> loadVoluntaryStandbyList(RefreshPolicy) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::vector<std::int64_t>> loadHiddenPeers(RefreshPolicy) override { throw std::logic_error("unused"); }
    QCoro::Task<std::vector<std::int64_t>> loadScheduleInactivation(RefreshPolicy) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::vector<std::int64_t>> loadRequireRegularScheduleEmployees(QString) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::vector<std::int64_t>> loadRequireGFEEmployees(QString) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::optional<VSLValue>> voluntaryStandby() override { throw std::logic_error("unused"); }
    QCoro::Task<void> updateVoluntaryStandby(VoluntaryStandbyListDTO) override { throw std::logic_error("unused"); }
    void updateVoluntaryStandby(VoluntaryStandbyListDTO, StandbyCompletion) override {}

    LocalCache<std::map<QString, QString>> stores{StorageType::cache, u"Test-Stores"_s, 300};
};

class SessionQueriesTest : public testing::Test {
protected:
    SessionQueriesTest()
    {
        h.session->setClientCacheLayer(client);
        h.session->setEmployeeCacheLayer(employee);
    }

    void store(const ClientInfoDTO &info) { client->info.save(info); }

    SessionHarness h;
    std::shared_ptr<StoredClientLayer> client = std::make_shared<StoredClientLayer>(h.network);
    std::shared_ptr<StoredEmployeeLayer> employee = std::make_shared<StoredEmployeeLayer>();
};

std::set<AppModule> modules(std::initializer_list<unsigned> ids)
{
    std::set<AppModule> out;
    for (unsigned id : ids)
        out.insert(*appModuleFromRawValue(id));
    return out;
}

struct ModulesCase {
    const char *name;
    std::vector<const char *> serverModules;
    const char *experimental; ///< null: no such setting
    bool newScheduleUi;
    std::set<AppModule> expected;
};

class SessionAllowedModules : public SessionQueriesTest, public testing::WithParamInterface<ModulesCase> {};

TEST_P(SessionAllowedModules, DerivesTheEnabledSet)
{
    const auto &c = GetParam();
    store(profile([&](QJsonObject &o) {
        QJsonArray names;
        for (const char *name : c.serverModules)
            names.append(QString::fromUtf8(name));
        o.insert(u"mobileModules"_s, names);
        QJsonObject settings;
        if (c.experimental)
            settings.insert(u"experimental_modules_ios"_s, QString::fromUtf8(c.experimental));
        settings.insert(u"enable_my_schedule_new_ui"_s, c.newScheduleUi ? u"true"_s : u"false"_s);
        o.insert(u"settings"_s, settings);
    }));
    EXPECT_EQ(h.session->allowedModules(), c.expected);
    EXPECT_TRUE(h.session->isEnabled(AppModule::settings));
    for (AppModule module : c.expected)
        EXPECT_TRUE(h.session->isEnabled(module)) << appModuleRawValue(module);
}

INSTANTIATE_TEST_SUITE_P(All, SessionAllowedModules,
    testing::Values(ModulesCase{"new_schedule_on", {"MY_SCHEDULE"}, nullptr, true, modules({10, 42})},
        ModulesCase{"new_schedule_off", {"MY_SCHEDULE"}, nullptr, false, modules({10})},
        ModulesCase{"experimental_versions", {"TODO"}, "ROSTER, MY_SCHEDULE", false, modules({19, 24, 11})},
        ModulesCase{"experimental_approvals", {}, "APPROVALS", true, modules({44})},
        ModulesCase{"lower_case_name", {"my_schedule"}, nullptr, true, modules({99999})},
        ModulesCase{"unknown_experimental", {"ROSTER"}, "FOO", false, modules({14, 99999})},
        ModulesCase{"settings_never_listed", {}, nullptr, false, modules({})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SessionQueriesTest, NoProfileMeansNoModulesButSettings)
{
    EXPECT_TRUE(h.session->allowedModules().empty());
    EXPECT_TRUE(h.session->isEnabled(AppModule::settings));
    EXPECT_FALSE(h.session->isEnabled(AppModule::mySchedule));
    // Nothing was cached: a profile stored later counts at once.
    store(profile([](QJsonObject &o) { o.insert(u"mobileModules"_s, QJsonArray{u"ROSTER"_s}); }));
    EXPECT_TRUE(h.session->isEnabled(AppModule::roster));
}

TEST_F(SessionQueriesTest, AnswersHaveDefaultsWhenNothingIsStored)
{
    EXPECT_FALSE(h.session->clientInfo());
    EXPECT_TRUE(h.session->clientName().isEmpty());
    EXPECT_EQ(h.session->userFullName(), u" "_s);
    EXPECT_EQ(h.session->clientTimeZoneName(), u"UTC"_s);
    EXPECT_EQ(h.session->pushLocale(), u"en-eng"_s);
    EXPECT_TRUE(h.session->borrowedStores().empty());
    EXPECT_FALSE(h.session->hasClient(KV_PERM::borrowedEmployees));
    EXPECT_FALSE(h.session->hasEmployee(KV_PERM::inactivityLogout));
    EXPECT_FALSE(h.session->isBorrowed());
    EXPECT_FALSE(h.session->clientID());
    EXPECT_FALSE(h.session->userID());
    EXPECT_FALSE(h.session->additionalClients());
    const ReplaceStringsDTO texts = h.session->replacingStrings();
    EXPECT_EQ(texts.requestOff, u"Request Off"_s);
    EXPECT_EQ(texts.unpaidTimeOff, u"Unpaid Time Off"_s);
    EXPECT_EQ(texts.requestToWork, u"Request to Work"_s);
}

TEST_F(SessionQueriesTest, AnswersReadTheStoredProfile)
{
    store(profile([](QJsonObject &o) { o.remove(u"pushLocale"_s); }));
    EXPECT_EQ(h.session->clientName(), u"Harbour Street"_s);
    EXPECT_EQ(h.session->userFullName(), u"Ann Ng"_s);
    EXPECT_EQ(h.session->clientTimeZoneName(), u"America/Chicago"_s);
    EXPECT_EQ(h.session->pushLocale(), u"en-eng"_s);
    EXPECT_EQ(h.session->replacingStrings().requestOff, u"Day Off"_s);
    EXPECT_TRUE(h.session->hasEmployee(KV_PERM::inactivityLogout));
    EXPECT_FALSE(h.session->hasEmployee(KV_PERM::editLoginDetails));
    EXPECT_EQ(h.session->clientId(), 4021);
}

struct BorrowedCase {
    const char *name;
    bool permission502;
    std::int64_t homeStoreId;
    bool borrowed;
};

class SessionIsBorrowed : public SessionQueriesTest, public testing::WithParamInterface<BorrowedCase> {};

TEST_P(SessionIsBorrowed, NeedsThePermissionAndAnotherHomeStore)
{
    const auto &c = GetParam();
    store(profile([&](QJsonObject &o) {
        o.insert(u"clientPermissions"_s, c.permission502 ? QJsonArray{502} : QJsonArray{});
        QJsonObject employee = o.value(u"employeeInfo"_s).toObject();
        employee.insert(u"homeStoreId"_s, qint64(c.homeStoreId));
        o.insert(u"employeeInfo"_s, employee);
    }));
    EXPECT_EQ(h.session->isBorrowed(), c.borrowed);
}

INSTANTIATE_TEST_SUITE_P(All, SessionIsBorrowed,
    testing::Values(BorrowedCase{"other_home", true, 4000, true}, BorrowedCase{"no_home", true, 0, false},
        BorrowedCase{"home_is_this_store", true, 4021, false}, BorrowedCase{"no_permission", false, 4000, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct AdditionalCase {
    const char *name;
    std::map<QString, QString> stores;
    bool ascAccess;
    bool present;
};

class SessionAdditionalClients : public SessionQueriesTest, public testing::WithParamInterface<AdditionalCase> {};

TEST_P(SessionAdditionalClients, NeedTwoStoresOrConsoleAccess)
{
    const auto &c = GetParam();
    store(profile([&](QJsonObject &o) { o.insert(u"hasASCAccess"_s, c.ascAccess); }));
    employee->stores.save(c.stores);
    const auto clients = h.session->additionalClients();
    ASSERT_EQ(clients.has_value(), c.present);
    if (!clients)
        return;
    EXPECT_EQ(clients->size(), c.stores.size());
    const auto byName = h.session->additionalClientsIdToName();
    ASSERT_TRUE(byName);
    for (const auto &[id, name] : *clients)
        EXPECT_TRUE(byName->count(name));
}

INSTANTIATE_TEST_SUITE_P(All, SessionAdditionalClients,
    testing::Values(AdditionalCase{"one_store_no_access", {{u"4021"_s, u"Harbour"_s}}, false, false},
        AdditionalCase{"one_store_with_access", {{u"4021"_s, u"Harbour"_s}}, true, true},
        AdditionalCase{"no_store_with_access", {}, true, true},
        AdditionalCase{"two_stores", {{u"4021"_s, u"Harbour"_s}, {u"4022"_s, u"Mill"_s}}, false, true},
        AdditionalCase{"same_names", {{u"4021"_s, u"Harbour"_s}, {u"4022"_s, u"Harbour"_s}}, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SessionQueriesTest, UserNameOutlivesTheSessionButThePasswordDoesNot)
{
    await(h.gateway->save(u"sam@tessora.example"_s, u"idmUsername"_s));
    EXPECT_EQ(h.session->username(), u"sam@tessora.example"_s);
    await(h.gateway->save(u"ann.ng"_s, u"username"_s));
    await(h.gateway->save(u"secret"_s, u"password"_s));
    EXPECT_EQ(h.session->username(), u"ann.ng"_s);

    await(h.session->removeAuthSatate());
    EXPECT_EQ(h.session->username(), u"ann.ng"_s);
    EXPECT_FALSE(h.session->password());
}

// ---------------------------------------------------------------- information refresh (real layers)

class SessionRefreshTest : public testing::Test {
protected:
    std::optional<std::exception_ptr> refresh(const std::function<void(AuthCacheLayer::ErrorCompletion)> &start)
    {
        auto outcome = std::make_shared<std::optional<std::exception_ptr>>();
        start([outcome](std::exception_ptr error) { *outcome = error; });
        spinUntil([outcome] { return outcome->has_value(); });
        return *outcome;
    }

    SessionHarness h;
};

TEST_F(SessionRefreshTest, CurrentInformationIsNotReloaded)
{
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s).success);
    h.server.clearRequests();
    bool calledAtOnce = false;
    h.session->refreshAuthInfo([&](std::exception_ptr error) { calledAtOnce = !error; });
    EXPECT_TRUE(calledAtOnce);
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST_F(SessionRefreshTest, ForcedOrOfflineRefreshReloads)
{
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s).success);
    h.server.clearRequests();
    auto error = refresh([&](auto done) { h.session->forceRefreshAuthInfo(done); });
    ASSERT_TRUE(error);
    EXPECT_FALSE(*error);
    EXPECT_EQ(h.requestsTo(u"/kv/rest/client/info"_s), 1);
    EXPECT_EQ(h.requestsTo(u"/kv/rest/employee/stores"_s), 1);

    // Offline the information does not count as current, so the reload is tried.
    h.setOnline(false);
    h.server.clearRequests();
    error = refresh([&](auto done) { h.session->refreshPermissionsInfo(done); });
    ASSERT_TRUE(error);
    EXPECT_EQ(h.requestsTo(u"/kv/rest/client/info"_s), 1);
    EXPECT_EQ(h.requestsTo(u"/kv/rest/employee/stores"_s), 0);
}

TEST_F(SessionRefreshTest, AFailedReloadReachesTheCompletionAndStopsThere)
{
    ASSERT_TRUE(h.login(u"ann.ng"_s, u"Harbour-42"_s).success);
    h.server.addRoute(testserver::Method::Get, u"/kv/rest/client/info"_s,
        [](const testserver::Request &) { return testserver::Response::error(502, u"BAD"_s, u"Gateway"_s); });
    h.server.clearRequests();
    const auto error = refresh([&](auto done) { h.session->forceRefreshAuthInfo(done); });
    ASSERT_TRUE(error && *error);
    EXPECT_EQ(errorCodeOf(*error), 502);
    EXPECT_EQ(h.requestsTo(u"/kv/rest/employee/stores"_s), 0);
    // The profile stored before stays.
    EXPECT_EQ(h.session->clientName(), u"Harbour Street"_s);
    await(h.session->refreshPermissionsInfo());
}

} // namespace
