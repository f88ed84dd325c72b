// Runs against a real Secret Service: the ctest command starts a private D-Bus session with an
// unlocked gnome-keyring (run-with-secret-service.sh), as CI has no desktop session.
#include "mobilecore/session/keychainerror.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/qtkeychainbackend.h"

#include "awaittask.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Qt::StringLiterals;
using namespace kv;

// Each check uses a fresh gateway, because a gateway answers its getters from what it has itself
// loaded or saved; only a new one after load() shows what the keychain service holds.
TEST(KeychainSecretService, StoresReadsAndDeletesASession)
{
    // ASSERT leaves the test body at once, so without a bus address no gateway is built and no
    // keychain is touched.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "run through run-with-secret-service.sh";
    // The hosted id is set for the whole process and decides the access group, so it has to be in
    // place before the gateways that should use it.
    KeychainGateway::setHostedAppBundleId(u"com.kelvaro.vxq"_s);
    auto backend = std::make_shared<QtKeychainBackend>();
    const QByteArray session
        = R"({"token":"t-1","showSamlLogin":false,"token_expires_at":1e9,"shouldShowStartUpForm":false})";

    KeychainGateway app(backend);
    // The nested event loop runs until the task has ended, so the steps follow strictly one after
    // another and a KeychainError would surface here as an exception.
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
    // Back to vxq before the later gateways are made: under tarnley they would look in the other
    // group, where a missing authInfo proves nothing about the removal.
    KeychainGateway::setHostedAppBundleId(u"com.kelvaro.vxq"_s);

    test::await(app.removeValue(KeychainKeys::authInfo));
    test::await(app.removeValue(KeychainKeys::authInfo)); // already gone: still fine
    KeychainGateway afterRemoval(backend);
    test::await(afterRemoval.load());
    EXPECT_FALSE(afterRemoval.getData(u"authInfo"_s));
    // The name must outlive the removal of authInfo; that it is still here also shows that its
    // absence at the end comes from resetAll().
    EXPECT_TRUE(afterRemoval.getString(KeychainKeys::username));

    test::await(app.resetAll());
    KeychainGateway afterReset(backend);
    test::await(afterReset.load());
    EXPECT_FALSE(afterReset.getString(KeychainKeys::username));
}

namespace {

// Every item the Secret Service holds under `storedService`, by key, with the label it shows.
std::map<std::string, std::string> secretServiceLabels(const QString &storedService)
{
    // QtDBus can marshal a string map only once its type is registered; without this the search
    // argument could not be sent.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage search = QDBusMessage::createMethodCall(u"org.freedesktop.secrets"_s, u"/org/freedesktop/secrets"_s,
        u"org.freedesktop.Secret.Service"_s, u"SearchItems"_s);
    // The search matches the attributes given and ignores the others, so naming only the server
    // finds the items of every key under that service.
    search << QVariant::fromValue(QMap<QString, QString>{{u"server"_s, storedService}});
    const QDBusMessage found = bus.call(search);
    std::map<std::string, std::string> labels;
    // A failed call gives an empty map, just as no match does, so the failure shows up in the
    // caller's comparison.
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().isEmpty())
        return labels;
    // SearchItems answers with two lists, unlocked items first and locked ones second; only the
    // first is read here.
    for (const QDBusObjectPath &item : qdbus_cast<QList<QDBusObjectPath>>(found.arguments().constFirst())) {
        const auto property = [&](const QString &name) {
            QDBusMessage get = QDBusMessage::createMethodCall(
                u"org.freedesktop.secrets"_s, item.path(), u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
            get << u"org.freedesktop.Secret.Item"_s << name;
            const QDBusMessage answer = bus.call(get);
            return answer.arguments().isEmpty()
                ? QVariant()
                : qvariant_cast<QDBusVariant>(answer.arguments().constFirst()).variant();
        };
        // The user attribute holds the key. The attributes arrive still marshalled and need
        // qdbus_cast, while the label is a plain string. Two items with the same user would end as
        // one entry, the later one winning.
        const auto attributes = qdbus_cast<QMap<QString, QString>>(property(u"Attributes"_s));
        labels[attributes.value(u"user"_s).toStdString()] = property(u"Label"_s).toString().toStdString();
    }
    return labels;
}

} // namespace

// The keychain's own window lists the items by their labels: each says what it is.
TEST(KeychainSecretService, EachItemIsLabelledByWhatItIs)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "run through run-with-secret-service.sh";
    KeychainGateway::setHostedAppBundleId(u"com.kelvaro.kelvaro"_s);
    auto backend = std::make_shared<QtKeychainBackend>();
    KeychainGateway app(backend);
    test::await(app.load());
    test::await(app.save(u"t-1"_s, u"authToken"_s));
    test::await(app.save(u"r-1"_s, u"refreshToken"_s));
    test::await(app.save(u"ann.ng"_s, u"username"_s));
    test::await(app.save(QByteArray(R"({"token":"t-1"})"), u"authInfo"_s));
    test::await(app.save(u"81"_s, u"userId"_s));
    const QString session = app.sessionItemSet().storedServiceName();
    const std::map<std::string, std::string> expected{{"authToken", "Kelvaro sign-in: access token"},
        {"refreshToken", "Kelvaro sign-in: refresh token"}, {"username", "Kelvaro sign-in: user name"},
        {"authInfo", "Kelvaro sign-in: session"}, {"userId", "Kelvaro sign-in: user id"}};
    // The whole map is compared, so a missing or left-over item fails the test as much as a wrong
    // label does.
    EXPECT_EQ(secretServiceLabels(session), expected);

    // Written again, an item keeps its label.
    test::await(app.save(u"t-2"_s, u"authToken"_s));
    EXPECT_EQ(secretServiceLabels(session)["authToken"], "Kelvaro sign-in: access token");

    const KeychainItemSet calendar = test::await(KeychainGateway::calendarKeychain(backend));
    test::await(calendar.write(u"ShiftEventKeychain-402181"_s, "[]"));
    EXPECT_EQ(secretServiceLabels(calendar.storedServiceName())["ShiftEventKeychain-402181"],
        "Kelvaro calendar sync: the calendar events of the user's shifts");
    test::await(calendar.remove(u"ShiftEventKeychain-402181"_s));
    test::await(app.resetAll());
}
