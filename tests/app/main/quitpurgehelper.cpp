// A second process standing in for the app: the app's own object graph on the real keychain signs in
// through the login screen, then the app ends as when the user closes it. It prints what it saw, one
// "key=value" line each:  signedIn=<0|1>   tokenStored=<0|1>
// Arguments: <server address> <user name> <password>.
#include "main/appgraph.h"
#include "main/appoptions.h"

#include "login/authenticationviewcontroller.h"
#include "shell/navigation/stackviewnavigator.h"

#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/keychainkeys.h"
#include "foundation/clock.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)

namespace {

void print(const char *key, bool value)
{
    std::printf("%s=%d\n", key, value ? 1 : 0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // The server of the test reads the run's pinned moment: a stand-in on the real clock would hold its
    // tokens for expired once the real day has run past the pinned hour's token life.
    kv::pinClockFromEnvironment();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Kelvaro"));
    QGuiApplication::setApplicationName(QStringLiteral("kelvaro"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4)
        return 2;

    kv::AppOptions options;
    options.serverAddress = args[1];
    // Offscreen, with no browser engine set up: a web page the sign-in brings up shows without it.
    options.webContent = false;
    kv::AppGraph graph(options);
    QQmlApplicationEngine engine;
    graph.start(engine);

    bool loggingIn = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        kv::AuthenticationViewController *login = graph.login();
        if (!login)
            return;
        if (!loggingIn && login->formVisible() && !login->busy()) {
            loggingIn = true;
            login->setUsername(args[2]);
            login->setPassword(args[3]);
            login->loginButtonAction();
            return;
        }
        if (loggingIn && graph.navigator().depth() == 1) {
            poll.stop();
            print("signedIn", true);
            print("tokenStored", graph.keychain()->getString(kv::KeychainKeys::authToken).has_value());
            // The user closes the app.
            QCoreApplication::quit();
        }
    });
    poll.start();
    QTimer::singleShot(60000, &app, [] {
        print("signedIn", false);
        QCoreApplication::exit(3);
    });
    return QGuiApplication::exec();
}
