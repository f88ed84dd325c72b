/*
 * Exercises the keychain gateway over an in-memory backend, with failures scripted on that backend
 * or raised by a wrapper that refuses one service name. Saves and removals are awaited tasks that
 * reach the backend, while the getters answer at once from what the gateway already holds. Stored
 * state is therefore checked through the backend's items or through a second gateway after load().
 * The hosted bundle id and the biometric flags belong to the whole process, so the fixture sets
 * the id anew for each of its tests, and tests that set a flag remove it again.
 */
#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/session/keychainerror.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "support/testenv.h"

#include "awaittask.h"
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;

namespace {

// Both fields are required, so JSON that lacks one or has the wrong type for it does not decode to
// a Sample.
struct Sample {
    QString name;
    std::int64_t count = 0;

    static const json::Fields<Sample> &jsonFields()
    {
        static const json::Fields<Sample> fields(
            "Sample", {json::required("name", &Sample::name), json::required("count", &Sample::count)});
        return fields;
    }
};

// A service that refuses one service name, as the platform refuses an access group the
// executable may not use; every call is recorded.
class RefusingBackend final : public KeychainBackend {
public:
    explicit RefusingBackend(QString refusedService) : m_refused(std::move(refusedService)) {}

    // This is no coroutine: a refusal is thrown by the call itself, before there is a task to
    // await. The same holds for write and remove.
    QCoro::Task<std::optional<QByteArray>> read(QString service, QString key) override
    {
        // Recorded before the refusal, so that refused attempts show up in the list too.
        calls.push_back(u"read "_s + service + u' ' + key);
        refuse(service);
        return inner.read(service, key);
    }
    QCoro::Task<void> write(QString service, QString key, QByteArray data) override
    {
        calls.push_back(u"write "_s + service + u' ' + key);
        refuse(service);
        return inner.write(service, key, data);
    }
    QCoro::Task<void> remove(QString service, QString key) override
    {
        calls.push_back(u"remove "_s + service + u' ' + key);
        refuse(service);
        return inner.remove(service, key);
    }

    QStringList calls;
    // Holds just the items that got past refuse(), which makes it the proof of where a write ended
    // up.
    InMemoryKeychainBackend inner;

private:
    void refuse(const QString &service) const
    {
        // The whole name is compared, so refusing the grouped name still lets the bare service
        // name through.
        if (service == m_refused)
            throw KeychainError(KeychainError::Kind::accessDenied, u"not entitled"_s);
    }
    QString m_refused;
};

class KeychainGatewayTest : public testing::Test {
protected:
    void SetUp() override
    {
        KeychainGateway::setHostedAppBundleId(u"com.kelvaro.kelvaro"_s);
        shared = std::make_unique<DefaultsStore>(QDir(test::makeTempDir(u"keychain"_s)).filePath(u"group.ini"_s));
        gateway = std::make_shared<KeychainGateway>(backend);
        gateway->setDefaults(shared.get());
    }

    std::shared_ptr<InMemoryKeychainBackend> backend = std::make_shared<InMemoryKeychainBackend>();
    // Owns the store to which the gateway is given a bare pointer. Declared before the gateway, it
    // is destroyed after it.
    std::unique_ptr<DefaultsStore> shared;
    std::shared_ptr<KeychainGateway> gateway;
};

TEST_F(KeychainGatewayTest, SavedItemsAreReadBackAndReachAnotherProcessThroughLoad)
{
    test::await(gateway->save(u"ann.ng"_s, u"username"_s));
    test::await(gateway->save(json::encode(Sample{u"x"_s, 3}), u"sample"_s));
    EXPECT_EQ(gateway->getString(KeychainKeys::username), u"ann.ng"_s);

    // Items live in the edition's group, which is part of the stored service name.
    EXPECT_TRUE(backend->items().count({u"M5N2P7Q4X9.com.kelvaro.kelvaro/com.kelvaro.authorization"_s, u"username"_s}));

    // A second gateway over the same backend stands in for another process: it shares the stored
    // items but not what the first gateway remembers.
    KeychainGateway other(backend);
    EXPECT_FALSE(other.getString(KeychainKeys::username));
    test::await(other.load());
    EXPECT_EQ(other.getString(u"username"_s), u"ann.ng"_s);
    // A free key becomes known to another process once read; the kit only preloads its own keys.
    EXPECT_FALSE(other.getInstance<Sample>(u"sample"_s));
    EXPECT_EQ(gateway->getInstance<Sample>(u"sample"_s)->count, 3);
}

// Covers both ways to fail: the first text is valid JSON with a number for name and no count, the
// second does not parse at all. Neither may throw from the getter.
TEST_F(KeychainGatewayTest, UndecodableInstanceIsNoValue)
{
    test::await(gateway->save(QByteArray("{\"name\": 5}"), u"sample"_s));
    EXPECT_FALSE(gateway->getInstance<Sample>(u"sample"_s));
    test::await(gateway->save(QByteArray("not json"), u"sample"_s));
    EXPECT_FALSE(gateway->getInstance<Sample>(u"sample"_s));
}

TEST_F(KeychainGatewayTest, FailedWriteIsThrownAndLeavesTheOldValue)
{
    test::await(gateway->save(u"old"_s, u"password"_s));
    // Scripted only after the first save, which has to succeed for there to be an old value.
    backend->failOn(u"password"_s, KeychainError(KeychainError::Kind::other, u"disk full"_s));
    EXPECT_THROW(test::await(gateway->save(u"new"_s, u"password"_s)), KeychainError);
    // Reads the gateway's own copy, which must not run ahead of the backend when a write fails.
    EXPECT_EQ(gateway->getString(KeychainKeys::password), u"old"_s);
}

TEST_F(KeychainGatewayTest, RemovingAMissingItemSucceeds)
{
    EXPECT_NO_THROW(test::await(gateway->removeValue(KeychainKeys::refreshToken)));
}

TEST_F(KeychainGatewayTest, ResetAllWipesSessionAndSharedEntriesButKeepsBiometricFlags)
{
    for (const char *key : {"authToken", "refreshToken", "authInfo", "username", "ssoClient"})
        test::await(gateway->save(u"v"_s, QString::fromLatin1(key)));
    test::await(gateway->save(u"v"_s, u"customKey"_s));
    for (const char *key : {"baseURL", "KVAuthInfoClientID", "clientPod", "authInfo", "widgetUseCache"})
        shared->setValue(QString::fromLatin1(key), u"x"_s);
    UserDefaults::setTouchIdItemForUsername(u"ann.ng"_s, u"true"_s);

    // One refusing item does not stop the others; the failure comes afterwards.
    backend->failOn(u"ssoClient"_s, KeychainError(KeychainError::Kind::other, u"busy"_s));
    EXPECT_THROW(test::await(gateway->resetAll()), KeychainError);

    const auto items = backend->items();
    // Six items went in, five from the loop and customKey, and only the refused one may remain.
    // ASSERT guards the begin() that follows, which needs a non-empty map.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.begin()->first.second, u"ssoClient"_s);
    for (const char *key : {"baseURL", "KVAuthInfoClientID", "clientPod", "authInfo"})
        EXPECT_FALSE(shared->contains(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(shared->contains(u"widgetUseCache"_s));
    EXPECT_TRUE(gateway->hasPassword(u"ann.ng"_s));
    // The flag outlives this test's fixture; left set, it would make hasPassword() true for the
    // same user in a test that expects no credential.
    UserDefaults::setTouchIdItemForUsername(u"ann.ng"_s, std::nullopt);
}

TEST_F(KeychainGatewayTest, BiometricCredentialsAreNeverStoredHere)
{
    // Neither a flag nor a keychain item may result from this call, as the checks below show;
    // hasPassword() goes by the flag alone.
    gateway->saveTouchId(u"ann.ng"_s, u"secret"_s);
    EXPECT_FALSE(gateway->hasPassword(u"ann.ng"_s));
    EXPECT_FALSE(gateway->passwordFor(u"ann.ng"_s));
    EXPECT_TRUE(backend->items().empty());
    EXPECT_EQ(KeychainGateway::biometricType(), BiometricType::none);

    // Any stored flag counts; deleting the credential removes it.
    UserDefaults::setTouchIdItemForUsername(u"ann.ng"_s, u"yes"_s);
    EXPECT_TRUE(gateway->hasPassword(u"ann.ng"_s));
    gateway->deleteTouchId(u"ann.ng"_s);
    EXPECT_FALSE(gateway->hasPassword(u"ann.ng"_s));
}

TEST_F(KeychainGatewayTest, RefusedAccessGroupFallsBackToTheUngroupedService)
{
    const QString grouped = u"M5N2P7Q4X9.com.kelvaro.kelvaro/com.kelvaro.authorization"_s;
    auto refusing = std::make_shared<RefusingBackend>(grouped);
    KeychainGateway g(refusing);
    test::await(g.load());
    test::await(g.save(u"ann.ng"_s, u"username"_s));
    EXPECT_EQ(g.sessionItemSet().storedServiceName(), u"com.kelvaro.authorization"_s);
    EXPECT_TRUE(refusing->inner.items().count({u"com.kelvaro.authorization"_s, u"username"_s}));
    // The first call is a read with an empty key, hence the trailing space. Its refusal comes
    // before any write, so the name saved later goes straight to com.kelvaro.authorization.
    EXPECT_EQ(refusing->calls.first(), u"read "_s + grouped + u' ');
}

TEST_F(KeychainGatewayTest, LoadWithoutAKeychainServiceIsAClearError)
{
    backend->failAll(KeychainError(KeychainError::Kind::noBackend, u"No keychain service is available"_s));
    // EXPECT_THROW would check only the type; the kind matters too, as accessDenied leads to the
    // ungrouped service while noBackend has to reach the caller.
    try {
        test::await(gateway->load());
        FAIL() << "load succeeded without a keychain";
    } catch (const KeychainError &error) {
        EXPECT_EQ(error.kind(), KeychainError::Kind::noBackend);
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores only.
struct GroupCase {
    const char *name;
    const char *hostedId;
    const char *group;
};

class KeychainAccessGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(KeychainAccessGroup, FollowsTheHostingBundleExactly)
{
    EXPECT_EQ(KeychainGateway::accessGroupFor(QString::fromLatin1(GetParam().hostedId)),
        QString::fromLatin1(GetParam().group));
}

INSTANTIATE_TEST_SUITE_P(All, KeychainAccessGroup,
    testing::Values(GroupCase{"main", "com.kelvaro.kelvaro", "M5N2P7Q4X9.com.kelvaro.kelvaro"},
        GroupCase{"tarnley", "com.kelvaro.tarnley", "K3V8T2R6W4.com.kelvaro.tarnley"},
        GroupCase{"vxq", "com.kelvaro.vxq", "K3V8T2R6W4.com.kelvaro.vxq"},
        GroupCase{"vxq_extension_id", "com.kelvaro.vxq.ShiftGlanceWidget", "M5N2P7Q4X9.com.kelvaro.kelvaro"},
        GroupCase{"other_case", "com.kelvaro.VXQ", "M5N2P7Q4X9.com.kelvaro.kelvaro"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KeychainKeys, RawValuesAreExact)
{
    EXPECT_EQ(keychainKeyFromRawValue(u"zantoOnboardingToken"_s), KeychainKeys::zantoOnboardingToken);
    EXPECT_EQ(std::end(allKeychainKeys)[-1], KeychainKeys::zantoOnboardingToken);
    EXPECT_FALSE(keychainKeyFromRawValue(u"AuthToken"_s));
    // The round trip also catches two keys sharing one raw value, since the lookup could return
    // only one of them.
    for (KeychainKeys key : allKeychainKeys)
        EXPECT_EQ(keychainKeyFromRawValue(keychainKeyRawValue(key)), key);
}

} // namespace
