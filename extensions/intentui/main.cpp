// kelvaro-intent-ui: the card that shows the answer to the next-shift intent. It reads the finished
// interaction (as kelvaro-intent prints it) and nothing else: no session, no cache, no network.
#include "intentcardcontroller.h"

#include "core/intentanswer.h"
#include "foundation/clock.h"
#include "uicomponents/theme/fontfaces.h"

#include <QCommandLineParser>
#include <QFont>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_IntentUIPlugin)

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    // A demonstration or a test of the whole app names the day it runs on, and the app's extensions follow it.
    kv::pinClockFromEnvironment();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(u"Kelvaro"_s);
    QGuiApplication::setApplicationName(u"kelvaro-intent-ui"_s);
    QGuiApplication::setApplicationVersion(u"0.1"_s);
    QQuickStyle::setStyle(u"Basic"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Shows the answer card of the Kelvaro next-shift intent."_s);
    parser.addHelpOption();
    const QCommandLineOption answerFile(
        u"answer"_s, u"The interaction as JSON (default: standard input)."_s, u"file"_s);
    const QCommandLineOption render(u"render"_s, u"Write the card as a picture and exit."_s, u"file"_s);
    parser.addOptions({answerFile, render});
    parser.process(app);

    QFile input;
    if (parser.isSet(answerFile)) {
        input.setFileName(parser.value(answerFile));
        if (!input.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "kelvaro-intent-ui: %s cannot be read\n", qUtf8Printable(parser.value(answerFile)));
            return 2;
        }
    } else if (!input.open(stdin, QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kelvaro-intent-ui: standard input cannot be read\n");
        return 2;
    }
    // An interaction is small; anything much larger is not one.
    const QByteArray json = input.read(qint64{1} << 20);
    QString error;
    const auto answer = kv::decodeIntentAnswer(json, &error);
    if (!answer) {
        std::fprintf(stderr, "kelvaro-intent-ui: %s\n", qUtf8Printable(error));
        return 2;
    }
    kv::IntentCardController controller;
    if (!controller.configure(*answer)) {
        // Not an answer this card shows: the assistant shows its own card.
        std::fprintf(stderr, "kelvaro-intent-ui: this answer has no card of its own\n");
        return 3;
    }

    kv::FontFaces::ensureRegistered();
    if (const auto regular = kv::FontFaces::font(u"OpenSans-Regular"_s, 14))
        QGuiApplication::setFont(*regular);

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{u"controller"_s, QVariant::fromValue(&controller)}});
    engine.load(QUrl(u"qrc:/qt/qml/Kelvaro/IntentUI/qml/IntentCardWindow.qml"_s));
    auto *window
        = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    if (parser.isSet(render)) {
        const QImage image = window->grabWindow();
        return image.save(parser.value(render)) ? 0 : 1;
    }
    return QGuiApplication::exec();
}
