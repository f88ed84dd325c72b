#pragma once

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>

namespace kv {

class OlderScheduleHost;

/**
 * The pick-up reason sheet of the oldest schedule's day: the chosen shift, the warning when it meets one
 * of the user's own shifts that day, and an optional reason of at most 256 characters. Done sends the
 * pick-up once and, when it is taken, reloads the schedule and closes the sheet.
 */
class OlderSchedulePickupViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the day detail opens the pick-up sheet")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString overlap READ overlap CONSTANT)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    /** The sheet's failures, drawn over it. */
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    struct Shift {
        QString shiftId;
        QDate date;
        /** The shift's times. */
        QString title;
        /** "This shift overlaps from …" when it meets one of the user's own shifts; empty otherwise. */
        QString overlap;
    };

    /** `close` ends the sheet (the day drops it); it is called only after a taken pick-up or Cancel. */
    OlderSchedulePickupViewController(
        OlderScheduleHost &host, Shift shift, std::function<void()> close, QObject *parent = nullptr);
    ~OlderSchedulePickupViewController() override;

    [[nodiscard]] QString shiftId() const { return m_shift.shiftId; }
    [[nodiscard]] QString title() const { return m_shift.title; }
    [[nodiscard]] QString overlap() const { return m_shift.overlap; }
    [[nodiscard]] QString reason() const { return m_reason; }
    /** Takes the text unless it is longer than the reason may be; answers whether it took it. */
    Q_INVOKABLE bool setReason(const QString &reason);
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }

    Q_INVOKABLE void cancel();
    /** Sends the pick-up with its reason, then reloads; a second tap sends nothing. */
    Q_INVOKABLE void done();

Q_SIGNALS:
    void reasonChanged();

private:
    OlderScheduleHost &m_host;
    Shift m_shift;
    std::function<void()> m_close;
    QString m_reason;
    AlertPresenter m_alerts;
    ScreenRequest m_request;
};

} // namespace kv
