/*
 * Turns a stream of position fixes into enter and exit signals for one region at a time. The last
 * known side is kept between fixes and a signal goes out only when it changes; access errors and
 * later fixes drive the denied flag the same way.
 */
#include "shiftlocation/regionmonitor.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

namespace kv {

RegionMonitor::RegionMonitor(QGeoPositionInfoSource *source, QObject *parent) : QObject(parent), m_source(source)
{
    if (!m_source)
        return;
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &RegionMonitor::positionUpdated);
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        if (error == QGeoPositionInfoSource::AccessError)
            setAccessDenied(true);
    });
}

RegionMonitor::~RegionMonitor() = default;

void RegionMonitor::startMonitoring(const CircularRegion &region)
{
    m_region = region;
    // The side is unknown again, so a first fix inside reports an entry and a first fix outside
    // reports nothing.
    m_inside.reset();
    if (m_source)
        m_source->startUpdates();
}

void RegionMonitor::stopMonitoring()
{
    m_region.reset();
    m_inside.reset();
    if (m_source)
        m_source->stopUpdates();
}

void RegionMonitor::setAccessDenied(bool denied)
{
    if (m_accessDenied == denied)
        return;
    m_accessDenied = denied;
    Q_EMIT accessDeniedChanged();
}

void RegionMonitor::positionUpdated(const QGeoPositionInfo &info)
{
    // A position comes only to an app that may have it.
    setAccessDenied(false);
    // Checked after the access change, whose listeners may have started or stopped monitoring.
    if (!m_region || !info.isValid() || !info.coordinate().isValid())
        return;
    const bool inside = info.coordinate().distanceTo(m_region->center) <= m_region->radius;
    const std::optional<bool> before = m_inside;
    m_inside = inside;
    // Copied, since a slot may stop monitoring and so clear the region.
    const QString id = m_region->identifier;
    if (inside && before != true)
        Q_EMIT didEnterRegion(id);
    else if (!inside && before == true)
        Q_EMIT didExitRegion(id);
}

} // namespace kv
