// The kelvaro executable: builds the app's object graph and hands it to QML.
#include "main/appgraph.h"
#include "main/appoptions.h"
#include "main/browserengine.h"
#include "main/firstframe.h"
#include "shell/deeplinking/applinkchannel.h"
#include "shell/launch/kvappdelegate.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TradesPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_RosterPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OlderRosterPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OlderSchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShiftEditorPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ApprovalsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ApprovalDetailsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OlderApprovalsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LibraryPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TimeOffPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TaskListsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ReportsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_StoreLogsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_PayPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ToDosPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OffersPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_EventsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_WebPagePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MessagesPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ContactsPlugin)

int main(int argc, char **argv)
{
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

    // One instance per user: a later start (a kelvaro:// link, a push) hands what it carries to the
    // running one and ends.
    const QString name = kv::AppLinkChannel::defaultServerName();
    kv::AppLinkChannel links(name);
    if (!links.listen() && kv::AppLinkChannel::isAnswering(name)) {
        bool handed = true;
        if (options->openUrl)
            handed = kv::AppLinkChannel::sendUrl(name, *options->openUrl);
        else if (options->launch.remoteNotification)
            handed = kv::AppLinkChannel::sendPush(name, *options->launch.remoteNotification);
        else if (options->launch.userActivityType)
            handed = kv::AppLinkChannel::sendActivity(name, *options->launch.userActivityType);
        if (!handed) {
            std::fprintf(stderr, "the running Kelvaro did not take the link\n");
            return 1;
        }
        return 0;
    }
    if (!links.isListening())
        std::fprintf(stderr, "links from the desktop cannot reach this instance: the link channel did not open\n");

    kv::AppGraph graph(*options);
    QObject::connect(&links, &kv::AppLinkChannel::urlReceived, &graph,
        [&graph](const QUrl &url) { graph.appDelegate().openURL(url); });
    QObject::connect(&links, &kv::AppLinkChannel::activityReceived, &graph,
        [&graph](const QString &activityType) { graph.appDelegate().continueUserActivity(activityType); });
    QObject::connect(&links, &kv::AppLinkChannel::pushReceived, &graph,
        [&graph](const QVariantMap &payload) { graph.appDelegate().handleBackgroundNotification(payload); });
    QQmlApplicationEngine engine;
    if (options->quitAfterFirstFrame)
        kv::quitAfterFirstFrame(engine);
    graph.start(engine, [](bool loaded) {
        if (!loaded)
            QCoreApplication::exit(1);
    });
    return QGuiApplication::exec();
}
