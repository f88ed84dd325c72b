// Runs against a real Secret Service: the ctest command starts a private D-Bus session with an
// unlocked gnome-keyring (run-with-secret-service.sh), as CI has no desktop session.
#include "mobilecore/session/keychainerror.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/qtkeychainbackend.h"

#include "awaittask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;

TEST(KeychainSecretService, StoresReadsAndDeletesASession)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "run through run-with-secret-service.sh";
    KeychainGateway::setHostedAppBundleId(u"com.kelvaro.vxq"_s);
    auto backend = std::make_shared<QtKeychainBackend>();
    const QByteArray session
        = R"({"token":"t-1","showSamlLogin":false,"token_expires_at":1e9,"shouldShowStartUpForm":false})";

    KeychainGateway app(backend);
    test::await(app.load());
    test::await(app.save(session, u"authInfo"_s));
    test::await(app.save(u"Ann Ng ✓"_s, u"username"_s));
    EXPECT_EQ(app.sessionItemSet().storedServiceName(), u"K3V8T2R6W4.com.kelvaro.vxq/com.kelvaro.authorization"_s);

    // What another executable of the same edition finds.
    KeychainGateway extension(backend);
    test::await(extension.load());
    EXPECT_EQ(extension.getData(u"authInfo"_s), session);
    EXPECT_EQ(extension.getString(KeychainKeys::username), u"Ann Ng ✓"_s);

    // Another edition's group does not see it.
    KeychainGateway::setHostedAppBundleId(u"com.kelvaro.tarnley"_s);
    KeychainGateway tarnley(backend);
    test::await(tarnley.load());
    EXPECT_FALSE(tarnley.getData(u"authInfo"_s));
    KeychainGateway::setHostedAppBundleId(u"com.kelvaro.vxq"_s);

    test::await(app.removeValue(KeychainKeys::authInfo));
    test::await(app.removeValue(KeychainKeys::authInfo)); // already gone: still fine
    KeychainGateway afterRemoval(backend);
    test::await(afterRemoval.load());
    EXPECT_FALSE(afterRemoval.getData(u"authInfo"_s));
    EXPECT_TRUE(afterRemoval.getString(KeychainKeys::username));

    test::await(app.resetAll());
    KeychainGateway afterReset(backend);
    test::await(afterReset.load());
    EXPECT_FALSE(afterReset.getString(KeychainKeys::username));
}
