// The one GoogleTest main of every test executable: a pinned environment (and day, when
// KELVARO_TEST_NOW names one) and a Qt application object, so coroutines, timers and sockets have an
// event loop.
#include "support/testenv.h"

#include <QStandardPaths>
#include <QThreadPool>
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
    kv::test::pinProcessClock();
    kv::test::isolateProcessFolders();
    QStandardPaths::setTestModeEnabled(true);
    KvTestApplication app(argc, argv);
    KvTestApplication::setOrganizationName(QStringLiteral("Kelvaro"));
    KvTestApplication::setApplicationName(QStringLiteral("kelvaro-tests"));
    testing::InitGoogleMock(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // The pool's workers (picture decoding, file writes) are joined here rather than left to end on
    // their own during the exit, where the leak checker stopping every thread can meet one halfway out.
    QThreadPool::globalInstance()->waitForDone();
    return failed;
}
