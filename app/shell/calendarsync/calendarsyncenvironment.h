#pragma once

#include <QCoro/QCoroFwd>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace kv {

/**
 * What the older device-calendar sync asks of the app: the signed-in session's facts, the employee's
 * schedule, the standard alert and analytics. Read at the moment of each call.
 */
class CalendarSyncEnvironment {
public:
    virtual ~CalendarSyncEnvironment();

    /** The session holds an access token. */
    [[nodiscard]] virtual bool hasSessionToken() = 0;
    [[nodiscard]] virtual QString userIdString() = 0;
    [[nodiscard]] virtual QString clientIdString() = 0;
    [[nodiscard]] virtual QString clientName() = 0;
    /**
     * The store's IANA time zone. A shift's date and times are the store's wall times, so its event is
     * placed in this zone wherever the device is; empty or unknown: the device's zone.
     */
    [[nodiscard]] virtual QString clientTimeZoneName() = 0;
    /** The employee's schedule of the store's days `first` to `last` as the older XML answer; throws on failure. */
    [[nodiscard]] virtual QCoro::Task<QByteArray> loadSchedule(QDate first, QDate last) = 0;
    /** The standard alert (title, message). */
    virtual void showAlert(const QString &title, const QString &message) = 0;
    /** The analytics facility. */
    virtual void logEvent(const QString &event, const QVariantMap &parameters) = 0;
};

} // namespace kv
