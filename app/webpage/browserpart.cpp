#include "webpage/browserpart.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QtDebug>

namespace kv {

BrowserPart *browserPart()
{
    // Once per process: the engine's libraries, once loaded, stay for the process's life anyway.
    static BrowserPart *const part = [] {
        // The installed app finds it beside its libraries, a build where the build put it.
        const QStringList places{
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KV_BROWSER_PART_INSTALLED)),
            QStringLiteral(KV_BROWSER_PART_BUILT)};
        QString why;
        for (const QString &place : places) {
            QPluginLoader loader(place);
            if (auto *found = qobject_cast<BrowserPart *>(loader.instance()))
                return found;
            why = loader.errorString();
        }
        qWarning("in-app pages have no browser engine: %s", qUtf8Printable(why));
        return static_cast<BrowserPart *>(nullptr);
    }();
    return part;
}

} // namespace kv
