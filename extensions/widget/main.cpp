// kelvaro-widget: the upcoming-shifts widget. It reads the app's session from the keychain and the
// shared folder's files, loads the posted shifts itself when the app has handed nothing over, and shows
// the current timeline entry in a small window, moving on at each entry's instant.
#include "core/extensiongraph.h"
#include "core/shiftglancewidgetservice.h"
#include "core/widgetprovider.h"
#include "shiftglancewidgetcontroller.h"

#include "foundation/clock.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/upcoming/widgetcenter.h"
#include "mobilecore/util/appgroup.h"
#include "uicomponents/theme/fontfaces.h"

#include <QCommandLineParser>
#include <QFont>
#include <QLockFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_WidgetPlugin)

using namespace Qt::StringLiterals;

namespace {

std::optional<kv::WidgetFamily> widgetFamilyNamed(const QString &name)
{
    if (name == u"small")
        return kv::WidgetFamily::small;
    if (name == u"medium")
        return kv::WidgetFamily::medium;
    if (name == u"large")
        return kv::WidgetFamily::large;
    if (name == u"accessory")
        return kv::WidgetFamily::accessoryRectangular;
    return std::nullopt;
}

void reportWidgetKeychainFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        std::fprintf(
            stderr, "kelvaro-widget: the keychain cannot be read (%s); showing the signed-out widget\n", e.what());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // A demonstration or a test of the whole app names the day it runs on, and the app's extensions follow it.
    kv::pinClockFromEnvironment();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(u"Kelvaro"_s);
    QGuiApplication::setApplicationName(u"kelvaro-widget"_s);
    QGuiApplication::setApplicationVersion(u"0.1"_s);
    QQuickStyle::setStyle(u"Basic"_s);

    QCommandLineParser parser;
    // The widget's name and description, as a widget gallery lists them.
    parser.setApplicationDescription(QCoreApplication::translate("ShiftGlanceWidget", "Upcoming Shifts") + u"\n"_s
        + QCoreApplication::translate("ShiftGlanceWidget", "Quickly see your next few shifts"));
    parser.addHelpOption();
    const QCommandLineOption server(u"server"_s, u"Server address for this run."_s, u"url"_s);
    const QCommandLineOption family(
        u"family"_s, u"Widget size: small, medium, large or accessory."_s, u"family"_s, u"medium"_s);
    const QCommandLineOption render(u"render"_s, u"Write the first entry as a picture and exit."_s, u"file"_s);
    const QCommandLineOption placeholder(u"placeholder"_s, u"Show the sample entry instead of a timeline."_s);
    parser.addOptions({server, family, render, placeholder});
    parser.process(app);

    const auto chosenFamily = widgetFamilyNamed(parser.value(family));
    if (!chosenFamily) {
        std::fprintf(
            stderr, "--family is small, medium, large or accessory, not %s\n", qUtf8Printable(parser.value(family)));
        return 2;
    }
    kv::ExtensionGraph::Options options;
    options.bundleIdentifier = u"com.kelvaro.kelvaro.ShiftGlanceWidget"_s;
    if (parser.isSet(server) && !kv::takeServerOverride(parser.value(server), options))
        return 2;

    // The theme's typeface for every text.
    kv::FontFaces::ensureRegistered();
    if (const auto regular = kv::FontFaces::font(u"OpenSans-Regular"_s, 14))
        QGuiApplication::setFont(*regular);

    // While its window runs the widget counts as placed, and the app no longer tells the user about it.
    std::unique_ptr<QLockFile> placed;
    if (const auto group = kv::AppGroup::containerPath(); group && !parser.isSet(render))
        placed = kv::WidgetCenter::holdPlacement(*group, QString::fromUtf16(kv::ShiftGlanceWidgetController::kind));

    kv::ExtensionGraph graph(std::move(options));
    kv::WidgetProvider provider(
        [&graph] { return std::make_unique<kv::ShiftGlanceWidgetService>(graph.makeSession(), graph.network()); });
    kv::ShiftGlanceWidgetController controller(std::move(provider), *chosenFamily);

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{u"controller"_s, QVariant::fromValue(&controller)}});
    const QString picture = parser.value(render);
    const auto shown = [&engine, picture] {
        if (engine.rootObjects().isEmpty())
            engine.load(QUrl(u"qrc:/qt/qml/Kelvaro/Widget/qml/ShiftGlanceWidgetWindow.qml"_s));
        auto *window
            = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (!window) {
            QCoreApplication::exit(1);
            return;
        }
        if (picture.isEmpty())
            return;
        const QImage image = window->grabWindow();
        QCoreApplication::exit(image.save(picture) ? 0 : 1);
    };

    if (parser.isSet(placeholder)) {
        // The sample never touches the session, the cache or the network.
        controller.showPlaceholder();
        QTimer::singleShot(0, &controller, shown);
        return QGuiApplication::exec();
    }
    kv::completeWhenDone(graph.loadKeychain(), [&controller, shown](std::exception_ptr error) {
        if (error)
            reportWidgetKeychainFailure(error);
        controller.reload(shown);
    });
    return QGuiApplication::exec();
}
