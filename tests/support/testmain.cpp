// The one GoogleTest main of every test executable: a pinned environment and a Qt
// application object, so coroutines, timers and sockets have an event loop.
#include "support/testenv.h"

#include <QStandardPaths>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef KV_TEST_GUI
#include <QGuiApplication>
using KvTestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using KvTestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    kv::test::pinProcessEnvironment();
    kv::test::isolateProcessFolders();
    QStandardPaths::setTestModeEnabled(true);
    KvTestApplication app(argc, argv);
    KvTestApplication::setOrganizationName(QStringLiteral("Kelvaro"));
    KvTestApplication::setApplicationName(QStringLiteral("kelvaro-tests"));
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
