#pragma once

#include "olderschedulerows.h"

#include "shell/analytics/analyticseventlogger.h"

#include "uicore/lists/gadgetlistmodel.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <memory>

namespace kv {

class AnalyticsEventLogger;
class OlderScheduleHost;

namespace older {
class Shift;
} // namespace older

/**
 * The swap sheet of one of the user's own shifts: the coworkers' shifts the server offers for it, by day;
 * a chosen one beside the user's, with the overlap warning and the six reasons ("Other" with its own
 * words). Done asks the user to confirm, then sends the swap; a taken swap reloads and closes the sheet.
 */
class OlderScheduleSwapViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the day detail opens the swap sheet")

    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    /** The day of the user's shift, as the chosen shift's is written beside it. */
    Q_PROPERTY(QString dateText READ dateText CONSTANT)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool withShown READ withShown NOTIFY changed)
    Q_PROPERTY(QString withTitle READ withTitle NOTIFY changed)
    Q_PROPERTY(QString withSubtitle READ withSubtitle NOTIFY changed)
    Q_PROPERTY(QString overlap READ overlap NOTIFY changed)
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
        QString title;
        QString subtitle;
        /** The shift itself: the candidates are priced against its week without it. */
        std::shared_ptr<older::Shift> shift;
    };

    OlderScheduleSwapViewController(
        OlderScheduleHost &host, Shift shift, std::function<void()> close, QObject *parent = nullptr);
    ~OlderScheduleSwapViewController() override;

    /** Asks the server for the shifts this one may be swapped with; the list shows once they are priced. */
    void load();

    [[nodiscard]] QString shiftId() const { return m_shift.shiftId; }
    /** The coworkers' shifts have been asked for. */
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] QString title() const { return m_shift.title; }
    [[nodiscard]] QString subtitle() const { return m_shift.subtitle; }
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<OlderScheduleSwapRow> &rowModel() const { return m_rows; }
    [[nodiscard]] bool withShown() const { return m_with != nullptr; }
    [[nodiscard]] QString withShiftId() const;
    [[nodiscard]] QString withTitle() const;
    [[nodiscard]] QString withSubtitle() const;
    /** "This shift overlaps from …" when the chosen shift meets another of the user's shifts that day. */
    [[nodiscard]] QString overlap() const { return m_overlap; }
    [[nodiscard]] int reasonCode() const { return m_reasonCode; }
    [[nodiscard]] bool otherShown() const { return m_otherShown; }
    [[nodiscard]] QString reason() const { return m_reason; }
    [[nodiscard]] static QStringList reasonTitles();
    /** The confirmation the user reads before the swap is sent. */
    [[nodiscard]] static QString confirmationText();
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }

    Q_INVOKABLE void cancel();
    /** Shows the listed coworker's shift beside the user's, with the reasons. */
    Q_INVOKABLE void chooseShift(const QString &shiftId);
    /** Back from the chosen shift to the list, which is asked for again. */
    Q_INVOKABLE void closeWith();
    /** As the release's reasons: "Other" opens its free-text step. */
    Q_INVOKABLE void chooseReason(int code);
    Q_INVOKABLE void closeOther();
    Q_INVOKABLE bool setReason(const QString &reason);
    /** Asks the user to confirm, then sends the swap (with the text when "Other" was written) and reloads. */
    Q_INVOKABLE void done();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] AnalyticsEventLogger analytics() const;
    /** After the load, whatever it answered: the candidates' estimated earnings, then the list. */
    void priceCandidates();
    void showCandidates();
    void fillRows();
    void send(int reasonCode, const QString &reason);

    OlderScheduleHost &m_host;
    Shift m_shift;
    std::function<void()> m_close;
    bool m_loaded = false;
    GadgetListModel<OlderScheduleSwapRow> m_rows;
    std::shared_ptr<older::Shift> m_with;
    QString m_withPartName;
    QString m_overlap;
    int m_reasonCode = 0;
    bool m_otherShown = false;
    QString m_reason;
    AlertPresenter m_alerts;
    ScreenRequest m_request;
};

} // namespace kv
