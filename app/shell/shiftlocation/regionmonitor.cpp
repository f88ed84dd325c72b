#include "shiftlocation/regionmonitor.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

namespace kv {

RegionMonitor::RegionMonitor(QGeoPositionInfoSource *source, QObject *parent) : QObject(parent), m_source(source)
{
    if (m_source)
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &RegionMonitor::positionUpdated);
}

RegionMonitor::~RegionMonitor() = default;

void RegionMonitor::startMonitoring(const CircularRegion &region)
{
    m_region = region;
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

void RegionMonitor::positionUpdated(const QGeoPositionInfo &info)
{
    if (!m_region || !info.isValid() || !info.coordinate().isValid())
        return;
    const bool inside = info.coordinate().distanceTo(m_region->center) <= m_region->radius;
    const std::optional<bool> before = m_inside;
    m_inside = inside;
    const QString id = m_region->identifier;
    if (inside && before != true)
        Q_EMIT didEnterRegion(id);
    else if (!inside && before == true)
        Q_EMIT didExitRegion(id);
}

} // namespace kv
