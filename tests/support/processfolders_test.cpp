// Test executables run side by side: each must keep its settings, data, caches and group folder
// in folders of its own, never in the user's.
#include "mobilecore/util/appgroup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

TEST(ProcessFolders, EveryStoreLivesInTheProcessOwnFolder)
{
    const QString home = QDir::homePath();
    // The shared test main made it: a fresh folder per process.
    EXPECT_TRUE(QDir(home).absolutePath().contains(QStringLiteral("/kelvaro-test-"))) << qPrintable(home);
    EXPECT_TRUE(QDir(home).exists());

    const QString inside = home + QLatin1Char('/');
    for (const auto location :
        {QStandardPaths::GenericConfigLocation, QStandardPaths::AppConfigLocation, QStandardPaths::GenericDataLocation,
            QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation, QStandardPaths::GenericCacheLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        EXPECT_TRUE(path.startsWith(inside)) << int(location) << ' ' << qPrintable(path);
    }
    EXPECT_TRUE(QSettings().fileName().startsWith(inside)) << qPrintable(QSettings().fileName());

    const auto group = kv::AppGroup::containerPath();
    ASSERT_TRUE(group.has_value());
    EXPECT_TRUE(group->startsWith(inside)) << qPrintable(*group);
}

} // namespace
