/*
 * Finds fixture bytes by name, first in a process-wide table of generated entries, then in the Qt
 * resources compiled into the program. A read-write lock guards the table, so lookups can run side
 * by side while a replacement waits for them.
 */
#include "testserver/fixtures.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QReadWriteLock>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

struct GeneratedFixtures {
    QReadWriteLock lock;
    QHash<QString, QByteArray> bytes;
};

GeneratedFixtures &generatedFixtures()
{
    static GeneratedFixtures generated;
    return generated;
}

} // namespace

void setGeneratedFixture(const QString &name, const QByteArray &bytes)
{
    GeneratedFixtures &generated = generatedFixtures();
    const QWriteLocker lock(&generated.lock);
    generated.bytes.insert(name, bytes);
}

std::optional<QByteArray> fixture(const QString &name)
{
    {
        // The inner block releases the lock before the resource is read; the found bytes are
        // copied out while it is still held.
        GeneratedFixtures &generated = generatedFixtures();
        const QReadLocker lock(&generated.lock);
        if (const auto found = generated.bytes.constFind(name); found != generated.bytes.cend())
            return *found;
    }
    QFile file(u":/kv/testserver/fixtures/"_s + name);
    // An empty name would leave just the folder's path, so it counts as missing.
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QJsonArray fixtureArray(const QString &name)
{
    const auto bytes = fixture(name);
    // Bytes that do not parse give a null document, whose array() is empty.
    return bytes ? QJsonDocument::fromJson(*bytes).array() : QJsonArray();
}

QByteArray fixtureContentType(const QString &name)
{
    // Suffixes match by exact case, so "A.PNG" ends up as application/octet-stream.
    if (name.endsWith(u".json"_s))
        return QByteArrayLiteral("application/json");
    if (name.endsWith(u".xml"_s))
        return QByteArrayLiteral("text/xml; charset=utf-8");
    if (name.endsWith(u".html"_s) || name.endsWith(u".htm"_s))
        return QByteArrayLiteral("text/html; charset=utf-8");
    if (name.endsWith(u".png"_s))
        return QByteArrayLiteral("image/png");
    if (name.endsWith(u".webp"_s))
        return QByteArrayLiteral("image/webp");
    if (name.endsWith(u".txt"_s))
        return QByteArrayLiteral("text/plain; charset=utf-8");
    return QByteArrayLiteral("application/octet-stream");
}

} // namespace kv::testserver
