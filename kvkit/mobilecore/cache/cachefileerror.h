#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kv {

/** A cache file or folder that could not be removed; carries the path and the file system's reason. */
class CacheFileError : public std::exception {
public:
    CacheFileError(QString path, QString reason);

    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] const QString &reason() const { return m_reason; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_path;
    QString m_reason;
    QByteArray m_what;
};

} // namespace kv
