#pragma once

#include "foundation/dateformatter.h"
#include "foundation/instant.h"

#include <QHash>
#include <QString>

#include <mutex>

namespace kv {

/**
 * The time texts of the rows of one build ("9:00 AM - 5:00 PM", or the start alone), written on
 * first read: a week's rows are built together, but only the shown day's rows are read, and the
 * store's formatter costs more than the rest of a row. Each distinct instant is written once; the
 * rows share one object and may read it from any thread.
 */
class RosterTimeTexts {
public:
    RosterTimeTexts(const QString &timeZoneName, bool showsEndTime);

    [[nodiscard]] QString text(Instant start, Instant end) const;

private:
    [[nodiscard]] QString written(Instant instant) const;

    DateFormatter m_format;
    bool m_showsEndTime;
    mutable std::mutex m_mutex;
    mutable QHash<double, QString> m_written;
};

} // namespace kv
