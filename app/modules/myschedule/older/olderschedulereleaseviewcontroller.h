#pragma once

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

class AnalyticsEventLogger;
class OlderScheduleHost;

/**
 * The release sheet of one of the user's own shifts: the shift, the six reasons (the first chosen), and
 * for "Other" a free-text step whose Done sends at once; where the store lets a shift go to a chosen
 * coworker, a row that picks them. Done asks the user to confirm first. A taken release reloads the
 * schedule and closes the sheet.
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
    /** The row of release to a chosen coworker: shown where the store allows it. */
    Q_PROPERTY(bool releaseToShown READ releaseToShown CONSTANT)
    /** The coworker chosen; empty for none. */
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY changed)
    /** The coworker picker pushed over the sheet: its page and model (given as `viewModel`); none while closed. */
    Q_PROPERTY(QUrl pickerPage READ pickerPage NOTIFY changed)
    Q_PROPERTY(QObject *pickerModel READ pickerModel NOTIFY changed)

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
    /** The confirmation the user reads before the release is sent: naming the coworker chosen, if any. */
    [[nodiscard]] static QString confirmationText(const std::optional<QString> &employeeName = std::nullopt);
    [[nodiscard]] bool releaseToShown() const;
    [[nodiscard]] QString employeeName() const { return m_employeeName.value_or(QString()); }
    [[nodiscard]] std::optional<std::int64_t> employeeId() const { return m_employeeId; }
    [[nodiscard]] QUrl pickerPage() const { return m_pickerPage; }
    [[nodiscard]] QObject *pickerModel() const { return m_picker; }
    /** Pushes the coworker picker on the current choice; going back from it makes its choice the release's. */
    Q_INVOKABLE void openCoworkerPicker();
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
    [[nodiscard]] AnalyticsEventLogger analytics() const;
    void send(int reasonCode, const QString &reason);
    void closeCoworkerPicker();
    class PickerHooks;

    OlderScheduleHost &m_host;
    Shift m_shift;
    std::function<void()> m_close;
    int m_reasonCode = 0;
    bool m_otherShown = false;
    QString m_reason;
    std::optional<std::int64_t> m_employeeId;
    std::optional<QString> m_employeeName;
    QUrl m_pickerPage;
    /** Owned; it goes with deleteLater(), as its page may still be reading it. */
    QObject *m_picker = nullptr;
    AlertPresenter m_alerts;
    ScreenRequest m_request;
};

} // namespace kv
