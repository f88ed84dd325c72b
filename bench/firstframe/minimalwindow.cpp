// The start-up benchmark's yardstick: the least a Qt Quick program can show, one window with one text,
// ended after its first frame the way the app's --quit-after-first-frame ends the app.
#include "main/firstframe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    kv::quitAfterFirstFrame(engine);
    // The phone window's size, as the app opens it.
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "Window { width: 390; height: 844; visible: true\n"
                                      "    Text { anchors.centerIn: parent; text: \"Kelvaro\" } }\n"));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
