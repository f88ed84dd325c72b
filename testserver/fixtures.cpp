#include "testserver/fixtures.h"

#include <QFile>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace kv::testserver {

std::optional<QByteArray> fixture(const QString &name)
{
    QFile file(u":/kv/testserver/fixtures/"_s + name);
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QJsonArray fixtureArray(const QString &name)
{
    const auto bytes = fixture(name);
    return bytes ? QJsonDocument::fromJson(*bytes).array() : QJsonArray();
}

QByteArray fixtureContentType(const QString &name)
{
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
