/*
 * Converts and checks short texts, flags and bytes; the functions keep no state between calls
 * apart from one compiled pattern.
 */
#include "dto/util/stringhelpers.h"

#include <QRegularExpression>
#include <QUrl>

namespace kv {

using namespace Qt::StringLiterals;

bool parseBoolSetting(const QString &text)
{
    const QString value = text.trimmed().toLower();
    return value == "true"_L1 || value == "yes"_L1 || value == "1"_L1;
}

std::optional<QString> nilIfEmpty(const QString &text)
{
    // A null QString is empty too, so it also becomes no value.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool canBeRepresentedAsUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

bool isValid(const std::optional<QString> &email)
{
    if (!email)
        return false;
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(u"[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"_s));
    return pattern.match(*email).hasMatch();
}

QString hexSting(const QByteArray &data)
{
    // Bytes 0A FF become "0aff".
    return QString::fromLatin1(data.toHex());
}

QString hexString(const QByteArray &data)
{
    return hexSting(data);
}

QString stringForm(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

} // namespace kv
