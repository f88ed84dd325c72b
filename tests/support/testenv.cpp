#include "support/testenv.h"

#include "foundation/clock.h"
#include "foundation/deviceenvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdlib>
#include <memory>

namespace kv::test {

void pinProcessEnvironment()
{
    // A named device zone must be one the zone database holds: the C library would otherwise read an unknown
    // name as UTC, and the run would pass in a zone it never stood in.
    const QByteArray zone = qgetenv(deviceZoneVariable);
    if (!zone.isEmpty() && !QTimeZone(zone).isValid())
        qFatal("%s=%s is not a zone such as Pacific/Chatham", deviceZoneVariable, zone.constData());
    setenv("TZ", zone.isEmpty() ? pinnedTimeZone : zone.constData(), 1);
    setenv("LANG", pinnedLocale, 1);
    setenv("LC_ALL", pinnedLocale, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void pinProcessClock()
{
    // Unpinned, a run takes today's date at 10:00 in the store: begun near midnight, it would otherwise
    // cross the store's day (or the server's, an hour behind) halfway, and a test comparing a morning's
    // entry with "today" fails for the hour it ran. The date still follows the calendar; the date sweep
    // pins the hours that matter. Set in the environment, so the test server and the built app started
    // from here read the same moment.
    if (qEnvironmentVariableIsEmpty(pinnedNowVariable)) {
        const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(pinnedNowTimeZone)).date();
        qputenv(pinnedNowVariable, today.toString(Qt::ISODate).toLatin1() + "T10:00");
    }
    pinClockFromEnvironment();
}

QDateTime testNow()
{
    return QDateTime::fromMSecsSinceEpoch(qint64(Instant::now().toUDate()), QTimeZone::utc());
}

QDate testToday(const QTimeZone &zone)
{
    return testNow().toTimeZone(zone).date();
}

QDate testToday()
{
    return testToday(QTimeZone(pinnedNowTimeZone));
}

QTimeZone testDeviceZone()
{
    return QTimeZone(DeviceEnvironment::current()->timeZoneId.toUtf8());
}

namespace {
QTemporaryDir &tempRoot()
{
    static QTemporaryDir dir;
    return dir;
}

void pointAt(const char *variable, const QString &path)
{
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
}
} // namespace

void isolateProcessFolders()
{
    // Lives until the process ends, so nothing written by a test outlives it.
    static QTemporaryDir folders(QDir::tempPath() + QStringLiteral("/kelvaro-test-XXXXXX"));
    if (!folders.isValid())
        qFatal("cannot create the test process folders: %s", qPrintable(folders.errorString()));
    pointAt("HOME", folders.filePath(QStringLiteral("home")));
    pointAt("XDG_CONFIG_HOME", folders.filePath(QStringLiteral("config")));
    pointAt("XDG_DATA_HOME", folders.filePath(QStringLiteral("data")));
    pointAt("XDG_CACHE_HOME", folders.filePath(QStringLiteral("cache")));
    qunsetenv("KELVARO_GROUP_DIR");
}

QString makeTempDir(const QString &name)
{
    const QString path = tempRoot().filePath(name);
    QDir().mkpath(path);
    return path;
}

QByteArray readSourceFile(const QString &relativePath)
{
    // Fixtures are read while test cases are registered, before any check can report a missing file, so a run
    // without the source folder stops here with the reason instead of failing later on an empty fixture.
    const QString root = qEnvironmentVariable("KV_SOURCE_DIR");
    if (root.isEmpty())
        qFatal("KV_SOURCE_DIR is not set: run the tests through ctest, or set it to the source folder");
    QFile file(QDir(root).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the fixture %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
    return file.readAll();
}

} // namespace kv::test
