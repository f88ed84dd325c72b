#include "mobilecore/network/targets/targetsupport.h"

#include "dto/coding/json.h"

#include <QUrl>

namespace kv::targetsupport {

QString pathSegment(const QString &text)
{
    // Keep the characters a path segment may hold as they are (RFC 3986 pchar),
    // so dates and times such as "2024-03-01T09:30" go out byte for byte.
    QByteArray encoded = QUrl::toPercentEncoding(text, QByteArrayLiteral("!$&'()*+,;=:@"));
    if (!encoded.isEmpty() && encoded.count('.') == encoded.size())
        encoded.replace('.', QByteArrayLiteral("%2E"));
    return QString::fromLatin1(encoded);
}

QString decimal(std::int64_t value)
{
    return QString::number(static_cast<qlonglong>(value));
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QByteArray jsonTextObject(const QueryItems &members)
{
    json::Writer w;
    w.beginObject();
    for (const auto &[name, value] : members) {
        w.key(name.toStdString());
        w.string(value);
    }
    w.endObject();
    return w.take();
}

QByteArray jsonTextObject(const HttpHeaders &members)
{
    json::Writer w;
    w.beginObject();
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        w.key(it.key().toStdString());
        w.string(it.value());
    }
    w.endObject();
    return w.take();
}

HttpHeaders withJsonContentType(const HttpHeaders &basicHeaders)
{
    HttpHeaders headers{{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
    for (auto it = basicHeaders.cbegin(); it != basicHeaders.cend(); ++it)
        headers.insert(it.key(), it.value());
    return headers;
}

} // namespace kv::targetsupport
