#include "cachelayertest.h"

#include "dto/account/clientinfodto.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/specialpaytemplatedto.h"
#include "dto/schedule/userjobdto.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/session/shareddata.h"
#include "testserver/fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace kv::test {
namespace {

using testserver::Method;
using testserver::Request;
using testserver::Response;

class ClientLayerTest : public CacheLayerTest {
protected:
    /** The store profile the server sends, changed by the test. */
    void serveProfile(const std::function<void(QJsonObject &)> &change)
    {
        QJsonObject profile = QJsonDocument::fromJson(*testserver::fixture(u"client/info.json"_qs)).object();
        change(profile);
        harness.server.addRoute(
            Method::Get, u"/kv/rest/client/info"_qs, [profile](const Request &) { return Response::json(profile); },
            testserver::TestServer::Access::Protected);
    }
};

struct EditionCase {
    const char *name;
    const char *bundleId;
    const char *productKey;
    std::vector<int> clientPermissions;
    std::vector<int> employeePermissions;
    bool granted;
};

class ClientInfoEdition : public ClientLayerTest, public testing::WithParamInterface<EditionCase> {};

TEST_P(ClientInfoEdition, GatesTheProfileInTheTarnleyEditionOnly)
{
    const EditionCase &c = GetParam();
    serveProfile([&c](QJsonObject &profile) {
        profile[u"productType"_qs] = QJsonObject{{QString::fromLatin1(c.productKey), u"Product"_qs}};
        QJsonArray client;
        for (int p : c.clientPermissions)
            client.append(p);
        profile[u"clientPermissions"_qs] = client;
        QJsonObject employee = profile[u"employeeInfo"_qs].toObject();
        QJsonArray own;
        for (int p : c.employeePermissions)
            own.append(p);
        employee[u"employeePermissions"_qs] = own;
        profile[u"employeeInfo"_qs] = employee;
    });
    // The edition as the app's shared data works it out from the bundle.
    const SharedData edition({MainBundleInfo{QString::fromLatin1(c.bundleId), u"7.4.1"_qs, false, std::nullopt},
        [] { return QString(); }, [] { return std::optional<QString>(); }, u"x86_64"_qs, u"12"_qs, std::nullopt, {}});
    ClientCacheLayer client(harness.network, harness.session, edition.appType());
    client.clientInfoCache().purgeCachedValue(); // the login's profile would answer otherwise
    const auto error = errorOf(client.clientInfo());
    if (c.granted) {
        EXPECT_EQ(error, nullptr);
    } else {
        const auto basic = basicErrorOf(error);
        ASSERT_TRUE(basic.has_value());
        EXPECT_EQ(basic->kind(), KVBasicError::Case::missingProductType);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, ClientInfoEdition,
    testing::Values(EditionCase{"main_any_store", "com.kelvaro.kelvaro", "7", {4}, {2}, true},
        EditionCase{"tarnley_other_product", "com.kelvaro.tarnley", "7", {1102}, {}, false},
        EditionCase{"tarnley_store_permission", "com.kelvaro.tarnley", "12", {4, 1103}, {}, true},
        EditionCase{"tarnley_user_permission", "com.kelvaro.tarnley", "12", {4}, {2, 1128}, true},
        EditionCase{"tarnley_no_permission", "com.kelvaro.tarnley", "12", {4, 1101}, {2, 1127}, false}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(ClientLayerTest, CompletionFormAnswersOnTheMainThreadWithProfileOrError)
{
    StaffLayers layers(harness.network, harness.session);
    std::optional<std::pair<std::optional<ClientInfoDTO>, std::exception_ptr>> outcome;
    QThread *calledOn = nullptr;
    layers.client.loadClientInfo(
        RefreshPolicy::reload, [&](std::optional<ClientInfoDTO> info, std::exception_ptr error) {
            calledOn = QThread::currentThread();
            outcome.emplace(std::move(info), error);
        });
    ASSERT_TRUE(spinUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(calledOn, QCoreApplication::instance()->thread());
    ASSERT_TRUE(outcome->first.has_value());
    EXPECT_EQ(outcome->first->timeZone, u"America/Chicago"_qs);

    outcome.reset();
    harness.setOnline(false);
    layers.client.loadClientInfo(RefreshPolicy::reload,
        [&](std::optional<ClientInfoDTO> info, std::exception_ptr error) { outcome.emplace(std::move(info), error); });
    EXPECT_FALSE(outcome.has_value()) << "a refusal known at once still answers after the call, never inside it";
    ASSERT_TRUE(spinUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->first.has_value());
    EXPECT_EQ(cacheableErrorOf(outcome->second), CacheableError::noNetworkConnection);
}

TEST_F(ClientLayerTest, CompletionStillComesWhenTheLayerIsGone)
{
    auto layer = std::make_unique<ClientCacheLayer>(harness.network, harness.session);
    std::optional<bool> answered;
    layer->loadClientInfo(RefreshPolicy::reload,
        [&](std::optional<ClientInfoDTO> info, std::exception_ptr) { answered = info.has_value(); });
    layer.reset();
    ASSERT_TRUE(spinUntil([&] { return answered.has_value(); }));
    EXPECT_TRUE(*answered);
}

TEST_F(ClientLayerTest, SendsTheRequestEachLoadAnswers)
{
    StaffLayers layers(harness.network, harness.session);
    const auto employees = await(layers.client.loadScheduleEmployees(RefreshPolicy::reload));
    ASSERT_EQ(employees.size(), 5u);
    EXPECT_EQ(harness.server.lastRequest()->queryValue(u"active"), u"true"_qs);

    const auto own = await(layers.client.loadUserJobs(81, RefreshPolicy::reload));
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].employeeId, 81);
    EXPECT_EQ(harness.server.lastRequest()->queryValue(u"employeeId"), u"81"_qs);
    const auto all = await(layers.client.loadUserJobs(RefreshPolicy::reload));
    EXPECT_EQ(all.size(), 5u);
    EXPECT_FALSE(harness.server.lastRequest()->queryValue(u"employeeId").has_value());

    (void)await(layers.client.loadUserJobsEffectiveDates(RefreshPolicy::reload, u"2026-12-14"_qs, u"2026-12-20"_qs));
    EXPECT_EQ(harness.server.lastRequest()->queryValue(u"start"), u"2026-12-14"_qs);
    EXPECT_EQ(harness.server.lastRequest()->queryValue(u"end"), u"2026-12-20"_qs);
}

TEST_F(ClientLayerTest, OneEmployeesJobsNeverAnswerForAnother)
{
    StaffLayers layers(harness.network, harness.session);
    (void)await(layers.client.loadUserJobs(77, RefreshPolicy::reload));
    layers.drain();
    const auto other = await(layers.client.loadUserJobs(81, RefreshPolicy::useCache));
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].employeeId, 81);
    layers.drain();
    const auto kept = layers.client.individualUserJobsCache(77).storedValue();
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), 2u);
    EXPECT_EQ(kept->front().employeeId, 77);
}

TEST_F(ClientLayerTest, AbsentBreakRuleMappingIsNoneAndPayTemplateFileIsTheRecord)
{
    harness.server.addRoute(
        Method::Get, u"/kv/rest/client/break-rule-employee-mapping"_qs,
        [](const Request &) { return Response::rawJson("null"); }, testserver::TestServer::Access::Protected);
    StaffLayers layers(harness.network, harness.session);
    EXPECT_FALSE(await(layers.client.loadBreakRuleSetEmpMapping(RefreshPolicy::reload)).has_value());

    const auto payTemplate = await(layers.client.loadSpecialPayTemplate(RefreshPolicy::reload));
    ASSERT_TRUE(payTemplate);
    layers.drain();
    EXPECT_EQ(fileBytes(u"ClientCacheLayer-SpecialPayTemplate"_qs), json::encode(payTemplate));
    EXPECT_NE(fileBytes(u"ClientCacheLayer-SpecialPayTemplate"_qs),
        *testserver::fixture(u"client/special-pay-template.json"_qs));
}

TEST_F(ClientLayerTest, PurgeOnLogoutLeavesNoLayersFile)
{
    StaffLayers layers(harness.network, harness.session);
    (void)await(layers.client.loadScheduleConfig(RefreshPolicy::reload));
    (void)await(layers.contacts.getContacts(RefreshPolicy::reload));
    layers.drain();
    ASSERT_TRUE(QFileInfo::exists(filePath(u"ContactsCacheLayer-contacts"_qs)));

    layers.client.purgeAll();
    EXPECT_FALSE(QFileInfo::exists(filePath(u"ClientCacheLayer-ScheduleConfig"_qs)));
    EXPECT_FALSE(QFileInfo::exists(filePath(u"ContactsCacheLayer-contacts"_qs)));
    EXPECT_FALSE(layers.client.scheduleConfigCache().storedValue().has_value());
}

} // namespace
} // namespace kv::test
