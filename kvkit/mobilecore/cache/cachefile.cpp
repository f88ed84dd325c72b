/*
 * Ties one JSON file on disk to a lifetime. The path is fixed at construction, and each question
 * about age or version asks the file system afresh, so changes made by other processes are seen.
 * Validity runs from the stamp's modification time through isFresh(), which callers can also use
 * for a time that has no file yet. Reads and writes report failure by their result; only remove()
 * throws.
 */
#include "mobilecore/cache/cachefile.h"

#include "mobilecore/cache/cachefileerror.h"
#include "mobilecore/cache/cachelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kv {

namespace {

#ifdef Q_OS_UNIX
CacheFileStamp stampOf(const struct stat &st)
{
    CacheFileStamp s;
    // Widened to 64 bits before multiplying, since a 32-bit time_t would overflow: 3 s and 5 ns
    // give 3'000'000'005.
    s.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.changedNs = std::int64_t(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    s.size = std::int64_t(st.st_size);
    s.inode = std::uint64_t(st.st_ino);
    s.device = std::uint64_t(st.st_dev);
    return s;
}
#else
CacheFileStamp stampOf(const QFileInfo &info)
{
    // Changed time, inode and device keep their default 0 here, so two stamps compare by
    // modification time and size alone.
    CacheFileStamp s;
    s.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
    s.size = info.size();
    return s;
}
#endif

} // namespace

CacheFile::CacheFile(StorageType storageType, const QString &filename, double lifeTime, Clock clock)
    : m_storageType(storageType)
    , m_lifeTime(lifeTime)
    , m_path(QDir(storage::folder(storageType)).filePath(filename + QStringLiteral(".json")))
    , m_clock(std::move(clock))
{
    // A file's age is read on the clock that stamped its modification time: the system's, not the kit's,
    // which tests pin to another day.
    if (!m_clock)
        m_clock = [] { return std::chrono::system_clock::now(); };
}

std::optional<CacheFileStamp> CacheFile::stamp() const
{
#ifdef Q_OS_UNIX
    struct stat st {};
    // A folder or other special file under this name counts as no file at all.
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampOf(st);
#else
    const QFileInfo info(m_path);
    if (!info.isFile())
        return std::nullopt;
    return stampOf(info);
#endif
}

bool CacheFile::isValid() const
{
    const auto s = stamp();
    if (!s)
        return false;
    // The system clock may tick more coarsely than a nanosecond, so the conversion has to be
    // spelled out.
    return isFresh(std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(s->modifiedNs))));
}

bool CacheFile::isFresh(std::chrono::system_clock::time_point written) const
{
    const std::chrono::duration<double> age = m_clock() - written;
    // The limit itself is already too old: with a lifetime of 60, an age of 59.9 s is fresh and 60
    // s is not. A future time gives a negative age and passes.
    return age.count() < m_lifeTime;
}

std::optional<QDateTime> CacheFile::lastRefresh() const
{
    const auto s = stamp();
    if (!s)
        return std::nullopt;
    // Whole milliseconds, the rest cut off: 1'999'999 ns becomes 1 ms.
    return QDateTime::fromMSecsSinceEpoch(s->modifiedNs / 1'000'000, Qt::UTC);
}

std::optional<CacheFile::Contents> CacheFile::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Contents contents;
#ifdef Q_OS_UNIX
    // The stamp of the open file, not of the path: a rename in between cannot pair old bytes with a new stamp.
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    contents.stamp = stampOf(st);
#else
    contents.stamp = stampOf(QFileInfo(m_path));
#endif
    contents.bytes = file.readAll();
    // readAll() returns what it got before an error, so without this check a partial file would
    // pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return contents;
}

bool CacheFile::write(const QByteArray &bytes) const
{
    // The bytes go to a temporary file that commit() renames over the target. Opening fails when
    // the folder is missing, which is why LocalCache creates the folder around its writes.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Server answers of the signed-in user: readable by this user's processes only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        // After a short write the temporary file is dropped and the previous cache file stays.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcCache) << "could not write cache file" << m_path << file.errorString();
        return false;
    }
    return true;
}

void CacheFile::remove() const
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.remove())
        throw CacheFileError(m_path, file.errorString());
}

} // namespace kv
