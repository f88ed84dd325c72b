#include "shell/devicelinks/devicepart.h"

#include "shell/shelllog.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>

namespace kv {

QObject *loadDevicePart(const QString &fileName)
{
    // Once per part and process (the device links live on the main thread): a part's libraries, once
    // loaded, stay for the process's life anyway, and a part that failed is not tried again.
    static QHash<QString, QObject *> loaded;
    if (const auto known = loaded.constFind(fileName); known != loaded.cend())
        return *known;
    const QStringList places{
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KV_DEVICE_PARTS_INSTALLED "/") + fileName),
        QDir(QStringLiteral(KV_DEVICE_PARTS_BUILT)).filePath(fileName)};
    QObject *part = nullptr;
    QString why;
    for (const QString &place : places) {
        QPluginLoader loader(place);
        part = loader.instance();
        if (part)
            break;
        why = loader.errorString();
    }
    if (!part)
        qCWarning(lcShell, "the device part %s could not be loaded: %s", qUtf8Printable(fileName), qUtf8Printable(why));
    loaded.insert(fileName, part);
    return part;
}

} // namespace kv
