/*
 * Names the cache files of single requests, deletes files by prefix and queues callbacks on the
 * main thread.
 */
#include "mobilecore/cachelayers/schedulecachesupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace kv::schedulecache {

QString keyedFilename(const QString &base, const QStringList &parameters)
{
    // A digest rather than the texts themselves: parameters are free text and must never form a path.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &parameter : parameters) {
        const QByteArray bytes = parameter.toUtf8();
        // The length in front keeps the borders between texts: "12", "3" gives "2:121:3", while
        // "1", "23" gives "1:12:23".
        const QByteArray framed = QByteArray::number(bytes.size()) + QByteArray(":") + bytes;
        hash.addData(framed);
    }
    return base + u'-' + QString::fromLatin1(hash.result().toHex().left(16));
}

void removeFilesWithPrefix(StorageType type, const QString &prefix)
{
    const QDir folder(storage::folder(type));
    const QStringList names = folder.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        QFile::remove(folder.filePath(name));
}

void postToMainThread(std::function<void()> fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is nothing to queue on, so `fn` runs at once on the
    // calling thread.
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

} // namespace kv::schedulecache
