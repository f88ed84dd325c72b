// The app's end against a real Secret Service, in two processes: the ctest command starts a private
// D-Bus session with an unlocked gnome-keyring (run-with-secret-service.sh); the app stand-in signs in
// a user without kept credentials (employee permission 181) and is closed; this process then reads the
// keychain as the next start of the app would.
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/keychainkeys.h"
#include "mobilecore/session/qtkeychainbackend.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "testserver/routes/routes.h"
#include "testserver/serverthread.h"
#include "testserver/testserver.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

std::map<QString, QString> linesOf(const QByteArray &output)
{
    std::map<QString, QString> lines;
    for (const QByteArray &line : output.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            lines[QString::fromUtf8(line.left(eq))] = QString::fromUtf8(line.mid(eq + 1).trimmed());
    }
    return lines;
}

TEST(AppEnd, ClosingTheAppOfAUserWithoutKeptCredentialsLeavesNoSessionInTheKeychain)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "run through run-with-secret-service.sh";
    testserver::ServerThread server;
    ASSERT_TRUE(server.start([](testserver::TestServer &s) { testserver::registerDefaultRoutes(s); }))
        << server.errorString().toStdString();
    QString address = server.server()->baseUrl().toString();
    if (address.endsWith(u'/'))
        address.chop(1);

    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // The stand-in runs the whole app; its leaks are the app tests' business, not this one's.
    environment.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0:abort_on_error=1"_s);
    app.setProcessEnvironment(environment);
    app.start(QString::fromUtf8(KV_APP_QUIT_HELPER), {address, u"omar.idle"_s, u"Quay-1981"_s});
    ASSERT_TRUE(app.waitForFinished(120000)) << app.errorString().toStdString();
    const QByteArray errors = app.readAllStandardError();
    ASSERT_EQ(app.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(app.exitCode(), 0) << errors.toStdString();
    auto seen = linesOf(app.readAllStandardOutput());
    ASSERT_EQ(seen[u"signedIn"_s], u"1"_s) << errors.toStdString();
    ASSERT_EQ(seen[u"tokenStored"_s], u"1"_s) << "the login kept no session to purge";

    // The next start of the app.
    KeychainGateway::setHostedAppBundleId(QString::fromUtf16(KeychainGateway::AppBundleIDKelvaro));
    KeychainGateway next(std::make_shared<QtKeychainBackend>());
    test::await(next.load());
    EXPECT_FALSE(next.getString(KeychainKeys::authToken)) << "the user would be signed straight back in";
    EXPECT_FALSE(next.getString(KeychainKeys::refreshToken));
    EXPECT_FALSE(next.getString(KeychainKeys::authInfo));
    EXPECT_FALSE(next.getString(KeychainKeys::password));
}

} // namespace
} // namespace kv
