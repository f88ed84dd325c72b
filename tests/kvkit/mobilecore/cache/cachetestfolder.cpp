/*
 * Redirects the app-group folder to a temporary directory through an environment variable and puts
 * the earlier state back on destruction. The file helpers work straight on the disk below that
 * directory, without going through a cache.
 */
#include "cachetestfolder.h"

#include "mobilecore/util/appgroup.h"
#include "mobilecore/util/hostedappbundle.h"

#include <QDir>
#include <QFile>

namespace kv::test {

ScopedGroupFolder::ScopedGroupFolder()
    : m_previous(qgetenv(AppGroup::overrideVariable))
    , m_hadPrevious(qEnvironmentVariableIsSet(AppGroup::overrideVariable))
{
    qputenv(AppGroup::overrideVariable, QFile::encodeName(m_dir.path()));
}

ScopedGroupFolder::~ScopedGroupFolder()
{
    // A variable that was unset and one that was set but empty both read as an empty array, so the
    // flag decides between restoring and removing.
    if (m_hadPrevious)
        qputenv(AppGroup::overrideVariable, m_previous);
    else
        qunsetenv(AppGroup::overrideVariable);
}

QString ScopedGroupFolder::storagePath() const
{
    return QDir(m_dir.path()).filePath(HostedAppBundle::id() + QStringLiteral(".json_storage"));
}

void ScopedGroupFolder::writeFile(const QString &filename, const QByteArray &bytes) const
{
    QDir().mkpath(storagePath());
    QFile file(QDir(storagePath()).filePath(filename));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray ScopedGroupFolder::readFile(const QString &filename) const
{
    QFile file(QDir(storagePath()).filePath(filename));
    // A file that is missing reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace kv::test
