#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kv::test {

/** Points the app-group folder at a fresh temporary folder for as long as it lives. */
class ScopedGroupFolder {
public:
    ScopedGroupFolder();
    ~ScopedGroupFolder();
    ScopedGroupFolder(const ScopedGroupFolder &) = delete;
    ScopedGroupFolder &operator=(const ScopedGroupFolder &) = delete;

    [[nodiscard]] QString path() const { return m_dir.path(); }
    /** The cache folder inside it ("<bundle id>.json_storage"). */
    [[nodiscard]] QString storagePath() const;
    /** Writes a file into the cache folder the plain way, as another writer would. */
    void writeFile(const QString &filename, const QByteArray &bytes) const;
    [[nodiscard]] QByteArray readFile(const QString &filename) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace kv::test
