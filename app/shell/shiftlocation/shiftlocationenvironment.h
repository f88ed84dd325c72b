#pragma once

#include <QGeoCoordinate>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace kv {

/** What the shift reminder asks of the app: the user's setting, the session's store and a geocoder. */
class ShiftLocationEnvironment {
public:
    virtual ~ShiftLocationEnvironment();

    /** The user's shiftLocationNotification setting. */
    [[nodiscard]] virtual bool settingOn() = 0;
    /** Switches the user's setting off (the device refused the app its position). */
    virtual void switchSettingOff() = 0;
    /** The session has no additional stores. */
    [[nodiscard]] virtual bool singleStore() = 0;
    /** The store's address as the session holds it. */
    [[nodiscard]] virtual QString clientAddress() = 0;
    /** The coordinates of an address, best first; empty when it cannot be found. */
    virtual void geocode(const QString &address, std::function<void(std::vector<QGeoCoordinate>)> done) = 0;
    /** An analytics event of the app's event log. */
    virtual void logEvent(const QString &event, const QVariantMap &parameters) = 0;
};

} // namespace kv
