#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::testserver {

/**
 * A route's path: exact segments and whole-segment `{name}` placeholders, as in
 * "/kv/rest/shifts/{shiftId}/release". A leading "/" is optional; empty segments count, so
 * "//a" and "/a/" match only paths that have those empty segments too.
 */
class RoutePattern {
public:
    /** Throws std::invalid_argument for a pattern with a query, stray braces or a repeated name. */
    explicit RoutePattern(const QString &pattern);

    /** The placeholder values when the decoded path segments fit; none otherwise. */
    [[nodiscard]] std::optional<QHash<QString, QString>> match(const QStringList &segments) const;

    /**
     * True when both patterns fit the same paths but this one should win: at the first position
     * where one has an exact segment and the other a placeholder, the exact segment wins.
     */
    [[nodiscard]] bool isMoreSpecificThan(const RoutePattern &other) const;

    /** Same segments, placeholder names aside: the two patterns fit exactly the same paths. */
    [[nodiscard]] bool hasSameShape(const RoutePattern &other) const;

    /** The pattern with its leading "/". */
    [[nodiscard]] QString text() const;

    /** Splits a percent-encoded path into decoded segments, the way patterns are matched. */
    [[nodiscard]] static QStringList decodedSegments(QByteArrayView encodedPath);

private:
    struct Segment {
        QString text;
        bool placeholder = false;
    };
    QList<Segment> m_segments;
};

} // namespace kv::testserver
