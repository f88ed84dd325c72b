#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace kv::test {

void pinProcessEnvironment()
{
    setenv("TZ", pinnedTimeZone, 1);
    setenv("LANG", pinnedLocale, 1);
    setenv("LC_ALL", pinnedLocale, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

namespace {
QTemporaryDir &tempRoot()
{
    static QTemporaryDir dir;
    return dir;
}
} // namespace

QString makeTempDir(const QString &name)
{
    const QString path = tempRoot().filePath(name);
    QDir().mkpath(path);
    return path;
}

QByteArray readSourceFile(const QString &relativePath)
{
    const QString root = qEnvironmentVariable("KV_SOURCE_DIR");
    QFile file(QDir(root).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace kv::test
