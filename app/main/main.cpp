// The kelvaro executable: builds the app's object graph and hands it to QML.
#include "main/appgraph.h"
#include "main/appoptions.h"
#include "main/browserengine.h"
#include "main/firstframe.h"
#include "main/laterstarts.h"
#include "shell/deeplinking/applinkchannel.h"
#include "shell/launch/kvappdelegate.h"

#include "foundation/clock.h"
#include "foundation/heapsettings.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <cstdio>

#include <sys/stat.h>

int main(int argc, char **argv)
{
    // Everything the app writes (settings, caches, the calendar, the offline queue, logs) is the user's
    // alone: other accounts of the machine read none of it.
    ::umask(S_IRWXG | S_IRWXO);
    kv::settleLargeBlockThreshold();
    // A demonstration or a test of the whole app can name the day it runs on, as the test server does.
    kv::pinClockFromEnvironment();
    // Both must be settled before the application: the browser engine reads its environment once, and
    // the in-app web pages share the window's graphics context.
    kv::prepareBrowserEngine(kv::isRunningAsRoot());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Kelvaro"));
    QGuiApplication::setApplicationName(QStringLiteral("kelvaro"));
    QGuiApplication::setApplicationVersion(QStringLiteral("0.1"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QString error;
    const auto options = kv::AppOptions::parse(QGuiApplication::arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 2;
    }

    // One instance per user: a later start hands what it carries (a kelvaro:// link, a push, or only
    // itself) to the running one, which comes to the front, and ends.
    QString linkProblem;
    const std::optional<QString> linkName = kv::AppLinkChannel::defaultServerName(&linkProblem);
    kv::AppLinkChannel links(linkName.value_or(QString()));
    if (linkName) {
        QByteArray message = kv::AppLinkChannel::showMessage();
        if (options->openUrl)
            message = kv::AppLinkChannel::urlMessage(*options->openUrl);
        else if (options->launch.remoteNotification)
            message = kv::AppLinkChannel::pushMessage(*options->launch.remoteNotification);
        else if (options->launch.userActivityType)
            message = kv::AppLinkChannel::activityMessage(*options->launch.userActivityType);
        switch (links.openOrHandOver(message)) {
        case kv::AppLinkChannel::Opening::listening:
            break;
        case kv::AppLinkChannel::Opening::handedOver:
            return 0;
        case kv::AppLinkChannel::Opening::refused:
            std::fprintf(stderr, "Kelvaro is running but did not answer: %s\n", qUtf8Printable(links.errorString()));
            return 1;
        case kv::AppLinkChannel::Opening::unavailable:
            linkProblem = links.errorString();
            break;
        }
    }
    if (!links.isListening())
        std::fprintf(stderr, "links from the desktop cannot reach this instance: %s\n", qUtf8Printable(linkProblem));

    kv::AppGraph graph(*options);
    QObject::connect(&links, &kv::AppLinkChannel::urlReceived, &graph,
        [&graph](const QUrl &url) { graph.appDelegate().openURL(url); });
    QObject::connect(&links, &kv::AppLinkChannel::activityReceived, &graph,
        [&graph](const QString &activityType) { graph.appDelegate().continueUserActivity(activityType); });
    QObject::connect(&links, &kv::AppLinkChannel::pushReceived, &graph,
        [&graph](const QVariantMap &payload) { graph.appDelegate().handleBackgroundNotification(payload); });
    QQmlApplicationEngine engine;
    kv::raiseOnLaterStarts(links, engine);
    if (options->quitAfterFirstFrame)
        kv::quitAfterFirstFrame(engine);
    graph.start(engine, [](bool loaded) {
        if (!loaded)
            QCoreApplication::exit(1);
    });
    return QGuiApplication::exec();
}
