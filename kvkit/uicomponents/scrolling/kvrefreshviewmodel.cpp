/*
 * Holds the pull progress, the refreshing flag and the last update date, and works out the
 * header's text from the last two on each read. One changed() signal serves all the properties, so
 * bindings on any of them are read again after each setter call.
 */
#include "uicomponents/scrolling/kvrefreshviewmodel.h"

#include "foundation/instant.h"
#include "foundation/kvdatetime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

KVRefreshViewModel::KVRefreshViewModel(QObject *parent) : QObject(parent)
{
}

KVRefreshViewModel::~KVRefreshViewModel() = default;

QString KVRefreshViewModel::formatLastUpdated(const QDateTime &date)
{
    // A default-constructed QDateTime is invalid, so the text stays empty until a date is set.
    if (!date.isValid())
        return {};
    // The kit's own relative form: "Today" is decided by the kit's clock, not ICU's.
    return KVDateTime::dateTimeStringFromDate(Instant::fromMilliseconds(double(date.toMSecsSinceEpoch())));
}

void KVRefreshViewModel::setProgress(double progress)
{
    // A progress of 1.3 is stored as 1.0, and -0.2 as 0.0.
    m_progress = std::clamp(progress, 0.0, 1.0);
    Q_EMIT changed();
}

void KVRefreshViewModel::setSpining(bool spining)
{
    m_spining = spining;
    Q_EMIT changed();
}

void KVRefreshViewModel::setLastUpdatedDate(const QDateTime &date)
{
    m_lastUpdated = date;
    Q_EMIT changed();
}

QString KVRefreshViewModel::dateString() const
{
    if (m_spining)
        return u"Loading"_s;
    return formatLastUpdated(m_lastUpdated);
}

} // namespace kv
