// The start-up benchmark's floor for the app's first frame: a window holding only the login screen's
// controls (a StackView with a page of two text fields and a button, Controls' Basic style, the style
// the app sets), ended after its first frame the way the app's --quit-after-first-frame ends the app.
#include "main/firstframe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    kv::quitAfterFirstFrame(engine);
    // The phone window's size, as the app opens it.
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "import QtQuick.Controls.Basic\n"
                                      "Window { width: 390; height: 844; visible: true\n"
                                      "    StackView { anchors.fill: parent\n"
                                      "        initialItem: Column { spacing: 14; padding: 20\n"
                                      "            TextField { width: 350; placeholderText: \"User Name\" }\n"
                                      "            TextField { width: 350; placeholderText: \"Password\";"
                                      " echoMode: TextInput.Password }\n"
                                      "            Button { width: 350; text: \"Log In\" } } } }\n"));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
