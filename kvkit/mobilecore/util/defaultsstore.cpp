#include "mobilecore/util/defaultsstore.h"

#include <QSettings>

namespace kv {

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
}

void DefaultsStore::remove(const QString &key)
{
    QSettings settings(m_path, QSettings::IniFormat);
    settings.remove(key);
}

void DefaultsStore::clear()
{
    QSettings settings(m_path, QSettings::IniFormat);
    settings.clear();
}

} // namespace kv
