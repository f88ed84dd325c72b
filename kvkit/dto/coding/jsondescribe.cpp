/*
 * Appends readable text for strings, doubles, instants and type headers to a caller-owned QString,
 * never clearing what it already holds, so successive calls build up one description. Instants
 * outside the printable range fall back to the double formatter.
 */
#include "dto/coding/json.h"

#include "dto/coding/numbertext_p.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace kv::json {

using namespace Qt::StringLiterals;

void describeString(const QString &v, QString &out, bool quoted)
{
    if (!quoted) {
        out += v;
        return;
    }
    out += QLatin1Char('"');
    for (QChar c : v) {
        switch (c.unicode()) {
        case u'"':
            out += u"\\\""_s;
            break;
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        default:
            if (c.unicode() < 0x20)
                out += u"\\u{"_s + QString::number(c.unicode(), 16) + QLatin1Char('}');
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

void describeDouble(double v, QString &out)
{
    out += QString::fromStdString(detail::shortestText(v));
}

void describeInstant(Instant v, QString &out)
{
    // Whole seconds in UTC, "2001-09-09 01:46:40 +0000"; values past the calendar's reach print as numbers.
    const double seconds = std::floor(v.secondsSince1970);
    // NaN and infinities must be caught before the qint64 cast, which is undefined for them. The
    // fallback prints the original value, fraction included.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1.0e14) {
        describeDouble(v.secondsSince1970, out);
        return;
    }
    // Flooring rounds towards the past, so -0.5 becomes -1 and prints 1969-12-31 23:59:59 +0000.
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(qint64(seconds), QTimeZone::utc());
    out += dt.toString(u"yyyy-MM-dd HH:mm:ss"_s) + u" +0000"_s;
}

namespace detail {

// "a::b::Item" yields "***** Item *****" and a newline; an unqualified name is kept whole.
void describeHeader(std::string_view typeName, QString &out)
{
    // The type's own name, without the namespaces around it.
    if (const auto colons = typeName.rfind("::"); colons != std::string_view::npos)
        typeName.remove_prefix(colons + 2);
    out += u"***** "_s + QString::fromUtf8(typeName.data(), qsizetype(typeName.size())) + u" *****\n"_s;
}

void describeRedacted(QString &out)
{
    out += u"<redacted>"_s;
}

} // namespace detail

} // namespace kv::json
