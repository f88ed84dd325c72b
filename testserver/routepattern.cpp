/*
 * Parses route patterns into segments and matches request paths against them. The constructor and
 * decodedSegments both drop one leading "/" and split at the rest, so pattern and path line up
 * index by index; match relies on that. The specificity and shape tests compare two patterns
 * without any request.
 */
#include "testserver/routepattern.h"

#include <QByteArray>
#include <QSet>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kv::testserver {

RoutePattern::RoutePattern(const QString &pattern)
{
    if (pattern.contains(u'?') || pattern.contains(u'#'))
        throw std::invalid_argument("route pattern with a query or fragment");
    // "/a/b" and "a/b" give the same two segments, while "/" leaves one empty segment.
    const QString path = pattern.startsWith(u'/') ? pattern.mid(1) : pattern;
    QSet<QString> names;
    const QStringList parts = path.split(u'/');
    for (const QString &part : parts) {
        // "{}" is too short to be a placeholder and "{a}{b}" is cut to "a}{b"; both still hold
        // braces and are refused below.
        const bool placeholder = part.size() > 2 && part.startsWith(u'{') && part.endsWith(u'}');
        const QString text = placeholder ? part.sliced(1, part.size() - 2) : part;
        if (text.contains(u'{') || text.contains(u'}'))
            throw std::invalid_argument("route pattern with braces that are not one whole placeholder");
        if (placeholder) {
            // match() keys its result by name, so a second value would overwrite the first.
            if (names.contains(text))
                throw std::invalid_argument("route pattern with a repeated placeholder");
            names.insert(text);
        }
        m_segments.append({text, placeholder});
    }
}

std::optional<QHash<QString, QString>> RoutePattern::match(const QStringList &segments) const
{
    // Equal lengths also keep the index below valid for both lists.
    if (segments.size() != m_segments.size())
        return std::nullopt;
    QHash<QString, QString> params;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const Segment &own = m_segments.at(i);
        if (own.placeholder) {
            // A placeholder stands for one value; an empty segment means the value was left out.
            if (segments.at(i).isEmpty())
                return std::nullopt;
            params.insert(own.text, segments.at(i));
        } else if (own.text != segments.at(i)) {
            return std::nullopt;
        }
    }
    return params;
}

bool RoutePattern::isMoreSpecificThan(const RoutePattern &other) const
{
    const qsizetype count = std::min(m_segments.size(), other.m_segments.size());
    // Only the kinds are compared, never the texts, so the answer means something just for
    // patterns that fit a common path. For "/a/b/{y}" against "/a/{x}/c" the second segment
    // decides and the first pattern wins.
    for (qsizetype i = 0; i < count; ++i) {
        const bool mine = m_segments.at(i).placeholder;
        const bool theirs = other.m_segments.at(i).placeholder;
        if (mine != theirs)
            return !mine;
    }
    // No difference in kind: neither pattern beats the other, whichever is asked.
    return false;
}

bool RoutePattern::hasSameShape(const RoutePattern &other) const
{
    if (m_segments.size() != other.m_segments.size())
        return false;
    for (qsizetype i = 0; i < m_segments.size(); ++i) {
        const Segment &a = m_segments.at(i);
        const Segment &b = other.m_segments.at(i);
        if (a.placeholder != b.placeholder || (!a.placeholder && a.text != b.text))
            return false;
    }
    return true;
}

QString RoutePattern::text() const
{
    QStringList parts;
    for (const Segment &segment : m_segments)
        parts.append(segment.placeholder ? u"{"_s + segment.text + u"}"_s : segment.text);
    return u"/"_s + parts.join(u'/');
}

QStringList RoutePattern::decodedSegments(QByteArrayView encodedPath)
{
    QByteArrayView path = encodedPath;
    // Only one slash goes, so "//a" keeps an empty first segment.
    if (path.startsWith('/'))
        path = path.sliced(1);
    QStringList segments;
    // Split before decoding, so an encoded "/" (%2F) stays inside its segment.
    const QList<QByteArray> parts = path.toByteArray().split('/');
    for (const QByteArray &part : parts)
        segments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(part)));
    return segments;
}

} // namespace kv::testserver
