#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace kv::qmlid {

// Ids cross into QML as their decimal text: a JavaScript number holds only 53 bits, so a double would
// round a large id and the page would hand back another record's id.

/** The text a QML interface shows for an id. */
[[nodiscard]] inline QString text(std::int64_t id)
{
    return QString::number(id);
}

/** The id a page handed back; none for text that is no whole 64-bit number (nothing is then done). */
[[nodiscard]] std::optional<std::int64_t> parse(QStringView text);

} // namespace kv::qmlid
