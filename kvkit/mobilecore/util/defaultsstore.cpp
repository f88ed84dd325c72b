/*
 * Reads and writes one INI file through a QSettings opened for each call, so the path is the only
 * state the object holds. Each change passes through writeOwnerOnly before the call returns.
 */
#include "mobilecore/util/defaultsstore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace kv {

namespace {

// QSettings writes a new file each time, with the process's default mode: it is made the user's only
// after every write.
void writeOwnerOnly(QSettings &settings, const QString &path)
{
    // The sync has to come first: until then the change may exist only in memory, and a mode set
    // earlier would land on the file that the write replaces.
    settings.sync();
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

DefaultsStore::DefaultsStore(QString iniPath) : m_path(std::move(iniPath))
{
}

QVariant DefaultsStore::value(const QString &key) const
{
    const QSettings settings(m_path, QSettings::IniFormat);
    return settings.value(key);
}

bool DefaultsStore::contains(const QString &key) const
{
    const QSettings settings(m_path, QSettings::IniFormat);
    return settings.contains(key);
}

void DefaultsStore::setValue(const QString &key, const QVariant &value)
{
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(key, value);
    writeOwnerOnly(settings, m_path);
}

void DefaultsStore::remove(const QString &key)
{
    QSettings settings(m_path, QSettings::IniFormat);
    // QSettings also removes what lies below the key: removing "a" takes "a/b" with it.
    settings.remove(key);
    writeOwnerOnly(settings, m_path);
}

void DefaultsStore::clear()
{
    QSettings settings(m_path, QSettings::IniFormat);
    settings.clear();
    writeOwnerOnly(settings, m_path);
}

QStringList DefaultsStore::keys() const
{
    const QSettings settings(m_path, QSettings::IniFormat);
    return settings.allKeys();
}

} // namespace kv
