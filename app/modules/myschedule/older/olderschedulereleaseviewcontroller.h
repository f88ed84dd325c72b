#pragma once

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>

namespace kv {

class OlderScheduleHost;

/**
 * The release sheet of one of the user's own shifts: the shift, the six reasons (the first chosen), and
 * for "Other" a free-text step whose Done sends at once. Done asks the user to confirm first. A taken
 * release reloads the schedule and closes the sheet.
 */
class OlderScheduleReleaseViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the day detail opens the release sheet")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(int reasonCode READ reasonCode NOTIFY changed)
    Q_PROPERTY(bool otherShown READ otherShown NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    Q_PROPERTY(QStringList reasonTitles READ reasonTitles CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    struct Shift {
        QString shiftId;
        QDate date;
        /** The day part's name and the shift's times. */
        QString title;
        QString subtitle;
    };

    OlderScheduleReleaseViewController(
        OlderScheduleHost &host, Shift shift, std::function<void()> close, QObject *parent = nullptr);
    ~OlderScheduleReleaseViewController() override;

    [[nodiscard]] QString shiftId() const { return m_shift.shiftId; }
    [[nodiscard]] QString title() const { return m_shift.title; }
    [[nodiscard]] QString subtitle() const { return m_shift.subtitle; }
    [[nodiscard]] int reasonCode() const { return m_reasonCode; }
    [[nodiscard]] bool otherShown() const { return m_otherShown; }
    [[nodiscard]] QString reason() const { return m_reason; }
    [[nodiscard]] static QStringList reasonTitles();
    /** The confirmation the user reads before the release is sent. */
    [[nodiscard]] static QString confirmationText();
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }

    Q_INVOKABLE void cancel();
    /** Codes 0-4 become the reason; "Other" opens its free-text step and keeps the reason until it is sent. */
    Q_INVOKABLE void chooseReason(int code);
    /** Back from the free-text step to the reasons. */
    Q_INVOKABLE void closeOther();
    /** Takes the text unless it is longer than the reason may be; answers whether it took it. */
    Q_INVOKABLE bool setReason(const QString &reason);
    /** Asks the user to confirm, then sends the release with the chosen reason and reloads. */
    Q_INVOKABLE void done();
    /** Sends the release with the reason "Other" and its text at once, then reloads. */
    Q_INVOKABLE void doneOther();

Q_SIGNALS:
    void changed();

private:
    void send(int reasonCode, const QString &reason);

    OlderScheduleHost &m_host;
    Shift m_shift;
    std::function<void()> m_close;
    int m_reasonCode = 0;
    bool m_otherShown = false;
    QString m_reason;
    AlertPresenter m_alerts;
    ScreenRequest m_request;
};

} // namespace kv
