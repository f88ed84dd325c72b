#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kv {

/**
 * One persisted preferences store: an INI file read and written through QSettings. Each call opens its own
 * QSettings, so the store may be used from any thread; QSettings shares one parsed copy per file in the
 * process and writes changes back when the call ends. The file and its folder are the user's only: they
 * hold user names and store ids.
 */
class DefaultsStore {
public:
    explicit DefaultsStore(QString iniPath);

    [[nodiscard]] const QString &path() const { return m_path; }
    /** The stored value, or an invalid QVariant when the key is absent. */
    [[nodiscard]] QVariant value(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    /** Removes every key. */
    void clear();
    /** Every key held. */
    [[nodiscard]] QStringList keys() const;

private:
    QString m_path;
};

} // namespace kv
