#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QString>

#include <optional>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

namespace kv {

/** A circular region around a place. */
struct CircularRegion {
    QGeoCoordinate center;
    double radius = 0;
    QString identifier;
};

/**
 * Region monitoring over a position source: positions decide whether the device is inside the region;
 * the first fix inside counts as entering it, every later crossing as entering or leaving.
 */
class RegionMonitor : public QObject {
    Q_OBJECT

public:
    /** `source` may be null (no positions on this device); the monitor does not own it. */
    explicit RegionMonitor(QGeoPositionInfoSource *source, QObject *parent = nullptr);
    ~RegionMonitor() override;

    [[nodiscard]] bool isAvailable() const { return m_source != nullptr; }
    void startMonitoring(const CircularRegion &region);
    void stopMonitoring();
    [[nodiscard]] const std::optional<CircularRegion> &monitoredRegion() const { return m_region; }
    /** The device refused the app its position; a later fix means it was granted again. */
    [[nodiscard]] bool isAccessDenied() const { return m_accessDenied; }

Q_SIGNALS:
    void didEnterRegion(const QString &identifier);
    void didExitRegion(const QString &identifier);
    void accessDeniedChanged();

private:
    void positionUpdated(const QGeoPositionInfo &info);
    void setAccessDenied(bool denied);

    QGeoPositionInfoSource *m_source;
    std::optional<CircularRegion> m_region;
    std::optional<bool> m_inside;
    bool m_accessDenied = false;
};

} // namespace kv
