#include "todophotos.h"

#include "foundation/dateformatter.h"
#include "foundation/deviceenvironment.h"
#include "foundation/instant.h"
#include "foundation/timezone.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kv::todos {

QString toDoPhotoTimeText(std::uint64_t timestamp, const QTimeZone &storeZone)
{
    // A photo without a capture time shows none.
    if (timestamp == 0)
        return {};
    // The viewer's short date and the device's own hour style, in the store's zone.
    DateFormatOptions options;
    options.locale = DeviceEnvironment::current()->localeId;
    options.timeZone = TimeZone::named(QString::fromUtf8(storeZone.id()));
    return DateFormatter::withSkeleton(QStringLiteral("M/d/yy jj:mm"), options)
        .string(Instant::fromMilliseconds(double(timestamp)));
}

QString toDoWebPhotoSource(const std::optional<QString> &address)
{
    // A file, data or any other address the server names is not loaded.
    if (!address)
        return {};
    const QUrl url(*address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty() ? *address : QString();
}

QString toDoLocalPhotoSource(const std::optional<QString> &fileURL, const QString &folder)
{
    if (!fileURL)
        return {};
    const QUrl url(*fileURL);
    if (!url.isLocalFile())
        return {};
    const QString file = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
    const QString root = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    return file.startsWith(root) ? url.toString() : QString();
}

} // namespace kv::todos
